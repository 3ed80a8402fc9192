#pragma once

namespace engine {

// Where a text's block sits in its rectangle: the row names the vertical
// placement, the column the horizontal one.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// Whether text that is too wide wraps onto further lines or runs past the rectangle.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Whether lines below the rectangle are dropped or drawn past it.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

}  // namespace engine
