/*
 * Resolves what a Player bites and the growth that follows. A trigger contact is sorted by tag
 * into food, stickman or shark; the matching Eat method kills the prey and hands back a reward,
 * which AddExp turns into experience and, through LevelUp and GrowthStep, into size and speed. An
 * eaten rival is pinned in the mouth by one sequence and released by another. Separate endless
 * sequences look ahead of the mouth for prey and time how long the last level-up lies back.
 */
#include <string>

#include "common/ObjectManager.h"
#include "common/PersistentSequences.h"
#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/Character.h"
#include "game/actors/FishPrey.h"
#include "game/actors/MatchState.h"
#include "game/actors/Player.h"
#include "game/actors/Unit.h"

namespace {

constexpr const char* kLevelUpItemName = "LevelUpItem";
constexpr const char* kTreasureBoxName = "World_TresureBox";
constexpr const char* kSeagullName = "ToonSeagull";
// Seconds an eaten rival hangs in the eater's mouth.
constexpr float kEatPlayerTime = 1.3f;
// A level-up is followed by this long a stall before the world counts the
// local player as asleep.
constexpr float kLevelUpStallLimit = 10.0f;

void SetLocalPlayerSleep(bool sleep) {
  MatchState::LocalPlayerSleep = sleep;
}

}  // namespace

void Player::OnTriggerEnter(engine::Collider& other) {
  if (!MatchState::IsPlay || MatchState::IsOver || !Enabled()) return;
  engine::GameObject* object = other.GetGameObject();
  const bool food = object->CompareTag("Food");
  const bool stickman = object->CompareTag("Stickman");
  const bool shark = object->CompareTag("Shark");
  if (!food && !stickman && !shark) return;

  eatReward = 0.0f;
  VibrationTime = 0;
  if (food) {
    VibrationTime = 10;
    const std::string& name = object->Name();
    if (name == kLevelUpItemName) {
      // Only the local player takes this item. It gives two levels directly, so eatReward stays 0
      // and the AddExp step below is skipped.
      if (!IsLocal) return;
      StartSequence(LevelUpTimesSequence(2));
      EatObject(object, false, 0.0f);
    } else if (name == kTreasureBoxName) {
      if (!IsLocal) return;
      VibrationTime = 30;
      TakeKeyAction.Invoke(object->GetTransform()->Position());
      EatObject(object, false, 0.0f);
    } else {
      // One point is the default for food; EatFish overwrites it through the reference and sets
      // eatEffectScale as well.
      eatReward = 1.0f;
      if (FishPrey* fish = object->GetComponentInParent<FishPrey>()) {
        EatFish(fish, eatReward, true);
      } else if (name.find(kSeagullName) != std::string::npos) {
        eatReward = 5.0f;
        EatObject(object, true, eatEffectScale);
      }
    }
  } else if (stickman) {
    VibrationTime = 20;
    Unit* unit = object->GetComponentInParent<Unit>();
    if (unit == nullptr) {
      engine::Log::Error("Player: " + object->Name() + " is tagged Stickman but has no Unit");
      return;
    }
    EatUnit(unit, eatReward, true);
  } else {
    Player* prey = object->GetComponentInParent<Player>();
    // An actor's mouth may well touch its own body.
    if (prey == nullptr || prey == this || !EatShark(prey, eatReward, true)) return;
    VibrationTime = 30;
  }

  if (eatReward != 0.0f) {
    // Opponents wait for the local player's first level-up before they grow.
    if (!IsLocal && MatchState::LocalPlayerLevel() < 2) return;
    AddExp(eatReward);
  }
  if (IsLocal && !MatchState::IsOver) DeviceManager::Vibrate(VibrationTime);
  // The bitten collider is switched off so that the same prey cannot trigger a second reward.
  other.SetEnabled(false);
  if (animator != nullptr) animator->SetTrigger("Attack");
  SetAnimBool("DetectPlayer", false);
}

