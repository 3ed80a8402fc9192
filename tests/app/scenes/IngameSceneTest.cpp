#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/IngameSceneBuilder.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Entity.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/MatchState.h"
#include "game/creatures/Fish.h"
#include "game/flow/App.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "game/scenes/IngameScene.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/IngameUI.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/RankIndicator.h"
#include "ui/hud/ScorePopup.h"
#include "ui/hud/WorldUI.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

void Steps(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
}

void Seconds(float seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5f)); }

// The in-game scene as the program loads it, on the first stage.
class IngameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticResets::ResetAll();
    engine::Log::SetQuiet(true);
    backend::headless::HeadlessPlatform::Install();
    IngameSceneBuilder::Register();
    ASSERT_TRUE(engine::SceneManager::LoadScene(IngameSceneBuilder::kName));
    engine::SceneManager::PerformPendingLoad();
    engine::GameObject* object = engine::GameObject::Find("IngameScene");
    ASSERT_NE(object, nullptr);
    driver = object->GetComponent<IngameScene>();
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->World(), nullptr);
    ASSERT_NE(driver->InGameUI(), nullptr);
    screen = driver->InGameUI()->PlayScreen();
    ASSERT_NE(screen, nullptr);
    popup = screen->PlayPopup;
  }
  void TearDown() override {
    engine::StaticResets::ResetAll();
    engine::Log::SetQuiet(false);
  }

  // Every shoal fish now in play.
  std::vector<Entity*> ShoalFish() const {
    std::vector<Entity*> found;
    std::vector<Entity*> all;
    driver->GetComponentsInChildren(all, false);
    for (Entity* entity : all) {
      if (entity->App() != nullptr) found.push_back(entity);
    }
    return found;
  }

  static engine::Renderer* Body(const Entity& fish) {
    return fish.GetTransform()->GetChild(0)->GetChild(0)->GetGameObject()->GetComponent<engine::Renderer>();
  }

  IngameScene* driver = nullptr;
  PlayScreen* screen = nullptr;
  PlayPopup* popup = nullptr;
};

// Set up on the stage already in the scene, counted down by the play screen,
// then played on the clock; the run's summary says so.
TEST_F(IngameSceneTest, PlaysOneMatchFromTheCountdownOn) {
  Steps(1);
  World* world = driver->World();
  ASSERT_NE(world->CurStage(), nullptr);
  EXPECT_EQ(world->CurStage()->GetGameObject()->Name(), "Stage1");
  EXPECT_FALSE(World::IsPlay);
  EXPECT_TRUE(popup->startCounterText->GetGameObject()->ActiveSelf());
  EXPECT_EQ(popup->timerText->GetText(), "01:00");
  Seconds(1.5f);
  EXPECT_FALSE(World::IsPlay);
  Seconds(1.5f);
  EXPECT_TRUE(World::IsPlay);
  EXPECT_FALSE(popup->startCounterText->GetGameObject()->ActiveSelf());
  Seconds(5.0f);
  EXPECT_NE(popup->timerText->GetText(), "01:00");
  EXPECT_FALSE(world->LocalPlayer()->AutoInput);
  engine::Summary::Refresh();
  EXPECT_EQ(engine::Summary::Get("screen"), "Play");
  EXPECT_EQ(engine::Summary::Get("alive"), "1");
}

// The scene has no result step: when the clock has run out the play screen
// stays up, at 00:00, and no result popup opens.
TEST_F(IngameSceneTest, StaysOnThePlayScreenAfterTheClock) {
  Seconds(70.0f);
  EXPECT_EQ(popup->timerText->GetText(), "00:00");
  EXPECT_TRUE(screen->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
  for (const engine::Component* result : {static_cast<const engine::Component*>(screen->ScorePopup.Get()),
                                          static_cast<const engine::Component*>(screen->DeadPopup.Get()),
                                          static_cast<const engine::Component*>(screen->ContinuePopup.Get())}) {
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->GetGameObject()->ActiveInHierarchy()) << result->GetGameObject()->Name();
  }
  engine::Summary::Refresh();
  EXPECT_EQ(engine::Summary::Get("screen"), "Play");
}

