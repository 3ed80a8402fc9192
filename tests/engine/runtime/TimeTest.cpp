/*
 * Drives frames of chosen lengths through Runtime::Step and compares the clocks and the number of
 * fixed steps with values worked out by hand. A frame's real length is capped, then scaled, and
 * the result feeds both the game clock and the fixed step accumulator. The scale is not set
 * directly but is the product of the active TimeScaleRequest objects, some of which also stretch
 * or shrink the fixed step. Expected values assume a fresh start at scale 1 and a fixed step of
 * 0.02 seconds.
 */
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Runtime;
using engine::Time;
using engine::TimeScaleRequest;
using FixedStep = engine::TimeScaleRequest::FixedStep;

struct Accumulation {
  const char* name;
  float frameDelta;
  int frames;
  float fixedDelta;
  float timeScale;
  // Scaled time divided by the fixed step: HalfSpeed runs 60 frames of 1/60 second at 0.5, which
  // is 0.5 seconds, or 25 steps of 0.02.
  std::uint64_t expectedSteps;
};

class FixedStepAccumulationTest : public scenetest::EngineTest,
                                  public ::testing::WithParamInterface<Accumulation> {};

TEST_P(FixedStepAccumulationTest, StepsCoverTheScaledTime) {
  const Accumulation& c = GetParam();
  Time::SetFixedDeltaTime(c.fixedDelta);
  TimeScaleRequest scale;
  scale.Set(c.timeScale);
  for (int i = 0; i < c.frames; ++i) Runtime::Step(c.frameDelta);
  EXPECT_EQ(Runtime::FixedStepCount(), c.expectedSteps);
  // Frames count the same at any scale, including zero.
  EXPECT_EQ(Time::FrameCount(), static_cast<std::uint64_t>(c.frames));
}

// CappedFrame is a single frame of one second, which would need 50 steps; the limit on a frame's
// length leaves 16.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepAccumulationTest,
    ::testing::Values(Accumulation{"SixtyFps", 1.0f / 60.0f, 60, 0.02f, 1.0f, 50},
                      Accumulation{"FiftyFpsOnePerFrame", 0.02f, 50, 0.02f, 1.0f, 50},
                      Accumulation{"ThirtyFps", 1.0f / 30.0f, 30, 0.02f, 1.0f, 50},
                      Accumulation{"HalfSpeed", 1.0f / 60.0f, 60, 0.02f, 0.5f, 25},
                      Accumulation{"DoubleSpeed", 1.0f / 60.0f, 60, 0.02f, 2.0f, 100},
                      Accumulation{"Paused", 1.0f / 60.0f, 60, 0.02f, 0.0f, 0},
                      Accumulation{"LongerFixedStep", 1.0f / 60.0f, 60, 0.05f, 1.0f, 20},
                      Accumulation{"CappedFrame", 1.0f, 1, 0.02f, 1.0f, 16}),
    [](const ::testing::TestParamInfo<Accumulation>& info) { return std::string(info.param.name); });

class TimeTest : public scenetest::EngineTest {};

// Records what the clocks say from inside the phases.
class ClockReader : public engine::ComponentClone<ClockReader> {
 public:
  std::vector<float> fixedDeltas;
  std::vector<bool> fixedFlags;
  // This value and the next start out opposite to what the test expects, so it fails if Update is
  // not called.
  float updateDelta = -1.0f;
  bool updateInFixed = true;
  void FixedUpdate() override {
    fixedDeltas.push_back(Time::DeltaTime());
    fixedFlags.push_back(Time::InFixedStep());
  }
  void Update() override {
    updateDelta = Time::DeltaTime();
    updateInFixed = Time::InFixedStep();
  }
};

