/*
 * Connects the window, renderer and platform services to the engine and drives its frames. Create
 * builds them in dependency order and installs the services; the destructor undoes this. RunWindow
 * and RunScreenshot both go through StepFrame, the first with measured time and pacing, the second
 * with a fixed delta and no waiting. Window events change the size, the pause state or the close
 * request, which RunWindow checks between frames.
 */
#include "backend/desktop/DesktopRunner.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "backend/desktop/PngWriter.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"

namespace backend::desktop {
namespace {

// The steady clock does not jump when the system time is changed, so differences between two
// readings can be used as durations.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<DesktopRunner> DesktopRunner::Create(const Options& options, std::string& error) {
  DesktopWindow::Settings settings;
  settings.title = options.title;
  settings.width = options.width;
  settings.height = options.height;
  settings.visible = !options.offscreen;
  settings.resizable = !options.offscreen;
  settings.vsync = options.vsync && !options.offscreen;
  settings.preferOffscreen = options.offscreen;
  auto window = DesktopWindow::Create(settings, error);
  if (!window) return nullptr;

  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<DesktopRunner> runner(new DesktopRunner());
  runner->options_ = options;
  // The window goes in first, since its OpenGL context must be current when the renderer builds
  // its shaders. A failure from here on destroys the half-built runner, whose destructor copes
  // with the members still null.
  runner->window_ = std::move(window);
  runner->renderer_ = std::make_unique<GlRenderer>();
  if (!runner->renderer_->IsReady()) {
    error = "the OpenGL shaders do not build on " + runner->window_->Describe();
    return nullptr;
  }
  engine::Log::Info("Desktop: " + runner->window_->Describe());

