#pragma once

#include "engine/ui/RectTransform.h"

// Sets one edge, or the height, of a UI element's rectangle and leaves every
// other coordinate as it was. An edge value is always an inward inset.
class RectTransformExtensions {
 public:
  RectTransformExtensions() = delete;

  // x of the lower-left offset.
  static engine::RectTransform* SetLeft(engine::RectTransform* rect, float value);
  // x of the upper-right offset becomes -value.
  static engine::RectTransform* SetRight(engine::RectTransform* rect, float value);
  // y of the lower-left offset.
  static engine::RectTransform* SetBottom(engine::RectTransform* rect, float value);
  // y of the upper-right offset becomes -value.
  static engine::RectTransform* SetTop(engine::RectTransform* rect, float value);
  // The height of the size; the width stays.
  static void SetHeight(engine::RectTransform* rect, float value);
  // The screen-class values of the resolution components, where zero keeps
  // what the scene gave: each axis of the anchored position and of the size,
  // then each edge (horizontal: left, right; vertical: top, bottom).
  static void ApplyNonZero(engine::RectTransform* rect, engine::Vector2 pos, engine::Vector2 size,
                           engine::Vector2 offsetHorizontal, engine::Vector2 offsetVertical);
};
