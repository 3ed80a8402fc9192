/*
 * Turns the display size into the scale factor of the canvas on the same object. Handle computes
 * and hands over the factor, while enabling goes through the canvas's own placement so that its
 * rectangles follow at once.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr float kSmallestReference = 0.00001f;

}  // namespace

void CanvasScaler::SetScaleFactor(float factor) {
  // NaN fails the comparison too and ends up as 0.01.
  scaleFactor_ = factor > 0.01f ? factor : 0.01f;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  // Keeps the divisions in ScaleFactorFor away from zero.
  referenceResolution_ = {std::max(resolution.x, kSmallestReference),
                          std::max(resolution.y, kSmallestReference)};
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  if (screenWidth <= 0.0f || screenHeight <= 0.0f) return 1.0f;
  const float byWidth = screenWidth / referenceResolution_.x;
  const float byHeight = screenHeight / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      // The smaller factor keeps the canvas at least as large as the reference on both axes: 1600
      // x 900 over 800 x 600 gives 2 and 1.5, so 1.5.
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Exactly one side matched needs no logarithms (and so no rounding).
  if (match_ == 0.0f) return byWidth;
  if (match_ == 1.0f) return byHeight;
  const float logWidth = std::log2(byWidth);
  const float logHeight = std::log2(byHeight);
  // Factors 2 and 0.5 at match 0.5 blend to 1, where a linear mix would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::OnEnable() {
  if (Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
    canvas->ApplyScreenPlacement();
  }
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetComponent<Canvas>();
  // Nested and world-space canvases keep the factor they have.
  if (canvas == nullptr || !canvas->IsRootCanvas() || !canvas->IsScreenSpace()) return;
  DisplayService& display = Platform::Display();
  canvas->SetScaleFactor(ScaleFactorFor(static_cast<float>(display.Width()),
                                        static_cast<float>(display.Height())));
}

}  // namespace engine