  runner->display_ = std::make_shared<DesktopDisplay>(options.width, options.height);
  runner->application_ = std::make_shared<DesktopApplication>(options.title);
  runner->input_ = std::make_shared<SdlInputSource>();
  SDL_DisplayMode mode;
  if (!options.offscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    float dpi = 0.0f;
    // An unknown density is stored as 0.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
    runner->display_->SetNative(mode.w, mode.h, dpi);
  }
  // Needs display_ and input_, and runs before they are installed so that the engine meets them
  // with the real window size.
  runner->UpdateSize();
  engine::Platform::SetDisplay(runner->display_);
  engine::Platform::SetApplication(runner->application_);
  engine::Input::SetSource(runner->input_);
  if (!options.offscreen) {
    runner->audio_ = std::make_shared<MixerAudioBackend>();
    engine::AudioBackend::SetCurrent(runner->audio_);
  }
  return runner;
}

// Empties the engine's slots before the objects behind them go. The null checks matter when Create
// gives up early and only some members exist.
DesktopRunner::~DesktopRunner() {
  if (renderer_) renderer_->Uninstall();
  if (input_) engine::Input::SetSource(nullptr);
  if (display_) engine::Platform::SetDisplay(nullptr);
  if (application_) {
    application_->ReapOpeners(false);
    engine::Platform::SetApplication(nullptr);
  }
  if (audio_) engine::AudioBackend::SetCurrent(nullptr);
  audio_.reset();
  // The renderer's GPU objects go while the context is still there.
  renderer_.reset();
  window_.reset();
}

// Offscreen, the requested size serves as both window and drawable size. On dense screens the two
// differ, so the input source gets both while the display takes the drawable one.
void DesktopRunner::UpdateSize() {
  int windowWidth = options_.width;
  int windowHeight = options_.height;
  int drawableWidth = options_.width;
  int drawableHeight = options_.height;
  if (!options_.offscreen) {
    window_->WindowSize(windowWidth, windowHeight);
    window_->DrawableSize(drawableWidth, drawableHeight);
  }
  display_->SetSize(drawableWidth, drawableHeight);
  input_->SetWindowSize(windowWidth, windowHeight, drawableWidth, drawableHeight);
}

void DesktopRunner::SetPaused(bool paused) {
  // Hiding and minimising can both report the same change; the game is told once.
  if (paused == paused_) return;
  paused_ = paused;
  engine::Runtime::SendApplicationPause(paused);
  // On resume the sound stays paused if the game itself had paused the listener.
  if (audio_) audio_->SetListener(engine::AudioListener::Volume(), paused || engine::AudioListener::Pause());
  // The time spent away is not a frame's time.
  if (!paused) pacer_.Reset();
}

void DesktopRunner::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The game's wants-to-quit handler may refuse.
      if (engine::Application::Quit()) closeRequested_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateSize();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetPaused(false);
          UpdateSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine::Runtime::SendApplicationFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine::Runtime::SendApplicationFocus(false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  // Input sees every event, including those already handled above.
  input_->HandleEvent(event);
}

// Draws at the display's size, then presents to the drawable size asked for after the step.
// Offscreen there is no swap; the finished frame is left for ReadPixels.
void DesktopRunner::StepFrame(float realDelta) {
  renderer_->BeginFrame(display_->Width(), display_->Height());
  engine::Runtime::Step(realDelta);
  if (!options_.offscreen) {
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    renderer_->Present(width, height);
    window_->Swap();
    renderer_->EndSwappedFrame();
  } else {
    renderer_->FinishOffscreenFrame();
  }
  trim_.AfterFrame();
  // Collecting every frame keeps ended openers from lingering as zombie processes.
  application_->ReapOpeners(false);
}

// Ends on a close request, on either of the two quit flags, or once maxSeconds have passed; paused
// time counts towards that limit.
DesktopRunner::Result DesktopRunner::RunWindow(double maxSeconds) {
  Result result;
  const double start = Now();
  pacer_.Reset();
  while (!closeRequested_ && !engine::Application::IsQuitRequested() &&
         !engine::Platform::Application().IsQuitRequested() && (maxSeconds <= 0.0 || Now() - start < maxSeconds)) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    // An accepted close ends the loop without drawing another frame.
    if (closeRequested_) break;
    if (paused_) {
      // Nothing runs in the background: sleep until the window comes back.
      if (SDL_WaitEventTimeout(&event, 100) != 0) HandleEvent(event);
      continue;
    }
    const double frameStart = Now();
    StepFrame(static_cast<float>(pacer_.BeginFrame(frameStart)));
    ++result.frames;
    // The target rate is read anew for each frame, so the game can change it while running.
    const double interval = FramePacer::FrameInterval(engine::Application::TargetFrameRate(), window_->VsyncOn(),
                                                      window_->RefreshRate());
    const double wait = pacer_.WaitAfterFrame(Now(), interval);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  result.seconds = Now() - start;
  return result;
}

DesktopRunner::Result DesktopRunner::RunScreenshot(double seconds, float frameDelta, const std::string& path) {
  Result result;
  // Also keeps the division below from meeting a zero, negative or non-finite delta.
  if (!std::isfinite(frameDelta) || frameDelta <= 0.0f) frameDelta = 1.0f / 60.0f;
  // A hair below the exact ratio so that rounding cannot add a frame; one frame at least, to have a picture.
  const double wanted = std::isfinite(seconds) && seconds > 0.0 ? std::ceil(seconds / frameDelta - 1e-6) : 1.0;
  const auto frames = static_cast<std::uint64_t>(std::max(wanted, 1.0));
  for (std::uint64_t i = 0; i < frames; ++i) {
    if (engine::Application::IsQuitRequested()) break;
    StepFrame(frameDelta);
    ++result.frames;
  }
  // This is simulated time, not time spent: those 4 frames count as 1.0 second.
  result.seconds = static_cast<double>(result.frames) * static_cast<double>(frameDelta);
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  renderer_->ReadPixels(pixels, width, height);
  result.ok = PngWriter::Write(path, pixels, width, height);
  return result;
}

}  // namespace backend::desktop
