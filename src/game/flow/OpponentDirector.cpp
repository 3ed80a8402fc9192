/*
 * Controls how strong the opponents are, when they grow and how they meet the local player. The
 * static rules turn a player's index into a level offset and a ceiling, which
 * OpponentLevelUpSequence later uses as targets. The sequences share the world's player list,
 * camera and stage, and wait between frames, so they look these up again as they go. The camera's
 * activation area is the common test: growth, sending and retiring are meant for opponents outside
 * it, and a respawned one is pushed out of it.
 */
#include "game/flow/OpponentDirector.h"

#include <cstddef>
#include <vector>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Boss.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"

namespace {

constexpr float kBossSpeedUpTime = 20.0f;
constexpr float kRespawnDelay = 3.0f;
constexpr float kOpponentLevelUpInterval = 0.2f;
constexpr int kOpponentLevelUpBatch = 10;

engine::Vector3 Flat(engine::Vector2 point) { return {point.x, point.y, 0.0f}; }

}  // namespace

// The product is truncated: a best level of 10 gives 6, and a best level of 1 gives 0 and so falls
// back to 5.
int OpponentDirector::LevelBase(int bestLevel) {
  const int base = static_cast<int>(static_cast<float>(bestLevel) * 0.6666667f);
  return base == 0 ? 5 : base;
}

// The result is an offset that OpponentLevelUpSequence adds to the local player's level. The upper
// bound of Range is exclusive: the first 75% of the indices get -5 to -3, those up to 98% get -2,
// and the last few get -1 to 1, so these alone can draw level or pass.
int OpponentDirector::OpponentDifficulty(int playerIndex) {
  const float index = static_cast<float>(playerIndex);
  if (index < 0.75f * World::TotalPlayerNum) return engine::Random::Range(-5, -2);
  if (index < 0.98f * World::TotalPlayerNum) return -2;
  return engine::Random::Range(-1, 2);
}

// Uses the same index bands as OpponentDifficulty. A best level of 30 gives a base of 20 and a
// half of 10: the low band draws 0 to 9, the middle one 10 to 17 and the top one 19 to 21. Draws
// below 2 are raised to 2.
int OpponentDirector::OpponentMaxLevel(int playerIndex, int bestLevel) {
  const int b = LevelBase(bestLevel);
  const int h = static_cast<int>(static_cast<float>(b) * 0.5f);
  const float index = static_cast<float>(playerIndex);
  int level = 0;
  if (index < 0.75f * World::TotalPlayerNum) {
    level = engine::Random::Range(0, h);
  } else if (index < 0.98f * World::TotalPlayerNum) {
    level = engine::Random::Range(h, b - 2);
  } else {
    level = engine::Random::Range(b - 1, b + 2);
  }
  return level < 2 ? 2 : level;
}

bool OpponentDirector::WearsDrawnCharacter(int playerIndex, int number) {
  return playerIndex > World::OtherPlayerNum - 5 * number;
}

void OpponentDirector::RetireOpponent(Player& opponent) {
  opponent.Retire();
  world.ReduceRowLevelPlayerAction.Invoke(&opponent);
}

void OpponentDirector::SendOpponentToLocalPlayer(Player* opponent) {
  if (opponent == nullptr || world.localPlayer == nullptr || world.mainCamera == nullptr ||
      world.curStage == nullptr) {
    return;
  }
  // The height is varied by up to 2 units, so that opponents sent one after another do not all
  // arrive along the same line.
  const engine::Vector3 p =
      world.localPlayer->GetTransform()->Position() + engine::Vector3::Up() * engine::Random::Range(-2.0f, 2.0f);
  const engine::Vector3 d = (opponent->GetTransform()->Position() - p).Normalized();
  // The opponent lands on the side it was already on, at 40% of the activation area's height from
  // the aim point: 4 units for a height of 10. The joystick then gets the opposite direction and
  // brings it back toward that point.
  const engine::Vector3 q = p + d * (world.mainCamera->PlayerActivateAreaSize().y * 0.4f);
  // Tested before anything is changed, so an opponent whose point is refused stays where it is and
  // as it was.
  if (!world.curStage->CheckPosInsideArea(q)) return;
  opponent->SetPosition(q);
  opponent->GetGameObject()->SetActive(true);
  opponent->StartAutoMove(false, true);
  opponent->MoveJoystick(-d);
  // Held for a second: long enough to swim into view, short of a rigid line across the stage.
  opponent->KeepMove(World::SendKeepMoveTime);
}