TEST_F(TimeTest, DeltaTimeInsideAFixedStepIsTheFixedDelta) {
  auto* reader = engine::GameObject::Create("Clock")->AddComponent<ClockReader>();
  // Holds two steps of 0.02 with 0.01 left over. DeltaTime reads 0.02 inside those steps and goes
  // back to the frame's 0.05 for Update.
  Runtime::Step(0.05f);
  EXPECT_EQ(reader->fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
  EXPECT_EQ(reader->fixedFlags, (std::vector<bool>{true, true}));
  EXPECT_FLOAT_EQ(reader->updateDelta, 0.05f);
  EXPECT_FALSE(reader->updateInFixed);
  EXPECT_FALSE(Time::InFixedStep());
}

TEST_F(TimeTest, TheCapLimitsScaledTimeButNotRealTime) {
  Runtime::Step(1.0f);
  // Game time loses what lies beyond the cap, while the unscaled clocks take in the full second.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kDefaultMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::GameTime(), Time::kDefaultMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.0f);
}

TEST_F(TimeTest, TimeScaleZeroStopsTheGameClockOnly) {
  Runtime::Step(0.1f);
  TimeScaleRequest pause;
  pause.Set(0.0f);
  Runtime::Step(0.1f);
  Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::GameTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.3f);
  // The five steps come from the first frame, 0.1 / 0.02; the two paused frames add none.
  EXPECT_EQ(Runtime::FixedStepCount(), 5u);
}

TEST_F(TimeTest, FixedDeltaChangesTakeEffectAtTheNextStep) {
  Runtime::Step(0.1f);
  EXPECT_EQ(Runtime::FixedStepCount(), 5u);
  Time::SetFixedDeltaTime(0.05f);
  Runtime::Step(0.1f);
  // The second frame adds 0.1 / 0.05 = 2 steps. FixedTime sums the steps at the length each one
  // had: 5 * 0.02 + 2 * 0.05 = 0.2.
  EXPECT_EQ(Runtime::FixedStepCount(), 7u);
  EXPECT_FLOAT_EQ(Time::FixedTime(), 0.2f);
}

TEST_F(TimeTest, BadSettingsAreLoggedAndSafe) {
  engine::LogCapture log;
  Time::SetFixedDeltaTime(0.0f);
  Time::SetFixedDeltaTime(-1.0f);
  // Neither zero nor a negative length is taken over; the earlier step stays.
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  TimeScaleRequest scale;
  // Out of range scales are clamped rather than dropped: -2 becomes 0, and 1000 becomes the
  // maximum.
  scale.Set(-2.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  scale.Set(1000.0f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), Time::kMaximumTimeScale);
  Time::SetMaximumDeltaTime(0.0f);
  EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), Time::kDefaultMaximumDeltaTime);
  // A negative frame still counts as a frame but moves no time.
  Runtime::Step(-1.0f);
  EXPECT_EQ(Time::FrameCount(), 1u);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.0f);
  // One line for each of the six bad values above.
  EXPECT_EQ(log.Lines().size(), 6u);
}

// Owners ask for their factors in turn; after each operation the effective
// scale and fixed step are the product of what is still asked for.
struct RequestCase {
  const char* name;
  // Operations on owners 0..2: a factor sets the request, a negative number
  // (-1) releases it.
  std::vector<std::pair<int, float>> operations;
  float expectedScale;
  // The set step times the factors of the following requests alone, so a request that keeps the
  // step can change the scale without changing this.
  float expectedFixedDelta;
};

class TimeScaleRequestTest : public scenetest::EngineTest,
                             public ::testing::WithParamInterface<RequestCase> {};

