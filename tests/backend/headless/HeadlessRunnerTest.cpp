/*
 * Runs the engine loop without a window and checks how many frames and fixed steps a stretch of
 * simulated time takes. The runner advances the engine's global clock, so the fixture, and one
 * loop below, start from a reset engine. The totals a run returns are also what the summary line
 * is built from.
 */
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using backend::headless::HeadlessRunner;

class HeadlessRunnerTest : public scenetest::EngineTest {};

TEST_F(HeadlessRunnerTest, RunsTheFramesThatCoverTheSimulatedTime) {
  struct Case {
    float delta;
    double seconds;
    std::uint64_t frames;
    std::uint64_t fixedSteps;
  };
  // Frames are seconds divided by delta. Fixed steps depend on the time alone, one per 0.02 s: 2 s
  // at 30 fps gives 60 frames but 100 fixed steps.
  const Case cases[] = {
      {1.0f / 60.0f, 1.0, 60, 50},
      {1.0f / 30.0f, 2.0, 60, 100},
      {0.02f, 0.5, 25, 25},
      {1.0f / 60.0f, 0.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delta << " for " << c.seconds);
    // The frame count checked below is global, so without a reset the second case would see 120
    // instead of 60.
    scenetest::ResetEngine();
    HeadlessRunner runner(c.delta);
    const auto result = runner.Run(c.seconds);
    EXPECT_EQ(result.frames, c.frames);
    EXPECT_EQ(result.fixedSteps, c.fixedSteps);
    EXPECT_NEAR(result.simSeconds, c.seconds, 1e-4);
    EXPECT_EQ(engine::Time::FrameCount(), c.frames);
  }
}

TEST_F(HeadlessRunnerTest, StopsWhenTheApplicationQuits) {
  auto* quitter = scenetest::AddRecorder(engine::GameObject::Create("Quitter"), "Q");
  int updates = 0;
  quitter->onUpdate = [&updates](scenetest::Recorder&) {
    // The frame in which the quit is requested still counts, so the third update gives 3 frames of
    // the 600 or so that 10 s would take.
    if (++updates == 3) engine::Application::Quit();
  };
  HeadlessRunner runner;
  const auto result = runner.Run(10.0);
  EXPECT_EQ(result.frames, 3u);
  EXPECT_TRUE(result.quitRequested);
}

TEST_F(HeadlessRunnerTest, SummaryLineCarriesTheSceneKeys) {
  HeadlessRunner::Result result;
  result.frames = 600;
  result.fixedSteps = 500;
  result.simSeconds = 10.0;
  result.wallMs = 12.345;
  // Keys set by the scene follow the runner's own fields in the line.
  engine::Summary::Set("alive", "1");
  EXPECT_EQ(HeadlessRunner::FormatSummary(result),
            "summary frames=600 fixed_steps=500 sim_seconds=10.000 wall_ms=12.3 alive=1");
}

TEST_F(HeadlessRunnerTest, BadFrameDeltaFallsBackToSixtyFps) {
  engine::LogCapture log;
  HeadlessRunner runner(0.0f);
  EXPECT_FLOAT_EQ(runner.FrameDelta(), 1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("HeadlessRunner: bad frame delta"));
  runner.StepFrames(2);
  runner.StepFrames(3);
  // The total adds up over separate StepFrames calls: 2 + 3 = 5.
  EXPECT_EQ(runner.Total().frames, 5u);
}

}  // namespace
