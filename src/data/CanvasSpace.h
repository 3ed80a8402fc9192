#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

// The common canvas as the layers below the screens see it: its size, its
// scaler and its canvas, screen and world conversions. The common canvas
// installs its own functions; without them sizes are zero, the scaler is none
// and conversions give the origin.
class CanvasSpace {
 public:
  struct Functions {
    engine::Vector2 (*rectSize)() = nullptr;
    engine::CanvasScaler* (*canvasScaler)() = nullptr;
    engine::Vector2 (*getStandardCanvasPos)(const engine::RectTransform* rect) = nullptr;
    engine::Vector3 (*getScreenPosByCanvasPos)(engine::Vector2 canvasPos) = nullptr;
    engine::Vector3 (*canvasToWorldPos)(engine::Vector2 canvasPos) = nullptr;
    engine::Vector2 (*size)() = nullptr;
    engine::Vector2 (*getCanvasPosByScreenPos)(engine::Vector3 screenPos) = nullptr;
    engine::Vector2 (*worldToCanvasPos)(engine::Vector3 worldPos) = nullptr;
  };

  CanvasSpace() = delete;

  static void Install(const Functions& functions);

  static engine::Vector2 RectSize();
  static engine::CanvasScaler* CanvasScaler();
  static engine::Vector2 GetStandardCanvasPos(const engine::RectTransform* rect);
  static engine::Vector3 GetScreenPosByCanvasPos(engine::Vector2 canvasPos);
  static engine::Vector3 CanvasToWorldPos(engine::Vector2 canvasPos);
  // The canvas's size delta in canvas units: the HUD's visible area spans
  // half of it each way from the centre.
  static engine::Vector2 Size();
  static engine::Vector2 GetCanvasPosByScreenPos(const engine::Vector3& screenPos);
  // Through the scene's main camera; the origin while there is none.
  static engine::Vector2 WorldToCanvasPos(const engine::Vector3& worldPos);
};