void Player::EatObject(engine::GameObject* object, bool withBlood, float effectFactor) {
  const engine::Vector3 mouth = MouthPos();
  ObjectManager::ReservePush(object, 0.0f, false);
  if (withBlood) {
    // The blood grows with the eater and with the prey's factor: a body scale of 2 and a factor of
    // 2 give 0.2 * 2 * 2 = 0.8.
    SpawnEffect(ResourceManager::EatBloodEffect(), mouth, 0.2f * BodyScale() * effectFactor, 1.0f, false, nullptr);
  }
}

// Hands the reward back through the reference, but leaves it untouched when there is no fish. The
// object given up is the one that carries the prey behaviour, which need not be the fish
// component's own.
void Player::EatFish(FishPrey* fish, float& reward, bool withSequence) {
  if (fish == nullptr) return;
  reward = 1.0f;
  eatEffectScale = 1.0f;
  if (fish->IsSpecialPrey()) {
    reward = 5.0f;
    eatEffectScale = 2.0f;
  }
  fish->Die();
  engine::Behaviour& body = fish->PreyBehaviour();
  body.SetEnabled(false);
  if (withSequence) {
    EatObject(body.GetGameObject(), true, eatEffectScale);
  } else {
    ObjectManager::Push(body.GetGameObject());
  }
}

void Player::EatUnit(Unit* unit, float& reward, bool withSequence) {
  if (unit == nullptr) return;
  reward = 5.0f;
  unit->Die();
  unit->SetEnabled(false);
  // Listeners are told after the unit has died but before its object goes back to ObjectManager.
  EatUnitAction.Invoke(unit);
  if (withSequence) {
    EatObject(unit->GetGameObject(), true, 2.0f);
  } else {
    ObjectManager::Push(unit->GetGameObject());
  }
}

// Returns true only when the prey was really killed; the reward is zeroed first, so a refusal
// never leaves an old value in it.
bool Player::EatShark(Player* prey, float& reward, bool showAnim) {
  reward = 0.0f;
  if (prey == nullptr) return false;
  // The eater must be strictly higher: level 3 eats level 2 but not another 3. God lifts that
  // limit for the eater, while a prey with God is refused whatever the levels.
  if ((!God && prey->Level >= Level) || prey->God) return false;

  if (prey->IsBoss) {
    KillBossPlayerAction.Invoke();
  } else {
    KillOtherPlayerAction.Invoke(prey);
  }
  // Counted before KillAction, so its listeners already see the new total.
  ++KillNum;
  KillAction.Invoke(this);

  // OnTriggerEnter returns at once for a disabled player, so the dying prey cannot bite back from
  // here on.
  prey->SetEnabled(false);
  prey->Die(this);
  UpdateRankAction.Invoke(nullptr);

  // Ten points plus a quarter of what the prey's level costs to fill: a cost of 40 gives 10 + 10 =
  // 20.
  reward = 10.0f + LevelUpExpOf(prey->Level) * 0.5f * 0.5f;

  if (showAnim) {
    SetAnimBool("AttackPlayer", true);
    SequenceUtil::RunInSlot(this, attackAnimSequence, ResetAttackAnimSequence());
    StartSequence(EatPlayerSequence(prey, kEatPlayerTime));
  } else {
    prey->GetGameObject()->SetActive(false);
  }
  return true;
}

engine::Sequence Player::ResetAttackAnimSequence() {
  co_await engine::WaitForSeconds(1.0);
  SetAnimBool("AttackPlayer", false);
}

