#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/content/MatchTestScene.h"
#include "app/content/OpponentTemplate.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

constexpr float kFrame = 0.02f;

class MatchTestSceneTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    engine::Random::InitState(7);
  }

  // Counts every fish that dies while in the scene: the only thing that kills
  // a fish is an actor eating it.
  void CountEatenFish() {
    engine::FindObjectsOfType(fishBuffer);
    for (Fish* fish : fishBuffer) {
      bool& wasAlive = fishAlive[fish];
      if (wasAlive && !fish->IsAlive) ++eatenFish;
      wasAlive = fish->IsAlive;
    }
  }

  // Pooled objects that are neither waiting in their group nor kept out on
  // purpose: the creature models, part of their actors, and the stage's
  // level-up item.
  static std::vector<std::string> PooledObjectsStillOut(const GameObject* levelUpItem) {
    struct Visit {
      const GameObject* kept;
      std::vector<std::string> out;
    } visit{levelUpItem, {}};
    GameObject::VisitLoadedObjects(
        true,
        [](GameObject& object, void* context) {
          const ObjectGroup* group = ObjectManager::FindGroup(object.Name());
          if (group == nullptr || group->Parent.Get() == &object) return true;
          if (object.GetComponentInParent<Player>(true) != nullptr) return true;
          if (&object == static_cast<Visit*>(context)->kept) return true;
          for (const auto& waiting : group->Objects) {
            if (waiting.Get() == &object) {
              if (object.ActiveSelf()) static_cast<Visit*>(context)->out.push_back(object.Name() + " (active)");
              return true;
            }
          }
          static_cast<Visit*>(context)->out.push_back(object.Name());
          return true;
        },
        &visit);
    return visit.out;
  }

  backend::headless::HeadlessPlatform platform;
  std::vector<Fish*> fishBuffer;
  std::unordered_map<const Fish*, bool> fishAlive;
  int eatenFish = 0;
};

TEST_F(MatchTestSceneTest, AMinuteOfPlayEatsFishGrowsTheActorsAndGivesThePoolBackItsObjects) {
  MatchTestScene::Match match = MatchTestScene::Build();
  ASSERT_NE(match.localPlayer, nullptr);
  ASSERT_EQ(match.opponents.size(), 6u);
  MatchTestScene::Start(match);
  World::IsPlay = true;

  std::vector<int> levelUps(match.opponents.size() + 1, 0);
  match.localPlayer->LevelUpAction += [&](int, int) { ++levelUps[0]; };
  for (std::size_t i = 0; i < match.opponents.size(); ++i) {
    match.opponents[i]->LevelUpAction += [&levelUps, i](int, int) { ++levelUps[i + 1]; };
  }
  int flights = 0;
  int chases = 0;
  std::vector<bool> wasEscaping(match.opponents.size(), false);
  std::vector<bool> wasChasing(match.opponents.size(), false);

  for (int frame = 0; frame < static_cast<int>(60.0f / kFrame); ++frame) {
    engine::Runtime::Step(kFrame);
    CountEatenFish();
    for (std::size_t i = 0; i < match.opponents.size(); ++i) {
      const Player* opponent = match.opponents[i];
      if (opponent->Escaping() && !wasEscaping[i]) ++flights;
      if (opponent->ChasedFish() != nullptr && !wasChasing[i]) ++chases;
      wasEscaping[i] = opponent->Escaping();
      wasChasing[i] = opponent->ChasedFish() != nullptr;
    }
  }

  // Opponents earn nothing until the local player has grown, and sleep
  // while out of the camera's reach, so the local player leads the growth.
  SCOPED_TRACE("eaten fish " + std::to_string(eatenFish) + ", opponent level-ups " +
               std::to_string(std::accumulate(levelUps.begin() + 1, levelUps.end(), 0)) + ", flights " +
               std::to_string(flights) + ", chases " + std::to_string(chases));
  EXPECT_GT(eatenFish, 10);
  EXPECT_GE(match.localPlayer->Level, 2);
  EXPECT_EQ(levelUps[0], match.localPlayer->Level - 1);
  EXPECT_GE(match.localPlayer->TotalExp, static_cast<float>(Player::LevelExpList[2]));

  World::IsPlay = false;
  MatchTestScene::Clear(match);
  // The actors stop once back in the water (the eaten ones are out of the
  // scene already); their effects and their eaten prey come back to the
  // pool once their time is up.
  const auto moving = [&match] {
    const auto runs = [](const Player* actor) {
      return actor->IsMoving() && actor->GetGameObject()->ActiveInHierarchy();
    };
    if (runs(match.localPlayer)) return true;
    for (const Player* opponent : match.opponents) {
      if (runs(opponent)) return true;
    }
    return false;
  };
  for (int frame = 0; frame < static_cast<int>(10.0f / kFrame) && moving(); ++frame) engine::Runtime::Step(kFrame);
  ASSERT_FALSE(moving());
  for (int frame = 0; frame < static_cast<int>(2.5f / kFrame); ++frame) engine::Runtime::Step(kFrame);
  EXPECT_EQ(PooledObjectsStillOut(match.stage->LevelUpItem()), std::vector<std::string>{});
}

TEST_F(MatchTestSceneTest, WithTheSceneTuningASmallerOpponentFleesABiggerRivalForTheEscapeTime) {
  MatchTestScene::Match match = MatchTestScene::Build();
  MatchTestScene::Start(match);
  World::IsPlay = true;
  MatchTestScene::Clear(match);
  for (int frame = 0; frame < 50; ++frame) engine::Runtime::Step(kFrame);

  // All held still, so that nothing leaves the camera's reach: a grown
  // opponent within sight of a small one, and the local player (which the
  // camera watches) out of it. Held actors still scan and flee; they only
  // do not move.
  const engine::Vector3 centre(0.0f, -match.settings.waterDepth * 0.5f, 0.0f);
  const auto place = [](Player* actor, const engine::Vector3& at) {
    actor->GetGameObject()->SetActive(true);
    actor->SetPosition(at);
    actor->PauseMoving = true;
    actor->StartGame();
  };
  place(match.localPlayer, centre + engine::Vector3(2.0f, -8.0f, 0.0f));
  for (int frame = 0; frame < static_cast<int>(3.0f / kFrame); ++frame) engine::Runtime::Step(kFrame);
  Player* big = match.opponents[0];
  Player* small = match.opponents[1];
  big->SetLevel(6);
  place(big, centre - engine::Vector3(0.0f, 4.0f, 0.0f));
  // Its mouth turned away, so that it does not simply eat the small one.
  big->TurnImmediately(engine::Vector3(0.0f, -1.0f, 0.0f));
  place(small, centre);

  // Each scan that sees the bigger rival rolls the flight anew, a detect
  // pause apart; with the scene's odds one of the first few rolls wins.
  int firstFlightFrame = -1;
  int flightFrames = 0;
  for (int frame = 0; frame < static_cast<int>(12.0f / kFrame); ++frame) {
    engine::Runtime::Step(kFrame);
    if (small->Escaping()) {
      if (firstFlightFrame < 0) firstFlightFrame = frame;
      if (frame - firstFlightFrame == flightFrames) ++flightFrames;
    }
  }
  ASSERT_GE(firstFlightFrame, 0);
  EXPECT_NEAR(flightFrames * kFrame, static_cast<float>(OpponentTemplate::kEnemyEscapeTime), 2.0f * kFrame);
  EXPECT_EQ(LevelDesignTool::EnemyEscapeProbability(), OpponentTemplate::kEnemyEscapePercent);
}

}  // namespace
