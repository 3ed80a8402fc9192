#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL_events.h>

#include "backend/desktop/DesktopApplication.h"
#include "backend/desktop/DesktopDisplay.h"
#include "backend/desktop/DesktopWindow.h"
#include "backend/desktop/FramePacer.h"
#include "backend/desktop/GlRenderer.h"
#include "backend/desktop/MixerAudioBackend.h"
#include "backend/desktop/ResidentTrim.h"
#include "backend/desktop/SdlInputSource.h"

namespace backend::desktop {

// Runs the engine in a desktop window: it owns the window and its context,
// the renderer and the desktop's platform services (display, application,
// input and audio, put into the engine's slots while it lives), and drives
// the frames. The window loop polls events, steps the runtime with the
// measured real time, shows the frame and waits for the next one (vsync
// and the engine's target frame rate); while the window is hidden or
// minimised the game is paused (Runtime::SendApplicationPause) and no frame
// runs. A screenshot run steps a fixed delta in a hidden window, which works
// without a display through SDL's offscreen driver, and writes the last
// frame as a PNG.
class DesktopRunner {
 public:
  struct Options {
    std::string title = "Window";
    int width = 540;
    int height = 960;
    bool vsync = true;
    // Hidden, on the offscreen driver unless SDL_VIDEODRIVER names one, and silent.
    bool offscreen = false;
  };
  struct Result {
    std::uint64_t frames = 0;
    double seconds = 0.0;
    bool ok = true;
  };

  // Null, with the reason in error, when no window or OpenGL 3.3 context can be had.
  static std::unique_ptr<DesktopRunner> Create(const Options& options, std::string& error);
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // Until the application quits (the window's close button asks it), or
  // after maxSeconds of real time when that is above 0.
  Result RunWindow(double maxSeconds = 0.0);
  // Frames of frameDelta covering seconds (at least one), then the last
  // frame into the PNG file; ok false when it could not be written.
  Result RunScreenshot(double seconds, float frameDelta, const std::string& path);
  // One frame of the given real delta, drawn and (for a shown window) presented.
  void StepFrame(float realDelta);

  DesktopWindow& Window() { return *window_; }
  GlRenderer& Renderer() { return *renderer_; }
  DesktopDisplay& Display() { return *display_; }
  DesktopApplication& Application() { return *application_; }
  SdlInputSource& Input() { return *input_; }
  bool IsPaused() const { return paused_; }

  // What the loop does with one window event (public for tests, which send
  // events without a window manager).
  void HandleEvent(const SDL_Event& event);

 private:
  DesktopRunner() = default;
  void UpdateSize();
  void SetPaused(bool paused);

  Options options_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::shared_ptr<DesktopDisplay> display_;
  std::shared_ptr<DesktopApplication> application_;
  std::shared_ptr<SdlInputSource> input_;
  std::shared_ptr<MixerAudioBackend> audio_;
  FramePacer pacer_;
  ResidentTrim trim_;
  bool paused_ = false;
  bool closeRequested_ = false;
};

}  // namespace backend::desktop