// The play screen hears the match: the local player's kills, experience and
// levels reach the overlay and the world HUD, and the ranking fills.
TEST_F(IngameSceneTest, TheHudFollowsTheMatch) {
  Seconds(3.5f);
  ASSERT_TRUE(World::IsPlay);
  World* world = driver->World();
  LocalPlayer* local = world->LocalPlayer();
  Player* victim = world->OtherPlayers()[4];
  local->KillOtherPlayerAction.Invoke(victim);
  EXPECT_EQ(popup->KillNum(), 1);
  EXPECT_EQ(popup->RemainPlayerNum(), 69);
  local->LocalPlayerAddExpAction.Invoke(12.6f);
  EXPECT_EQ(popup->expText->GetText(), std::to_string(static_cast<int>(std::lround(popup->TotalExp()))));
  local->LevelUp(false);
  EXPECT_TRUE(screen->WorldUI->levelUpText->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(popup->RankedPlayerList.empty());
  EXPECT_TRUE(popup->rankIndicators[0]->GetGameObject()->ActiveSelf());
}

// Counted every ten seconds, first ten seconds in: one shoal below 300 fish,
// none at 300 or more, and eaten fish are made up for at the next count.
TEST_F(IngameSceneTest, KeepsTheShoalFishToppedUp) {
  Seconds(9.9f);
  EXPECT_EQ(driver->ShoalCount(), 0);
  Seconds(0.2f);
  EXPECT_EQ(driver->FishNum(), 0);
  EXPECT_EQ(driver->ShoalCount(), 1);
  const std::vector<Entity*> first = ShoalFish();
  EXPECT_EQ(static_cast<int>(first.size()), 200);
  EXPECT_EQ(first.front()->GetTransform()->Parent()->Parent(), driver->GetTransform());
  Seconds(10.0f);
  EXPECT_EQ(driver->FishNum(), 200);
  EXPECT_EQ(driver->ShoalCount(), 2);
  Seconds(10.0f);
  EXPECT_EQ(driver->FishNum(), 400);
  EXPECT_EQ(driver->ShoalCount(), 2);

  LocalPlayer* local = driver->World()->LocalPlayer();
  std::vector<Entity*> fish = ShoalFish();
  ASSERT_GE(fish.size(), 150u);
  for (std::size_t i = 0; i < 150; ++i) {
    float reward = 0.0f;
    local->EatFish(fish[i]->GetComponent<Fish>(), reward, false);
  }
  EXPECT_EQ(driver->CountFish(), 250);
  engine::LogCapture log;
  Seconds(10.0f);
  EXPECT_TRUE(log.Contains("fishNum : 250"));
  EXPECT_EQ(driver->ShoalCount(), 3);
  // Fish placed on the actors' path may be eaten as soon as they come.
  EXPECT_GT(driver->CountFish(), 250 + 150);
}

// The scene starts every fish it places swimming; the ones in view swim on,
// side-on in the plane, while the ones out of view sleep where they are in
// their shoal.
TEST_F(IngameSceneTest, ShoalFishSwimWhileSeenAndSleepOutOfView) {
  Seconds(7.0f);
  // Over the middle of the shoal's box before it comes, so the camera sees part of it.
  driver->World()->LocalPlayer()->SetPosition({0.0f, -20.0f, 0.0f});
  Seconds(3.2f);
  std::vector<Entity*> fish = ShoalFish();
  ASSERT_FALSE(fish.empty());
  Steps(2);
  std::vector<Entity*> awake;
  std::vector<Entity*> asleep;
  for (Entity* one : fish) (Body(*one)->IsVisible() ? awake : asleep).push_back(one);
  ASSERT_FALSE(asleep.empty());
  ASSERT_FALSE(awake.empty());
  for (Entity* one : asleep) {
    EXPECT_FALSE(one->Enabled());
    EXPECT_FALSE(one->IsMoving());
    EXPECT_FALSE(one->GetComponentInChildren<engine::Animator>(true)->Enabled());
    EXPECT_FALSE(one->GetComponent<engine::BoxCollider>()->Enabled());
  }
  // Asleep, a fish drifts only with its shoal; awake, it swims (a quarter
  // second: at full speed 1.5 units, turning back at its box's wall a
  // quarter of that). The camera follows the player, so a fish near the edge
  // of the view may wake or fall asleep on the way: only those asleep all
  // along must not have moved, and only those awake all along must have.
  std::vector<Vector3> before;
  for (Entity* one : fish) before.push_back(one->GetTransform()->LocalPosition());
  std::vector<bool> sleptThrough(fish.size(), true);
  std::vector<bool> swamThrough(fish.size(), true);
  for (int frame = 0; frame < 15; ++frame) {
    Steps(1);
    for (std::size_t i = 0; i < fish.size(); ++i) {
      sleptThrough[i] = sleptThrough[i] && !fish[i]->Enabled();
      swamThrough[i] = swamThrough[i] && fish[i]->Enabled();
    }
  }
  int swam = 0;
  int slept = 0;
  for (std::size_t i = 0; i < fish.size(); ++i) {
    const Vector3 now = fish[i]->GetTransform()->LocalPosition();
    EXPECT_EQ(fish[i]->GetTransform()->Position().z, 0.0f);
    // Asleep or awake, side-on to the camera like the match's fish, but
    // for a turn back at the box's wall, which yaws through the screen.
    if (!fish[i]->IsTurning()) {
      EXPECT_NEAR(fish[i]->GetTransform()->Forward().z, 0.0f, 1e-4f) << "fish " << i;
    }
    if (swamThrough[i]) {
      ++swam;
      EXPECT_GT((now - before[i]).Magnitude(), 0.2f) << "fish " << i;
    }
    if (sleptThrough[i]) {
      ++slept;
      EXPECT_EQ(now, before[i]);
    }
  }
  EXPECT_GT(swam, 0);
  EXPECT_GT(slept, 0);

  // Brought into view (beside the player, who would eat it), a sleeping fish
  // wakes and swims from there.
  Entity* sleeper = nullptr;
  for (Entity* one : asleep) {
    if (!one->Enabled()) sleeper = one;
  }
  ASSERT_NE(sleeper, nullptr);
  const Vector3 lens = engine::Camera::Main()->GetTransform()->Position();
  sleeper->GetTransform()->SetPosition({lens.x + 3.0f, lens.y + 4.0f, 0.0f});
  Steps(3);
  EXPECT_TRUE(sleeper->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(sleeper->Enabled());
  EXPECT_TRUE(sleeper->IsMoving());
  EXPECT_TRUE(sleeper->GetComponentInChildren<engine::Animator>(true)->Enabled());
  EXPECT_TRUE(sleeper->GetComponent<engine::BoxCollider>()->Enabled());
  const Vector3 woke = sleeper->GetTransform()->Position();
  Seconds(0.25f);
  EXPECT_GT((sleeper->GetTransform()->Position() - woke).Magnitude(), 0.5f);
}

}  // namespace
