/*
 * Loads the match scene headless with its HUD, steps it at a sixtieth of a second and checks what
 * the overlay and the tags in the world show. Load comes first in each test: it configures, loads
 * and steps the scene once, then fills the pointers the tests work through. Some tests raise a
 * player's event or call a trigger by hand and read the HUD at once, while others let seconds pass
 * for the countdown, the key's flight or the boss's passes. The boss tests load a battle, and the
 * dragging test puts its own input source in before loading.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/HudContent.h"
#include "app/scenes/MatchHud.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "engine/core/Log.h"
#include "support/SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "data/ResourceManager.h"
#include "game/actors/Character.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/creatures/Boss.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "engine/physics/Collider.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/hud/IngameProfile.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/RankIndicator.h"
#include "ui/hud/WorldUI.h"
#include "ui/menus/CommonUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Steps(int frames) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
}

// Adding a half rounds to the nearest whole frame, since the cast alone cuts off: 2.5 seconds
// divided by the frame time may come out a hair under 150 and would then give 149.
void Seconds(float seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5f)); }

// The match scene as the program loads it, with the HUD over it.
class MatchHudTest : public scenetest::EngineTest {
 protected:
  // The scene is only registered here; loading is left to Load, because the tests differ in
  // joystick and battle.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetQuiet(true);
    backend::headless::HeadlessPlatform::Install();
    MatchScene::Register();
  }
  void TearDown() override {
    // A test may have put in its own input source, and it must not stay for the next one. Where
    // none was set this does no harm.
    engine::Input::SetSource(nullptr);
    EngineTest::TearDown();
    engine::Log::SetQuiet(false);
  }

  void Load(bool joystick, bool battle = false) {
    // Both choices are made before the scene is loaded, as the driver is created by the load.
    MatchScene::Configure(1, battle);
    MatchScene::ConfigureHud(true, joystick);
    ASSERT_TRUE(engine::SceneManager::LoadScene(MatchScene::kName));
    engine::SceneManager::PerformPendingLoad();
    // The world and the driver's HUD are read only after this first step.
    Steps(1);
    world = World::Instance();
    ASSERT_NE(world, nullptr);
    std::vector<engine::GameObject*> roots;
    engine::SceneManager::ActiveScene().GetRootObjects(roots);
    // The driver sits on a root object, so the children need no search.
    for (engine::GameObject* root : roots) {
      if (auto* found = root->GetComponent<MatchScene>()) driver = found;
    }
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->hud, nullptr);
    popup = driver->hud->playPopup;
    ui = driver->hud->worldUI;
  }

  // Null until Load has run. The objects belong to the loaded scene, so the fixture never deletes
  // them.
  World* world = nullptr;
  MatchScene* driver = nullptr;
  PlayPopup* popup = nullptr;
  WorldUI* ui = nullptr;
};

TEST_F(MatchHudTest, OverlayCountsDownThenRunsTheClockOverTheMatch) {
  Load(false);
  EXPECT_TRUE(popup->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(popup->startCounterText->GetGameObject()->ActiveSelf());
  EXPECT_EQ(popup->timerText->GetText(), "01:00");
  // The countdown has to be over within these 150 frames.
  Seconds(2.5f);
  EXPECT_FALSE(popup->startCounterText->GetGameObject()->ActiveSelf());
  Seconds(5.0f);
  EXPECT_NE(popup->timerText->GetText(), "01:00");
  // About 7.5 seconds have passed since loading, so the clock may have waited for the countdown,
  // but for less than 2.5 seconds.
  EXPECT_GT(popup->PlayTime(), 5.0f);
  // The local player's tag shows over its creature, refreshed by its info updates.
  world->LocalPlayer()->UpdateInfo();
  EXPECT_TRUE(ui->LocalPlayerProfile()->GetGameObject()->ActiveSelf());
  EXPECT_EQ(ui->LocalPlayerProfile()->levelText->GetText(), "Lv." + std::to_string(world->LocalPlayer()->Level));
}

TEST_F(MatchHudTest, PlayersEventsReachTheOverlayAndTheWorldHud) {
  Load(false);
  Seconds(3.0f);
  LocalPlayer* local = world->LocalPlayer();
  Player* victim = world->OtherPlayers()[4];
  // Raising the action by hand runs its listeners without a fight, so the counts below show what
  // the event alone brings about.
  local->KillOtherPlayerAction.Invoke(victim);
  EXPECT_EQ(popup->KillNum(), 1);
  EXPECT_EQ(ui->KillCount(), 1);
  EXPECT_EQ(popup->RemainPlayerNum(), 69);
  EXPECT_TRUE(popup->killMessage->ActiveSelf());
  EXPECT_EQ(popup->killPlayerNameText->GetText(), victim->Name);
  // An opponent's kill lowers the count and hides the victim's tag.
  world->OtherPlayers()[5]->KillOtherPlayerAction.Invoke(world->OtherPlayers()[6]);
  // Any player's kill lowers the number remaining, here from 69 to 68, while the kill count of the
  // world HUD stays at the local player's one.
  EXPECT_EQ(popup->RemainPlayerNum(), 68);
  EXPECT_EQ(ui->KillCount(), 1);
  // Experience and levels of the local player.
  local->LocalPlayerAddExpAction.Invoke(12.6f);
  // The expected text is built from the popup's own total, so it holds whatever experience was
  // there before. Both texts are rounded and not cut off: a gain of 12.6 shows as +13, not +12.
  EXPECT_EQ(popup->expText->GetText(), std::to_string(static_cast<int>(std::lround(popup->TotalExp()))));
  ASSERT_FALSE(ui->ExpTexts().empty());
  EXPECT_EQ(ui->ExpTexts().back()->GetComponentInChildren<engine::Text>(true)->GetText(), "+13");
  local->LevelUp(false);
  EXPECT_TRUE(ui->levelUpText->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(popup->RankedPlayerList.empty());
  // The expected value is the larger of the two levels, so this fails just when the front of the
  // list ranks below the local player: with the local player at 3 and the front at 2, it expects 3
  // and finds 2.
  EXPECT_EQ(popup->RankedPlayerList.front()->Level, local->Level >= popup->RankedPlayerList.front()->Level
                                                        ? local->Level
                                                        : popup->RankedPlayerList.front()->Level);
  EXPECT_TRUE(popup->rankIndicators[0]->GetGameObject()->ActiveSelf());
}

TEST_F(MatchHudTest, EatingAStagesKeyBoxFliesAKeyToItsSlot) {
  Load(false);
  Seconds(2.5f);
  Stage* stage = world->CurStage();
  ASSERT_NE(stage, nullptr);
  ASSERT_FALSE(stage->KeyBoxes().empty());
  engine::GameObject* box = stage->KeyBoxes().front();
  ASSERT_TRUE(box->ActiveInHierarchy());
  // The trigger is called directly with the box's collider, which spares the test from steering
  // the creature to the box.
  world->LocalPlayer()->OnTriggerEnter(*box->GetComponent<engine::Collider>());
  EXPECT_TRUE(popup->getKey);
  EXPECT_TRUE(popup->takeKeyImage->GetGameObject()->ActiveSelf());
  // The key's image is shown at once and must have finished its flight within this second.
  Seconds(1.0f);
  EXPECT_FALSE(popup->takeKeyImage->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(box->ActiveInHierarchy()) << "eaten";
}

TEST_F(MatchHudTest, HudConnectionsEndWithTheHud) {
  Load(false);
  LocalPlayer* local = world->LocalPlayer();
  // Others may listen to the action too, so the test compares with the count before and expects
  // one listener fewer, not none.
  const std::size_t before = local->KillOtherPlayerAction.Count();
  ASSERT_GE(before, 1u);
  driver->hud->Disconnect();
  EXPECT_EQ(local->KillOtherPlayerAction.Count(), before - 1);
  EXPECT_FALSE(world->GetNormalizedElapsedTimeAction);
}

// A pointer held down and dragged right for ten seconds steers the local
// creature right, through the joystick and the player's steering alone.
TEST_F(MatchHudTest, DraggingRightSteersTheLocalCreatureRight) {
  // The source is shared with the input system, so the test can go on moving the pointer after
  // handing it over.
  auto input = std::make_shared<backend::headless::ScriptedInputSource>();
  engine::Input::SetSource(input);
  Load(true);
  LocalPlayer* local = world->LocalPlayer();
  EXPECT_FALSE(local->AutoInput);
  Seconds(1.0f);
  const float startX = local->GetTransform()->Position().x;
  // The middle of the canvas is turned into screen coordinates, because the pointer is moved on
  // the screen.
  const engine::Vector3 centre = CommonUI::GetScreenPosByCanvasPos({0.0f, 0.0f});
  input->MovePointer({centre.x, centre.y});
  input->PressMouseButton(0);
  // This step lets the press be seen at the centre before the pointer moves, so that the drag has
  // a starting point.
  Steps(1);
  // The height stays the same, so the drag points straight right and the x of the steering
  // direction should come close to 1.
  input->MovePointer({centre.x + 200.0f, centre.y});
  Seconds(10.0f);
  EXPECT_GT(local->InputDirection().x, 0.99f);
  EXPECT_TRUE(popup->joystick->GetGameObject()->ActiveSelf());
  const float endX = local->GetTransform()->Position().x;
  EXPECT_GT(endX - startX, 10.0f) << "from " << startX << " to " << endX;
  input->ReleaseMouseButton(0);
  Steps(1);
  EXPECT_FALSE(popup->joystick->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(local->InputDirection().Magnitude(), 0.0f);
  EXPECT_FALSE(engine::Summary::Get("player_x").empty());
}

TEST_F(MatchHudTest, BattleBossFirstPassComesFromTheSideBehindThePlane) {
  Load(false, true);
  Boss* boss = world->boss;
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->Player(), nullptr);
  EXPECT_TRUE(boss->Player()->IsBoss);
  EXPECT_TRUE(boss->IsBackgroundMoving());
  EXPECT_EQ(boss->Player()->Name, "Boss");
  EXPECT_EQ(boss->Player()->CountryName, "Boss");
  const engine::Vector3 spawn = boss->SpawnPosition();
  EXPECT_FLOAT_EQ(spawn.z, Boss::BackgroundDepth);
  // The pass may come from the left or the right, so the sign is dropped; a length of 1 along x
  // leaves no slant.
  EXPECT_NEAR(std::fabs(boss->AttackDirectionNow().x), 1.0f, 1e-6f);
  // The pass behind the plane is not counted as an attack.
  EXPECT_EQ(boss->AttackCount(), 0);
  Steps(2);
  // The boss's tag follows it, muted while it swims behind the plane.
  EXPECT_EQ(ui->BossProfile()->levelText->GetText(), "Lv.30");
}

// The boss as a player meets it: it wears the largest creature, and an attack
// pass that starts far outside the stage's walls crosses them and reaches the
// player on screen.
TEST_F(MatchHudTest, BattleBossWearsTheLargestCreatureAndItsAttackReachesThePlayerOnScreen) {
  Load(false, true);
  Boss* boss = world->boss;
  ::Player* actor = boss->Player();
  ASSERT_NE(actor->Character, nullptr) << "the boss has a model to draw";
  const auto& models = ResourceManager::CharacterModelList();
  ASSERT_FALSE(models.empty());
  // The boss's model is recognised by its name, which must be that of the last entry in the model
  // list.
  EXPECT_EQ(actor->Character->GetGameObject()->Name(), models.back()->Name());
  std::vector<engine::Renderer*> renderers;
  actor->GetComponentsInChildren(renderers, true);
  ASSERT_FALSE(renderers.empty());

  ::Player* target = world->LocalPlayer();
  // The first pass behind the plane hands over to the attack by itself.
  for (int frame = 0; frame < 60 * 60 && !boss->IsAttacking(); ++frame) Steps(1);
  // The loop above ends either when the attack begins or after 60 * 60 frames, a minute of play;
  // this tells the two apart.
  ASSERT_TRUE(boss->IsAttacking());
  const engine::Vector3 start = actor->GetTransform()->Position();
  ASSERT_GT(engine::Vector3::Distance(start, target->GetTransform()->Position()), 300.0f)
      << "a level-1 player is attacked from far outside the view";
  // Its size fills the view the camera zooms out to when it strikes.
  const float scale = actor->GetTransform()->LocalScale().x;
  EXPECT_GT(scale, 10.0f);
  EXPECT_LT(scale, 40.0f);

  bool seen = false;
  bool reached = false;
  // Twelve seconds are the most the pass may take; the loop ends sooner once both things have
  // happened.
  for (int frame = 0; frame < 12 * 60 && !(seen && reached); ++frame) {
    Steps(1);
    // Both flags stay set once they are true, so the boss may be seen in one frame and reach the
    // player in another.
    for (const engine::Renderer* renderer : renderers) seen = seen || renderer->IsVisible();
    engine::Vector3 apart = actor->GetTransform()->Position() - target->GetTransform()->Position();
    // Depth is left out, so only the distance across the plane of play counts.
    apart.z = 0.0f;
    // Coming nearer than the boss's own scale counts as reaching the player, and so does the
    // player's death, after which the distance no longer matters.
    reached = reached || apart.Magnitude() < scale || !target->IsAlive;
  }
  EXPECT_TRUE(seen) << "the boss is drawn when it reaches the player";
  EXPECT_TRUE(reached) << "the boss got stuck at " << actor->GetTransform()->Position().x << ", "
                       << actor->GetTransform()->Position().y;
}

TEST_F(MatchHudTest, BossStopsItsPassesWhenItsActorDies) {
  Load(false, true);
  Boss* boss = world->boss;
  ASSERT_TRUE(boss->IsBackgroundMoving());
  // The attack is started by hand instead of waiting for the first pass to hand over, so the boss
  // dies in the middle of it.
  boss->StartAttackTarget();
  ASSERT_TRUE(boss->IsAttacking());
  int hides = 0;
  // Added after the attack has begun, so it counts only the hiding that the death brings.
  boss->HideAttackRangeAction.Add([&] { ++hides; });
  boss->Player()->Die(world->LocalPlayer());
  EXPECT_FALSE(boss->IsBackgroundMoving());
  EXPECT_FALSE(boss->IsAttacking());
  EXPECT_FALSE(boss->IsIncreasingSpeed());
  EXPECT_FALSE(boss->IsGlowing());
  EXPECT_EQ(hides, 1) << "a range on screen is taken down";
  const engine::Vector3 at = boss->Player()->GetTransform()->Position();
  Seconds(3.0f);
  // The depth is compared exactly, since a pass still running would change it within the three
  // seconds.
  EXPECT_EQ(boss->Player()->GetTransform()->Position().z, at.z) << "no pass moves it back behind the plane";
}

}  // namespace
