#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/GameTestSupport.h"
#include "game/actors/Player.h"
#include "game/flow/GameManager.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

constexpr float kNear = 1e-3f;

class MainCameraAnimationsTest : public gametest::CreatureTest {
 protected:
  Player* MakePlayer(const std::string& name, const Vector3& position) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<Player>();
  }

  // The camera set up on a player at the origin, with both lengths 10.
  Player* Follow(const std::vector<Player*>& opponents = {}, Vector2 moveArea = {1000, 1000}) {
    Player* player = MakePlayer("Target", Vector3::Zero());
    camera->titleLength = 10.0f;
    camera->initLength = 10.0f;
    camera->Init(player, opponents, moveArea, engine::Color::Black());
    return player;
  }

  static void ExpectNormalTime(const std::string& when) {
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << when;
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << when;
  }
};

// --- Slow motion -----------------------------------------------------------------

struct SlowMotionCase {
  const char* name;
  float scale;
  float length;    // seconds of game time
  int realFrames;  // frames of 0.02 s real time that this takes
};

class MainCameraSlowMotionTest : public MainCameraAnimationsTest,
                                 public ::testing::WithParamInterface<SlowMotionCase> {};

// The physics step shrinks with the time; both come back after the length
// in game time, and the view then stops following.
TEST_P(MainCameraSlowMotionTest, SlowsTheGameForItsLengthInGameTime) {
  const SlowMotionCase& c = GetParam();
  Player* player = Follow();
  camera->slowMotionScale = c.scale;
  camera->slowMotionLength = c.length;
  camera->StartGame();

  camera->ShowSlowMotion();
  EXPECT_FLOAT_EQ(Time::TimeScale(), c.scale) << c.name;
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.scale * 0.02f) << c.name;

  Steps(c.realFrames - 2);
  EXPECT_FLOAT_EQ(Time::TimeScale(), c.scale) << c.name;
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.scale * 0.02f) << c.name;
  EXPECT_TRUE(camera->IsChasing()) << c.name;

  Steps(4);
  ExpectNormalTime(c.name);
  EXPECT_FALSE(camera->IsChasing()) << c.name;
  const Vector3 held = camera->GetTransform()->Position();
  player->GetTransform()->SetPosition(Vector3(20, 20, 0));
  Steps(10);
  EXPECT_EQ(camera->GetTransform()->Position(), held) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Lengths, MainCameraSlowMotionTest,
                         ::testing::Values(SlowMotionCase{"defaults", 0.5f, 0.3f, 30},
                                           SlowMotionCase{"quarter_speed", 0.25f, 0.2f, 40},
                                           SlowMotionCase{"nearly_normal", 0.8f, 0.4f, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way of cutting a slow motion short gives the game its normal time
// back at once, and the stopped slow motion no longer ends the chase.
enum class Interruption { StopSlowMotion, Init, DeactivateRig, DeactivateWorld };

struct InterruptCase {
  const char* name;
  Interruption how;
};

class MainCameraSlowMotionInterruptTest : public MainCameraAnimationsTest,
                                          public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(MainCameraSlowMotionInterruptTest, RestoresNormalTime) {
  const InterruptCase& c = GetParam();
  Player* player = Follow();
  camera->StartGame();
  camera->ShowSlowMotion();
  Steps(10);
  ASSERT_FLOAT_EQ(Time::TimeScale(), 0.5f);

  switch (c.how) {
    case Interruption::StopSlowMotion:
      camera->StopSlowMotion();
      break;
    case Interruption::Init:
      camera->Init(player, {}, {1000, 1000}, engine::Color::Black());
      break;
    case Interruption::DeactivateRig:
      camera->GetGameObject()->SetActive(false);
      break;
    case Interruption::DeactivateWorld:
      world->GetGameObject()->SetActive(false);
      break;
  }
  ExpectNormalTime(c.name);

  camera->GetGameObject()->SetActive(true);
  world->GetGameObject()->SetActive(true);
  camera->StartChase();
  Steps(40);
  ExpectNormalTime(c.name);
  EXPECT_TRUE(camera->IsChasing()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, MainCameraSlowMotionInterruptTest,
                         ::testing::Values(InterruptCase{"stop_slow_motion", Interruption::StopSlowMotion},
                                           InterruptCase{"init", Interruption::Init},
                                           InterruptCase{"deactivate_rig", Interruption::DeactivateRig},
                                           InterruptCase{"deactivate_world", Interruption::DeactivateWorld}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraAnimationsTest, ASecondSlowMotionRestartsTheWait) {
  Follow();
  camera->StartGame();
  camera->ShowSlowMotion();
  Steps(20);
  camera->ShowSlowMotion();
  // The first would have ended 10 frames on; the time stays slow throughout.
  for (int frame = 0; frame < 28; ++frame) {
    Steps(1);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.5f) << "frame " << frame;
  }
  EXPECT_TRUE(camera->IsChasing());
  Steps(4);
  ExpectNormalTime("after the second");
  EXPECT_FALSE(camera->IsChasing());
}

// The scene driver keeps the slow motion in a slot of its own.
TEST_F(MainCameraAnimationsTest, ASlowMotionInAnotherSlotRestoresWhenStoppedThere) {
  Follow();
  engine::SequenceHandle slot;
  SequenceUtil::RunInSlot(world, slot, camera->SlowMotionSequence());
  Steps(5);
  ASSERT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  SequenceUtil::StopInSlot(world, slot);
  ExpectNormalTime("stopped by its owner");
}

// The pause and the slow motion each keep their own share of the time scale,
// so neither undoes the other; the physics step follows the slow motion only.
enum class TimeOp { ShowSlowMotion, StopSlowMotion, Pause, Unpause, RunSecondOfRealTime };

struct TimeStep {
  TimeOp op;
  float expectedScale;
  float expectedFixedDelta;
};

struct OverlapCase {
  const char* name;
  std::vector<TimeStep> steps;
};

class MainCameraPauseOverlapTest : public MainCameraAnimationsTest,
                                   public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(MainCameraPauseOverlapTest, PauseAndSlowMotionKeepTheirOwnShares) {
  const OverlapCase& c = GetParam();
  Follow();
  camera->StartGame();
  int index = 0;
  for (const TimeStep& step : c.steps) {
    switch (step.op) {
      case TimeOp::ShowSlowMotion:
        camera->ShowSlowMotion();
        break;
      case TimeOp::StopSlowMotion:
        camera->StopSlowMotion();
        break;
      case TimeOp::Pause:
        GameManager::SetPause(true);
        break;
      case TimeOp::Unpause:
        GameManager::SetPause(false);
        break;
      case TimeOp::RunSecondOfRealTime:
        Seconds(1.0f);
        break;
    }
    EXPECT_FLOAT_EQ(Time::TimeScale(), step.expectedScale) << c.name << " step " << index;
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), step.expectedFixedDelta) << c.name << " step " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MainCameraPauseOverlapTest,
    ::testing::Values(
        // A paused game stands still, so the slow motion's game-time wait
        // does not run out behind the pause.
        OverlapCase{"pause_during_slow_motion_stays_paused",
                    {{TimeOp::ShowSlowMotion, 0.5f, 0.01f},
                     {TimeOp::Pause, 0.0f, 0.01f},
                     {TimeOp::RunSecondOfRealTime, 0.0f, 0.01f},
                     {TimeOp::Unpause, 0.5f, 0.01f},
                     {TimeOp::RunSecondOfRealTime, 1.0f, 0.02f}}},
        OverlapCase{"slow_motion_stopped_during_a_pause_keeps_it",
                    {{TimeOp::ShowSlowMotion, 0.5f, 0.01f},
                     {TimeOp::Pause, 0.0f, 0.01f},
                     {TimeOp::StopSlowMotion, 0.0f, 0.02f},
                     {TimeOp::RunSecondOfRealTime, 0.0f, 0.02f},
                     {TimeOp::Unpause, 1.0f, 0.02f}}},
        OverlapCase{"slow_motion_started_during_a_pause_waits_for_it",
                    {{TimeOp::Pause, 0.0f, 0.02f},
                     {TimeOp::ShowSlowMotion, 0.0f, 0.01f},
                     {TimeOp::RunSecondOfRealTime, 0.0f, 0.01f},
                     {TimeOp::Unpause, 0.5f, 0.01f}}},
        OverlapCase{"slow_motion_ending_on_its_own_leaves_no_pause_behind",
                    {{TimeOp::ShowSlowMotion, 0.5f, 0.01f},
                     {TimeOp::RunSecondOfRealTime, 1.0f, 0.02f},
                     {TimeOp::Pause, 0.0f, 0.02f},
                     {TimeOp::Unpause, 1.0f, 0.02f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale of 0 would hold the game still for good.
TEST_F(MainCameraAnimationsTest, ASlowMotionScaleOfZeroFallsBackToHalfSpeed) {
  Follow();
  camera->slowMotionScale = 0.0f;
  engine::LogCapture log;
  camera->ShowSlowMotion();
  EXPECT_TRUE(log.Contains("slow motion scale"));
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
  Steps(32);
  ExpectNormalTime("after the fallback");
}

// --- Title move -------------------------------------------------------------------

struct TitleCase {
  const char* name;
  Vector3 start;  // the rig before the steps
  Vector3 direction;
  bool immediately;
  float additionalHeight;
  int steps;
  Vector3 goal;
  Vector3 expected;
};

class MainCameraTitleMoveTest : public MainCameraAnimationsTest, public ::testing::WithParamInterface<TitleCase> {};

// The player stands at (10, 0, 0), the title offset is (0, 2, -1), the move
// area is a 1 x 1 box that the title move ignores. Each step goes half way to
// the goal until it is within 0.1, then lands on it.
TEST_P(MainCameraTitleMoveTest, EasesTowardsTheFramedPlayer) {
  const TitleCase& c = GetParam();
  Player* player = Follow({}, {1, 1});
  player->GetTransform()->SetPosition(Vector3(10, 0, 0));
  player->MoveDirection = c.direction;
  camera->titleOffset = Vector3(0, 2, -1);
  camera->additionalHeight = c.additionalHeight;
  camera->ChaseImmediately = c.immediately;
  camera->GetTransform()->SetPosition(c.start);

  camera->TitleMove();
  EXPECT_FALSE(camera->IsChasing()) << c.name;
  Steps(c.steps);
  const Vector3 position = camera->GetTransform()->Position();
  EXPECT_NEAR(position.x, c.expected.x, kNear) << c.name;
  EXPECT_NEAR(position.y, c.expected.y, kNear) << c.name;
  EXPECT_NEAR(position.z, c.expected.z, kNear) << c.name;
  EXPECT_EQ(camera->TargetPosition(), c.goal) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MainCameraTitleMoveTest,
    ::testing::Values(
        TitleCase{"half_way_heading_right", {0, 0, 0}, {1, 0, 0}, false, 1, 1, {10.3f, 3, -1}, {5.15f, 1.5f, -0.5f}},
        TitleCase{"at_rest_as_if_right", {0, 0, 0}, {0, 1, 0}, false, 1, 1, {10.3f, 3, -1}, {5.15f, 1.5f, -0.5f}},
        TitleCase{"half_way_heading_left", {0, 0, 0}, {-1, 0, 0}, false, 1, 1, {9.7f, 3, -1}, {4.85f, 1.5f, -0.5f}},
        TitleCase{"no_extra_height", {0, 0, 0}, {1, 0, 0}, false, 0, 1, {10.3f, 2, -1}, {5.15f, 1, -0.5f}},
        TitleCase{"jumps_when_immediate", {0, 0, 0}, {1, 0, 0}, true, 1, 1, {10.3f, 3, -1}, {10.3f, 3, -1}},
        TitleCase{"lands_when_close", {10.35f, 3, -1}, {1, 0, 0}, false, 1, 1, {10.3f, 3, -1}, {10.3f, 3, -1}},
        // Seven halvings leave 10.77 / 128 = 0.084 to go; the eighth step lands.
        TitleCase{"seventh_step", {0, 0, 0}, {1, 0, 0}, false, 1, 7, {10.3f, 3, -1},
                  {10.3f - 10.3f / 128, 3 - 3.0f / 128, -1 + 1.0f / 128}},
        TitleCase{"eighth_step_lands", {0, 0, 0}, {1, 0, 0}, false, 1, 8, {10.3f, 3, -1}, {10.3f, 3, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraAnimationsTest, TheTitleMoveLeavesTheOpponentsAlone) {
  World::IsPlay = true;
  Player* away = MakePlayer("Away", {500, 0, 0});
  away->IsAlive = true;
  std::vector<Player*> hidden;
  camera->HidePlayerAction.Add([&](Player* player) { hidden.push_back(player); });
  Follow({away});

  camera->TitleMove();
  Steps(5);
  EXPECT_TRUE(hidden.empty());
  EXPECT_TRUE(away->GetGameObject()->ActiveSelf());

  // The same opponent is hidden as soon as the chase runs.
  camera->StartChase();
  Steps(1);
  EXPECT_EQ(hidden, std::vector<Player*>{away});
}

// --- Level-up zoom ------------------------------------------------------------------

struct LevelUpCase {
  const char* name;
  bool grow;    // LevelUpAnim, or LevelUpAnimWithoutZoomOut
  float ratio;  // the saved length increase ratio
  float gameLength;
  std::vector<std::pair<int, float>> lengths;  // after so many frames of 0.02 s
};

class MainCameraLevelUpZoomTest : public MainCameraAnimationsTest,
                                  public ::testing::WithParamInterface<LevelUpCase> {};

// From length 10: in towards 8 over 0.03 s, back to 10 in 0.006 s, then out
// to the target length over 0.4 s. At 50 frames a second the pull-in and its
// wait end on the same (second) frame, and the spring-back takes over there;
// the view is back at 10 on the third.
TEST_P(MainCameraLevelUpZoomTest, BumpsInAndEasesOut) {
  const LevelUpCase& c = GetParam();
  Follow();
  PlayerPrefsManager::SetCameraLengthIncreaseRatio(c.ratio);

  if (c.grow) {
    camera->LevelUpAnim(2, 0);
  } else {
    camera->LevelUpAnimWithoutZoomOut();
  }
  EXPECT_FLOAT_EQ(camera->GameLength(), c.gameLength) << c.name;
  int frame = 0;
  for (const auto& [at, length] : c.lengths) {
    Steps(at - frame);
    frame = at;
    EXPECT_NEAR(camera->CamLength(), length, kNear) << c.name << " at frame " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, MainCameraLevelUpZoomTest,
    ::testing::Values(LevelUpCase{"level_up",
                                  true,
                                  1.1f,
                                  11.0f,
                                  {{0, 10.0f},
                                   {1, 10.0f * (1 - 0.2f * 2 / 3)},
                                   {3, 10.0f},
                                   {4, 10.05f},
                                   {13, 10.5f},
                                   {25, 11.0f},
                                   {40, 11.0f}}},
                      LevelUpCase{"big_ratio",
                                  true,
                                  1.5f,
                                  15.0f,
                                  {{1, 10.0f * (1 - 0.2f * 2 / 3)}, {3, 10.0f}, {13, 12.5f}, {25, 15.0f}}},
                      LevelUpCase{"without_zoom_out",
                                  false,
                                  1.5f,
                                  10.0f,
                                  {{1, 10.0f * (1 - 0.2f * 2 / 3)}, {3, 10.0f}, {13, 10.0f}, {25, 10.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraAnimationsTest, ALevelUpDuringTheBumpStartsFromThePartlyZoomedLength) {
  Follow();
  camera->LevelUpAnim(2, 0);
  Steps(1);
  const float partly = camera->CamLength();
  ASSERT_NEAR(partly, 10.0f * (1 - 0.2f * 2 / 3), kNear);

  camera->LevelUpAnim(3, 0);
  EXPECT_NEAR(camera->TargetLength(), 12.1f, kNear);
  Steps(1);
  EXPECT_NEAR(camera->CamLength(), partly * (1 - 0.2f * 2 / 3), kNear);
  Steps(2);
  EXPECT_NEAR(camera->CamLength(), partly, kNear);
  Steps(10);
  EXPECT_NEAR(camera->CamLength(), partly + (12.1f - partly) * 0.5f, kNear);
  Steps(12);
  EXPECT_NEAR(camera->CamLength(), 12.1f, kNear);
}

}  // namespace
