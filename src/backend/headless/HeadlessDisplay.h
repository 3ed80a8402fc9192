#pragma once

#include "engine/platform/DisplayService.h"

namespace backend::headless {

// A screen of whatever size, density and orientation the test sets.
class HeadlessDisplay : public engine::DisplayService {
 public:
  int NativeWidth() const override { return nativeWidth_; }
  int NativeHeight() const override { return nativeHeight_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  float Dpi() const override { return dpi_; }
  bool IsLandscape() const override { return landscape_; }

  // Sets native and render size together, the usual case.
  void SetSize(int width, int height);
  void SetRenderSize(int width, int height);
  void SetNativeSize(int width, int height);
  // A negative density is logged and stored as 0 (unknown).
  void SetDpi(float dpi);
  void SetLandscape(bool landscape) { landscape_ = landscape; }

 private:
  int nativeWidth_ = 1080;
  int nativeHeight_ = 1920;
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 0.0f;
  bool landscape_ = false;
};

}  // namespace backend::headless