TEST_P(TimeScaleRequestTest, TheScaleIsTheProductOfTheActiveRequests) {
  const RequestCase& c = GetParam();
  // Owner 0 pauses-like (keeps the fixed step); owners 1 and 2 carry it.
  TimeScaleRequest owners[] = {TimeScaleRequest(FixedStep::Keep), TimeScaleRequest(FixedStep::Follow),
                               TimeScaleRequest(FixedStep::Follow)};
  for (const auto& [owner, factor] : c.operations) {
    // Zero must not count as a release, because it is the factor that pauses the game.
    if (factor < 0.0f) {
      owners[owner].Release();
    } else {
      owners[owner].Set(factor);
    }
  }
  EXPECT_FLOAT_EQ(Time::TimeScale(), c.expectedScale);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.expectedFixedDelta);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, TimeScaleRequestTest,
    ::testing::Values(RequestCase{"NoneIsNormalSpeed", {}, 1.0f, 0.02f},
                      RequestCase{"OneSlowsTheGameAndItsStep", {{1, 0.5f}}, 0.5f, 0.01f},
                      RequestCase{"TwoMultiply", {{1, 0.5f}, {2, 0.5f}}, 0.25f, 0.005f},
                      RequestCase{"PauseDuringSlowMotionStops", {{1, 0.5f}, {0, 0.0f}}, 0.0f, 0.01f},
                      RequestCase{"SlowMotionEndingInAPauseKeepsIt", {{1, 0.5f}, {0, 0.0f}, {1, -1}}, 0.0f, 0.02f},
                      RequestCase{"PauseEndingRestoresSlowMotion", {{0, 0.0f}, {1, 0.5f}, {0, -1}}, 0.5f, 0.01f},
                      RequestCase{"ASetChangesTheFactorInPlace", {{1, 0.5f}, {1, 0.25f}}, 0.25f, 0.005f},
                      RequestCase{"ReleasingTwiceIsHarmless", {{1, 0.5f}, {1, -1}, {1, -1}}, 1.0f, 0.02f},
                      RequestCase{"AFollowingZeroKeepsTheSetStep", {{1, 0.0f}}, 0.0f, 0.02f},
                      RequestCase{"TheProductIsCapped", {{1, 50.0f}, {2, 50.0f}}, Time::kMaximumTimeScale, 2.0f}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST_F(TimeTest, AFollowingRequestScalesTheStepLengthThatIsSet) {
  Time::SetFixedDeltaTime(0.04f);
  TimeScaleRequest slow(FixedStep::Follow);
  slow.Set(0.5f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  // Sets the unscaled length even while a request is active: it reads as 0.1 * 0.5 = 0.05 now and
  // as 0.1 after the release.
  Time::SetFixedDeltaTime(0.1f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.05f);
  slow.Release();
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.1f);
}

TEST_F(TimeTest, ARequestEndsWithItsOwner) {
  {
    TimeScaleRequest pause;
    pause.Set(0.0f);
    EXPECT_TRUE(pause.IsActive());
    Runtime::Step(0.1f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.0f);
  }
  // The destructor gave up the request, so the scale returns to 1 without a call to Release.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  Runtime::Step(0.1f);
  EXPECT_FLOAT_EQ(Time::GameTime(), 0.1f);
}

TEST_F(TimeTest, ACopiedRequestStartsInactiveAndLeavesTheOriginal) {
  TimeScaleRequest original(FixedStep::Follow);
  original.Set(0.5f);
  // The copy takes over the fixed step mode but not the active factor; otherwise copying would
  // slow the game a second time.
  TimeScaleRequest copy(original);
  EXPECT_FALSE(copy.IsActive());
  EXPECT_TRUE(copy.FollowsFixedStep());
  copy.Set(0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
  // Assigning an inactive request ends the copy's own one. The original still counts, so the scale
  // goes from 0.25 back to 0.5.
  copy = TimeScaleRequest{};
  EXPECT_FALSE(copy.IsActive());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimeTest, AResetLeavesSurvivingRequestsInactive) {
  TimeScaleRequest survivor;
  survivor.Set(0.0f);
  Time::ResetForTests();
  EXPECT_FALSE(survivor.IsActive());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  // Releasing a request that the reset has already dropped must do nothing, and the object can
  // then be set again as usual.
  survivor.Release();
  survivor.Set(0.5f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimeTest, ANotANumberFactorIsLoggedAndIgnored) {
  engine::LogCapture log;
  TimeScaleRequest scale;
  scale.Set(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(scale.IsActive());
  scale.Set(0.5f);
  // Infinity is ignored, not clamped to the maximum like a large finite factor, so the earlier 0.5
  // stays in force.
  scale.Set(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(TimeTest, StepInsideAFrameIsRefused) {
  auto* recorder = scenetest::AddRecorder(engine::GameObject::Create("X"), "A");
  // Calls Step from within Update. The inner call returns after logging, so it neither recurses
  // nor adds to the frame count.
  recorder->onUpdate = [](scenetest::Recorder&) { Runtime::Step(0.01f); };
  engine::LogCapture log;
  Runtime::Step(0.01f);
  EXPECT_EQ(Time::FrameCount(), 1u);
  EXPECT_TRUE(log.Contains("Runtime.Step called during a frame"));
}

}  // namespace
