/*
 * Drives a real SDL window runner with hand-built events and fixed time steps, then checks what
 * the game side sees: the display size, pause and focus callbacks, quit requests and frame
 * updates. Most events go straight to HandleEvent; the quit test also sends one through SDL's own
 * queue. The results are read from the process-wide Platform and Application state and from a
 * recorder component in the scene. The fixture makes the runner before the recorder, and tears the
 * engine scene down before the runner goes and Platform is reset.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend/desktop/DesktopRunner.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Application.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

class PauseRecorder : public engine::ComponentClone<PauseRecorder> {
 public:
  std::vector<std::string> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
  void Update() override { ++updates; }
  int updates = 0;
};

// The other fields stay zero, the window id included, so the tests count on the runner acting on
// the kind of event alone.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// A shown window (on SDL's offscreen driver where there is no display).
class DesktopRunnerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come before Create, since SDL reads these variables when it starts its video and audio.
    // A driver already chosen in the environment is kept.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend::desktop::DesktopRunner::Options options;
    options.width = 120;
    options.height = 200;
    options.vsync = false;
    std::string error;
    runner = backend::desktop::DesktopRunner::Create(options, error);
    // Skipping returns from SetUp with recorder still null. GoogleTest then passes over the test
    // body but still calls TearDown, where resetting an empty runner does nothing.
    if (!runner) GTEST_SKIP() << "no window with an OpenGL 3.3 context can be opened here: " << error;
    recorder = engine::GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    runner.reset();
    engine::Platform::ResetForTests();
  }

  std::unique_ptr<backend::desktop::DesktopRunner> runner;
  PauseRecorder* recorder = nullptr;
};

TEST_F(DesktopRunnerTest, TheWindowSizeIsTheScreenSizeTheGameReads) {
  EXPECT_EQ(engine::Platform::Display().Width(), 120);
  EXPECT_EQ(engine::Platform::Display().Height(), 200);
  EXPECT_FALSE(engine::Platform::Display().IsLandscape());
  SDL_SetWindowSize(runner->Window().Handle(), 300, 150);
  // The size event is handed over directly, so the check does not wait for SDL to deliver its own.
  runner->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_EQ(engine::Platform::Display().Width(), 300);
  EXPECT_EQ(engine::Platform::Display().Height(), 150);
  EXPECT_TRUE(engine::Platform::Display().IsLandscape());
  runner->StepFrame(1.0f / 60.0f);
  // The fixture adds no camera, and a frame must still step without one.
  EXPECT_EQ(runner->Renderer().FrameStats().cameras, 0);
}

TEST_F(DesktopRunnerTest, HidingOrMinimisingPausesTheGameAndComingBackResumesIt) {
  runner->StepFrame(1.0f / 60.0f);
  runner->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(runner->IsPaused());
  runner->HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
  // One restore ends both the minimise and the hide: being paused is a state, not a count, so the
  // log holds a single pause and a single resume.
  runner->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(runner->IsPaused());
  runner->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  runner->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  // A second hide while hidden sends nothing more; focus changes do not pause.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
  EXPECT_FALSE(runner->IsPaused());
}

TEST_F(DesktopRunnerTest, TheCloseButtonQuitsUnlessTheGameRefuses) {
  bool allow = false;
  // Captures allow by reference, so the same handler refuses the first quit and accepts the
  // second.
  engine::Application::SetWantsToQuit([&] { return allow; });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  runner->HandleEvent(quit);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  allow = true;
  // Queued before the loop starts, so RunWindow meets the quit before its first frame and reports
  // 0 frames.
  SDL_PushEvent(&quit);
  const auto result = runner->RunWindow();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(result.frames, 0u);
}

TEST_F(DesktopRunnerTest, AFrameStepsTheGameDrawsAndPresents) {
  runner->StepFrame(1.0f / 60.0f);
  runner->StepFrame(1.0f / 60.0f);
  EXPECT_EQ(recorder->updates, 2);
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  runner->Renderer().ReadPixels(pixels, width, height);
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 200);
}

}  // namespace

#endif
