#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

class Canvas;

// Sets the scale factor of the screen-space canvas on its object from the
// screen size (Platform::Display), once per UI pass and whenever it or
// its canvas is enabled. With ScaleWithScreenSize
// and MatchWidthOrHeight, the factor blends (in log space) between
// screen width / reference width (match 0) and screen height / reference
// height (match 1); the canvas is then screen size / factor units large: a
// 720-wide reference matched on width gives a 1080 x 2340 screen the factor
// 1.5 and a 720 x 1560 canvas.
class CanvasScaler : public ComponentClone<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  // ConstantPixelSize: the factor itself.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  // Components below 0.00001 are raised to it.
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  // 0 matches the width, 1 the height; held to 0..1.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // The factor for a screen of the given size in pixels.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
  // Applies the factor for the current screen to the canvas on the object.
  void Handle();

  // Applied at once, so that objects created with the canvas measure it at
  // its real size before the first UI pass.
  void OnEnable() override;

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
};

}  // namespace engine