// Hangs the prey at the mouth for eatTime seconds. The prey is kept as an ObjectRef because it may
// be destroyed while the sequence waits, and each round asks for it anew.
engine::Sequence Player::EatPlayerSequence(Player* prey, float eatTime) {
  const engine::ObjectRef<Player> held(prey);
  engine::Transform* hold = Character != nullptr ? Character->eatSharkPos : nullptr;
  if (hold != nullptr) {
    prey->GetTransform()->SetParent(hold, true);
  } else {
    engine::Log::Error("Player: " + GetGameObject()->Name() + " has no hold point for its prey");
  }
  // The release runs on the game manager, so that it also happens when this
  // actor is switched off meanwhile.
  PersistentSequences::Start(ReleaseEatenPlayerSequence(held, eatTime));

  const auto pin = [](Player& victim) {
    victim.GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    victim.GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    if (victim.pivot != nullptr) victim.pivot->SetLocalRotation(engine::Quaternion::Identity());
  };
  // Without a hold point there is nothing to pin to, but the release is already scheduled and
  // still switches the prey off.
  if (hold == nullptr) co_return;
  pin(*prey);
  float t = 0.0f;
  for (;;) {
    Player* victim = held.Get();
    // Pinning ends early when the prey is gone or alive again, so a revived player is not dragged
    // back to the mouth.
    if (victim == nullptr || t >= eatTime || victim->IsAlive) break;
    pin(*victim);
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
}

// The reference is taken by value because the sequence outlives the call that started it. A prey
// that came back to life during the wait returns to its home parent but stays active.
engine::Sequence Player::ReleaseEatenPlayerSequence(engine::ObjectRef<Player> prey, float eatTime) {
  co_await engine::WaitForSeconds(eatTime);
  Player* victim = prey.Get();
  if (victim == nullptr) co_return;
  victim->GetTransform()->SetParent(victim->homeParent, true);
  if (!victim->IsAlive) victim->GetGameObject()->SetActive(false);
}

float Player::LevelUpExpOf(int level) {
  if (LevelUpExpList.empty()) return 0.0f;
  return static_cast<float>(LevelUpExpList[static_cast<std::size_t>(TableIndex(level))]);
}

float Player::LevelSpeedOf(int level, float fallback) {
  return LevelSpeedList.empty() ? fallback : LevelSpeedList[static_cast<std::size_t>(TableIndex(level))];
}

void Player::AddExp(float value) {
  if (IsBoss) return;
  // The tables must exist before the loop: with an empty list LevelUpExpOf gives 0, and each pass
  // would grant a level up to the maximum.
  if (LevelUpExpList.empty()) BuildLevelTables();
  curExp += value;
  TotalExp += value;
  // At the last level of the tables the experience still counts, but no
  // further level waits to be filled.
  while (Level < MaxTableLevel && curExp >= LevelUpExpOf(Level)) {
    // Subtracted before LevelUp, because the cost depends on the current Level and LevelUpAction
    // reports what is left. With costs of 10 and 20, 35 points at level 1 lead to level 3 with 5
    // remaining.
    curExp -= LevelUpExpOf(Level);
    LevelUp(true);
  }
}

void Player::LevelUp(bool showEffect) {
  if (Level >= MaxTableLevel) {
    Level = MaxTableLevel;
    return;
  }
  levelUpStallTime = 0.0f;
  SetLocalPlayerSleep(false);
  // Raised before GrowthStep, which looks up the speed for the new level.
  ++Level;
  GrowthStep();
  LevelUpAction.Invoke(Level, static_cast<int>(curExp));
  UpdateRankAction.Invoke(this);
  if (IsLocal && showEffect) {
    ShowLevelUpEffect();
    ShowLevelUpTextAction.Invoke(Level);
  }
}

void Player::ShowLevelUpEffect() {
  engine::Transform* body = BodyColid != nullptr ? BodyColid->GetTransform() : GetTransform();
  SpawnEffect(ResourceManager::LevelUpEffectPrefab(), body->Position(), BodyScale(), 2.0f, true, body);
}

// One level's worth of growth. The scale is multiplied, not set, so it must run once per level
// gained: at a ratio of 1.1, three steps give 1.331 times the size.
void Player::GrowthStep() {
  engine::Transform* own = GetTransform();
  own->SetLocalScale(own->LocalScale() * PlayerPrefsManager::ScaleIncreaseRatio());
  const float tableSpeed = LevelSpeedOf(Level, 0.0f);
  baseMoveSpeed = tableSpeed + additionalMoveSpeed;
  // Before the match starts the actor keeps its title speed.
  if (curMoveSpeed != titleMoveSpeed) curMoveSpeed = baseMoveSpeed * PlayerPrefsManager::SpeedUpgradeValue();
  const float scale = BodyScale();
  BulkUpAction.Invoke(scale);
  detectRadius = scale * (IsLocal ? 2.0f : 3.0f);
}

void Player::ShrinkStep() {
  engine::Transform* own = GetTransform();
  own->SetLocalScale(own->LocalScale() / PlayerPrefsManager::ScaleIncreaseRatio());
  baseMoveSpeed = LevelSpeedOf(Level, 0.0f);
}

// Jumps straight to a level without LevelUpAction or the level-up effect. Size has no table, so it
// is replayed one step per level of difference: from 2 to 5 runs GrowthStep three times, each with
// the speed of level 5, as Level is already set.
void Player::SetLevel(int level) {
  if (level < 1) {
    engine::Log::Error("Player.SetLevel: level " + std::to_string(level) + " is below 1; 1 is used");
    level = 1;
  }
  if (level > MaxTableLevel) level = MaxTableLevel;
  const int old = Level;
  Level = level;
  TotalExp = LevelExpList.empty() ? 0.0f : static_cast<float>(LevelExpList[static_cast<std::size_t>(level)]);
  UpdateRankAction.Invoke(this);
  const int steps = level < old ? old - level : level - old;
  for (int i = 0; i < steps; ++i) {
    if (level < old) {
      ShrinkStep();
    } else {
      GrowthStep();
    }
  }
}

void Player::LevelDown() {
  if (Level <= 1) return;
  --Level;
  ShrinkStep();
}

engine::Sequence Player::LevelUpTimesSequence(int times) {
  for (int i = 0; i < times; ++i) {
    LevelUp(true);
    co_await engine::WaitForSeconds(0.2);
  }
}

// Runs endlessly beside play. LevelUp zeroes the timer and clears the sleep flag; once the limit
// has passed, the flag is set again every frame until the next level-up.
engine::Sequence Player::LevelUpStallSequence() {
  levelUpStallTime = 0.0f;
  for (;;) {
    if (levelUpStallTime > kLevelUpStallLimit) SetLocalPlayerSleep(true);
    co_await engine::NextFrame();
    levelUpStallTime += engine::Time::DeltaTime();
  }
}

engine::Sequence Player::MouthProbeSequence() {
  for (;;) {
    if (MatchState::IsOver) {
      SetAnimBool("DetectPlayer", false);
    } else {
      ProbeMouth();
    }
    co_await engine::NextFrame();
  }
}

void Player::ProbeMouth() {
  // The cast fills only as many entries as it finds hits, so the negative distance marks the rest
  // as unused and keeps last frame's hits from being read again.
  for (engine::RaycastHit& hit : mouthHits) hit.distance = -1.0f;
  const float scale = BodyScale();
  // Creature models are built with the head along their local -z.
  const engine::Vector3 ahead =
      modelTransform != nullptr ? -modelTransform->Forward() : MoveDirection.Normalized();
  // The reach grows with the body: at scale 2 a sphere of radius 1 is swept 2 units ahead of the
  // mouth.
  engine::Physics::SphereCastNonAlloc(MouthPos(), 0.5f * scale, ahead, mouthHits, scale, MouthProbeMask);
  for (const engine::RaycastHit& hit : mouthHits) {
    if (hit.distance == -1.0f || hit.collider == nullptr) continue;
    const engine::GameObject* object = hit.collider->GetGameObject();
    // Looked up only as far as the hit needs: this runs every frame.
    const Player* player = object->GetComponentInParent<Player>();
    if (player == this) continue;
    // Only a rival that EatShark's level rule would let this player eat raises the flag; equal or
    // higher levels are passed over.
    if (player != nullptr && player->Level >= Level) continue;
    const FishPrey* fish = object->GetComponentInParent<FishPrey>();
    if (fish != nullptr && !fish->IsSpecialPrey()) continue;
    if (player == nullptr && fish == nullptr && object->GetComponentInParent<Unit>() == nullptr) continue;
    SetAnimBool("DetectPlayer", true);
    return;
  }
  SetAnimBool("DetectPlayer", false);
}
