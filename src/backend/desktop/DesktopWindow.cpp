/*
 * Creates the SDL window and its OpenGL context and releases them in reverse order. Create starts
 * SDL's video, sets the context attributes, opens the window, makes the context current and checks
 * the version the driver really offers. Any failure returns null, and once the object exists its
 * destructor cleans up whatever had been made.
 */
#include "backend/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Each pause needs one matching resume on the same thread, since the calls are counted per thread.
#define SEAFEAST_PAUSE_LEAK_CHECK() __lsan_disable()
#define SEAFEAST_RESUME_LEAK_CHECK() __lsan_enable()
#else
#define SEAFEAST_PAUSE_LEAK_CHECK() ((void)0)
#define SEAFEAST_RESUME_LEAK_CHECK() ((void)0)
#endif

#include "engine/core/Log.h"

namespace backend::desktop {
namespace {

// A driver named in the environment wins over the offscreen wish. If the offscreen driver does not
// start, the second attempt lets SDL choose, and the error text comes from that attempt.
bool InitVideo(bool preferOffscreen, std::string& error) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool driverNamed = chosen != nullptr && *chosen != '\0';
  if (preferOffscreen && !driverNamed) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The hint is read when video starts; a later window picks its own driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  error = std::string("SDL video: ") + SDL_GetError();
  return false;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Create(const Settings& settings, std::string& error) {
  SEAFEAST_PAUSE_LEAK_CHECK();
  if (!InitVideo(settings.preferOffscreen, error)) {
    // No window object exists yet to do this in its destructor.
    SEAFEAST_RESUME_LEAK_CHECK();
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  // From here the destructor resumes the leak check and quits the video subsystem, so the early
  // returns below need no cleanup of their own.
  window->leakCheckPaused_ = true;

  // The attributes must be set before the window is created; the reset drops values left by an
  // earlier window.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The frame is drawn into the renderer's own target; the window's buffer
  // only receives the finished image.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (window->window_ == nullptr) {
    error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // epoxy gives the version as major times ten plus minor: 3.3 is 33, and a driver offering 21 is
  // reported as "2.1".
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  // True only when the driver accepted the interval, because the frame pacing relies on the swap
  // to wait.
  window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  return window;
}

// The context goes before its window, and both before the video subsystem.
DesktopWindow::~DesktopWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (leakCheckPaused_) SEAFEAST_RESUME_LEAK_CHECK();
}

void DesktopWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void DesktopWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

int DesktopWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

// The GL strings need the context to be current; a missing one shows as "?".
std::string DesktopWindow::Describe() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string("video ") + (driver ? driver : "?") + ", OpenGL " + (version ? version : "?") + " on " +
         (renderer ? renderer : "?");
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace backend::desktop
