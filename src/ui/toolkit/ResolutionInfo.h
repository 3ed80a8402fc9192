#pragma once

#include "engine/math/Vector2.h"

// The layout of one UI element on one screen class. A value of exactly 0
// (per component) keeps what the scene set.
struct ResolutionInfo {
  // Anchored position.
  engine::Vector2 Pos;
  // Uniform local scale.
  float Scale = 0.0f;
  // Size (width, height).
  engine::Vector2 Size;
  // Insets of the left (x) and right (y) edges.
  engine::Vector2 OffsetHorizontal;
  // Insets of the top (x) and bottom (y) edges.
  engine::Vector2 OffsetVertical;
};
