#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// The arithmetic of the gradient mesh effects: where a vertex stands in a
// gradient, the four-corner blend, directions from angles, and the colour
// multiply into vertex bytes.
class GradientMath {
 public:
  GradientMath() = delete;

  // An affine map from a graphic's local coordinates to gradient coordinates.
  struct GradientTransform {
    float xx = 1.0f;
    float xy = 0.0f;
    float xOffset = 0.0f;
    float yx = 0.0f;
    float yy = 1.0f;
    float yOffset = 0.0f;

    static engine::Vector2 TransformPoint(const GradientTransform& transform, engine::Vector2 point);
  };

  // The gradient places of a text character's four vertices: top-left,
  // top-right, bottom-right, bottom-left.
  static constexpr std::array<engine::Vector2, 4> QuadCorners{
      engine::Vector2{0.0f, 1.0f}, engine::Vector2{1.0f, 1.0f}, engine::Vector2{1.0f, 0.0f},
      engine::Vector2{0.0f, 0.0f}};

  // Maps the rectangle's points to their normalised place turned about its
  // centre by the unit direction; (1, 0) gives (0, 0) at the bottom-left and
  // (1, 1) at the top-right. The rectangle must have a width and a height.
  static GradientTransform MakeTransform(const engine::Rect& rect, engine::Vector2 direction);
  // The bilinear blend at position, extrapolated outside 0..1.
  static engine::Color BlendCorners(const engine::Color& bottomLeft, const engine::Color& bottomRight,
                                    const engine::Color& topLeft, const engine::Color& topRight,
                                    engine::Vector2 position);
  static engine::Vector2 DirectionFromAngle(float degrees);
  // The direction stretched by the rectangle's height over its width, made
  // unit length; a rectangle without width keeps the direction.
  static engine::Vector2 CorrectForAspect(const engine::Rect& rect, engine::Vector2 direction);
  // The vertex colour times the gradient colour, back in bytes (clamped,
  // rounded half to even).
  static engine::Color32 Multiply(engine::Color32 vertexColor, const engine::Color& gradient);
  // A rectangle the transform can map: a zero side would divide by zero.
  static bool HasArea(const engine::Rect& rect) { return rect.width != 0.0f && rect.height != 0.0f; }
};
