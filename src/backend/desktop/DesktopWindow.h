#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace backend::desktop {

// The program's SDL window with its OpenGL 3.3 core context, current on the
// calling thread for the window's life. A hidden window serves screenshots
// and tests; without a display, SDL's "offscreen" video driver (EGL on
// Mesa's software rasteriser where there is no GPU) gives it a context all
// the same. In sanitizer builds the leak checker ignores what this thread
// allocates while a window exists: Mesa's shader compiler keeps blocks it
// never frees, which would fail every run that draws.
class DesktopWindow {
 public:
  struct Settings {
    std::string title = "Window";
    int width = 540;
    int height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    // Use the offscreen video driver when SDL_VIDEODRIVER does not name one.
    bool preferOffscreen = false;
  };

  // Null, with the reason in error, when SDL's video, the window or a 3.3
  // core context cannot be had. A size below 1 is raised to 1.
  static std::unique_ptr<DesktopWindow> Create(const Settings& settings, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  // Pixels the context draws; may differ from the window size on dense screens.
  void DrawableSize(int& width, int& height) const;
  void WindowSize(int& width, int& height) const;
  bool VsyncOn() const { return vsync_; }
  // The display's refresh rate in Hz, 60 when SDL does not know it.
  int RefreshRate() const;
  // The name of the video driver and of the GL renderer, for the log.
  std::string Describe() const;
  void Swap();

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool leakCheckPaused_ = false;
};

}  // namespace backend::desktop
