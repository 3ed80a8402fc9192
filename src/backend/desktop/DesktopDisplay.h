#pragma once

#include "engine/platform/DisplayService.h"

namespace backend::desktop {

// The screen as the game sees it on the desktop: the window's drawable size
// (updated when the window is resized, or the screenshot size), with the
// monitor's size and density as the native ones.
class DesktopDisplay : public engine::DisplayService {
 public:
  DesktopDisplay(int width, int height);

  int NativeWidth() const override { return nativeWidth_; }
  int NativeHeight() const override { return nativeHeight_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  float Dpi() const override { return dpi_; }
  bool IsLandscape() const override { return width_ > height_; }

  // Sizes below 1 are raised to 1.
  void SetSize(int width, int height);
  void SetNative(int width, int height, float dpi);

 private:
  int width_;
  int height_;
  int nativeWidth_;
  int nativeHeight_;
  float dpi_ = 0.0f;
};

}  // namespace backend::desktop
