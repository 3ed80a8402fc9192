#pragma once

// The desktop renderer on a hidden 540 x 960 window (SDL's offscreen driver
// unless SDL_VIDEODRIVER names another), set up as the render benchmarks
// share it: a clean engine, quiet logs, the window's display installed.

#if defined(SEAFEAST_HAVE_DESKTOP)
#include <memory>
#include <string>

#include "backend/desktop/DesktopDisplay.h"
#include "backend/desktop/DesktopWindow.h"
#include "backend/desktop/GlRenderer.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Platform.h"

namespace bench {

// Owns the window, the renderer and the display of one benchmark run, and
// the headless services a match needs beside them.
struct OffscreenContext {
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  std::unique_ptr<backend::desktop::DesktopWindow> window;
  std::unique_ptr<backend::desktop::GlRenderer> renderer;
  std::shared_ptr<backend::desktop::DesktopDisplay> display;
  backend::headless::HeadlessPlatform platform;
  std::string error;

  // False, with the reason in error, when no OpenGL context can be made.
  // With services, the headless clock, device and the rest come first and
  // the window's display takes the place of theirs.
  bool Open(bool withServices) {
    engine::StaticResets::ResetAll();
    engine::Log::SetQuiet(true);
    backend::desktop::DesktopWindow::Settings settings;
    settings.visible = false;
    settings.vsync = false;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.preferOffscreen = true;
    window = backend::desktop::DesktopWindow::Create(settings, error);
    if (!window) return false;
    if (withServices) platform = backend::headless::HeadlessPlatform::Install();
    renderer = std::make_unique<backend::desktop::GlRenderer>();
    display = std::make_shared<backend::desktop::DesktopDisplay>(kWidth, kHeight);
    engine::Platform::SetDisplay(display);
    return true;
  }

  // The scene goes before the renderer that holds its uploads, the window last.
  void Close() {
    engine::StaticResets::ResetAll();
    engine::Platform::ResetForTests();
    renderer.reset();
    window.reset();
    engine::Log::SetQuiet(false);
  }
};

}  // namespace bench
#endif