// Used after a respawn, so that the opponent does not appear in front of the local player. It
// steps straight away from that player until it is outside the activation area, and leaves the
// rest to the world when the steps run out.
void OpponentDirector::PushOutOfActivationArea(Player& opponent) {
  if (world.mainCamera == nullptr || world.localPlayer == nullptr) return;
  engine::Vector3 position = opponent.GetTransform()->Position();
  const engine::Vector3 local = world.localPlayer->GetTransform()->Position();
  engine::Vector3 away = position - local;
  // Depth is dropped, so that the steps stay in the plane of play and a difference in z does not
  // count as distance.
  away.z = 0.0f;
  // Standing on the local player there is no "away": take any direction.
  if (away.SqrMagnitude() < 1e-6f) {
    const engine::Vector2 random = engine::Random::InsideUnitCircle();
    away = engine::Vector3(random.x, random.y, 0.0f);
    if (away.SqrMagnitude() < 1e-6f) away = engine::Vector3::Right();
  }
  // With a unit vector each step is exactly RespawnPushDistance long, however far apart the two
  // were.
  away = away.Normalized();
  // The bound on the pushes ends the loop even when the area is larger than they can cross.
  for (int push = 0; push < World::MaxRespawnPushes && world.mainCamera->CheckPlayerInsideActivateArea(position);
       ++push) {
    position = position + away * World::RespawnPushDistance;
  }
  opponent.SetPosition(position);
  if (world.mainCamera->CheckPlayerInsideActivateArea(position)) {
    world.MoveOutsideCameraArea(opponent, world.mainCamera->PlayerActivateAreaSize());
  }
}

// Raises opponents toward their targets by at most one level per visit. The index is kept from
// batch to batch, so the visits go round the whole list and not just its start. The time spent
// waiting between batches and the frames used inside them both count toward playTime.
engine::Sequence OpponentDirector::OpponentLevelUpSequence() {
  playTime = 0.0f;
  int index = 0;
  // The play count moves on only after the match, which stops this sequence.
  const bool firstMatch = PlayerPrefsManager::PlayNum() == 0;
  while (playTime < World::OpponentLevelUpTime) {
    co_await engine::WaitForSeconds(kOpponentLevelUpInterval);
    playTime += kOpponentLevelUpInterval;
    if (World::AliveOtherPlayerNum == 0 || world.otherPlayers.empty() || world.localPlayer == nullptr) co_return;
    int counted = 0;
    while (counted < kOpponentLevelUpBatch) {
      co_await engine::NextFrame();
      playTime += engine::Time::DeltaTime();
      // Look at one opponent a frame; the sleeping living ones count toward the batch.
      index = (index + 1) % static_cast<int>(world.otherPlayers.size());
      Player* opponent = world.otherPlayers[static_cast<std::size_t>(index)];
      if (!opponent->IsAlive || world.mainCamera == nullptr ||
          world.mainCamera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position())) {
        // Dead opponents and those in the activation area do not fill the batch. Once nobody is
        // alive the batch could never fill, so the sequence ends here.
        if (World::AliveOtherPlayerNum == 0) co_return;
        continue;
      }
      const int localLevel = world.localPlayer->Level;
      // A local player at level 10 and an offset of -4 give a target of 6.
      int target = localLevel + opponent->DifficultyLevel;
      if (world.LocalPlayerSleep()) {
        // While the local player sleeps its level gives no pace, so time sets a minimum: for a
        // MaxLevel of 20, halfway through the growth time, 1 + 19.1 x 0.5 = 10.55 rounds to 11.
        const int byTime = engine::Mathf::RoundToInt(engine::Mathf::Lerp(
            1.0f, static_cast<float>(opponent->MaxLevel) + 0.1f, playTime / World::OpponentLevelUpTime));
        if (target < byTime) target = byTime;
      }
      if (target < 1) target = 1;
      // In the first match an opponent grows only while its target is below the local player's
      // level, so this growth does not carry it past a beginner.
      if (opponent->Level < target && (!firstMatch || target < localLevel)) {
        opponent->SetLevel(opponent->Level + 1);
        // The ranking follows levels, and this one changed outside a bite.
        world.UpdateRankAction.Invoke();
      }
      ++counted;
    }
  }
}

// Sends opponents one at a time, at random intervals, for as long as any are alive. It starts once
// the local player has reached level 2 and the delay has passed.
engine::Sequence OpponentDirector::SendOpponentSequence(float delayTime) {
  while (world.localPlayer == nullptr || world.localPlayer->Level < 2) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(delayTime);
  int index = 0;
  // Both bounds are read once here and hold for the rest of the run.
  const float minInterval = LevelDesignTool::EnemySendMinInterval();
  const float maxInterval = LevelDesignTool::EnemySendMaxInterval();
  while (true) {
    if (World::AliveOtherPlayerNum == 0 || world.otherPlayers.empty()) co_return;
    co_await engine::WaitForSeconds(engine::Random::Range(minInterval, maxInterval));
    co_await engine::NextFrame();
    Player* opponent = nullptr;
    // Goes on to the next living opponent, passing one dead one per frame. The check for an empty
    // field keeps it from circling forever.
    while (true) {
      index = (index + 1) % static_cast<int>(world.otherPlayers.size());
      opponent = world.otherPlayers[static_cast<std::size_t>(index)];
      if (opponent->IsAlive) break;
      if (World::AliveOtherPlayerNum == 0) co_return;
      co_await engine::NextFrame();
    }
    // An opponent already in the area is left alone, as moving it would show as a jump. Its turn
    // is used up all the same, and the next interval begins.
    if (world.mainCamera != nullptr &&
        !world.mainCamera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position())) {
      SendOpponentToLocalPlayer(opponent);
    }
  }
}

// Puts the level-up item in the local player's path once that player reaches sendLevel. It does
// this a single time and then ends.
engine::Sequence OpponentDirector::LevelUpItemSequence(int sendLevel) {
  while (world.localPlayer == nullptr || world.localPlayer->Level < sendLevel) co_await engine::NextFrame();
  if (world.mainCamera == nullptr || world.curStage == nullptr) co_return;
  const engine::Vector3 m = world.localPlayer->MoveDirection;
  const engine::Vector2 a = world.mainCamera->PlayerActivateAreaSize();
  // The signs of the movement pick the quarter the player is heading for. With an activation area
  // of 20 by 10 the item lies 8 to 10 units to the side and 2 to 3 up or down. The stage ignores
  // the position when the item is no longer active.
  const engine::Vector3 position =
      world.localPlayer->GetTransform()->Position() +
      engine::Vector3::Right() * engine::Random::Range(0.4f * a.x, 0.5f * a.x) * engine::Mathf::Sign(m.x) +
      engine::Vector3::Up() * engine::Random::Range(0.2f * a.y, 0.3f * a.y) * engine::Mathf::Sign(m.y) +
      engine::Vector3::Back() * 0.5f;
  world.curStage->SetLevelUpItemPosition(position);
}

engine::Sequence OpponentDirector::BossSpeedUpSequence() {
  float curTime = 0.0f;
  while (curTime < kBossSpeedUpTime) {
    co_await engine::NextFrame();
    curTime += engine::Time::DeltaTime();
  }
  // The boss is looked up after the wait, since it may not be there any more by then.
  if (world.boss != nullptr) world.boss->StartIncreaseSpeed();
}

// The comparison waits for a level above the cap; reaching the cap itself does not trigger it.
// From then on the battle gets no new fish and no new opponents sent in.
engine::Sequence OpponentDirector::BattleLevelCapSequence() {
  while (world.localPlayer == nullptr || world.localPlayer->Level <= World::BattleLevelCap)
    co_await engine::NextFrame();
  engine::Log::Info("reach 31");
  if (world.curStage != nullptr) {
    world.curStage->StopSpawnFish();
    world.curStage->StopSpawnStickman();
  }
  // Both sequences are stopped before the loop, so that neither raises or sends an opponent that
  // is about to be retired.
  SequenceUtil::StopInSlot(&world, world.levelUpSequence);
  SequenceUtil::StopInSlot(&world, world.sendOpponentSequence);
  for (Player* opponent : world.otherPlayers) {
    // An opponent already dead has had its row counted out.
    if (!opponent->IsAlive) continue;
    // Opponents in the activation area stay in the match, so none vanishes before the player's
    // eyes. Without a camera nobody is retired.
    if (world.mainCamera != nullptr &&
        !world.mainCamera->CheckPlayerInsideActivateArea(opponent->GetTransform()->Position())) {
      RetireOpponent(*opponent);
    }
  }
}

// Brings an eaten opponent back as a new one after the delay, with a fresh look, name and country.
// The level is set before the player is enabled and started, and the ranking is updated last, when
// it can see the final level.
engine::Sequence OpponentDirector::RespawnOpponentSequence(Player* player) {
  float curTime = 0.0f;
  while (curTime < kRespawnDelay) {
    co_await engine::NextFrame();
    curTime += engine::Time::DeltaTime();
  }
  if (world.localPlayer == nullptr) co_return;
  player->Init(Flat(world.GetRandomStartPoint()));
  // Comes after Init, because the push starts from the position the opponent has by then.
  PushOutOfActivationArea(*player);
  const int models = static_cast<int>(ResourceManager::CharacterModelList().size());
  if (models > 0) player->ChangeCharacterModel(engine::Random::Range(0, models));
  player->ChangeCharacterColor(Player::GetRandomCharacterColor());
  player->CountryName = Player::GetRandomCountryName();
  player->Name = Player::GetRandomName();
  const float localLevel = static_cast<float>(world.localPlayer->Level);
  // The draw lies between 80% and 110% of the local level and is truncated: level 10 draws from 8
  // up to 11. At level 1 it can give 0, which the next line raises to 1.
  int level = static_cast<int>(engine::Random::Range(0.8f * localLevel, 1.1f * localLevel));
  level = level < 1 ? 1 : (level > World::BattleLevelCap ? World::BattleLevelCap : level);
  player->SetLevel(level);
  player->SetEnabled(true);
  player->ReadyToStart();
  player->StartGame();
  world.UpdateRankAction.Invoke();
}
