/*
 * Places vertices in a gradient and works out their colours. MakeTransform builds the map from a
 * rectangle and a unit direction, which can come from DirectionFromAngle and CorrectForAspect;
 * TransformPoint then applies it to each point. The resulting position can feed BlendCorners, and
 * Multiply tints the vertex with the colour.
 */
#include "ui/toolkit/GradientMath.h"

#include <cmath>

namespace {

// pi / 180 in single precision.
constexpr float kDegToRad = 0.017453292f;

}  // namespace

engine::Vector2 GradientMath::GradientTransform::TransformPoint(const GradientTransform& transform,
                                                                engine::Vector2 point) {
  // The xy term is subtracted, so MakeTransform stores it as plain s / height without a minus
  // sign.
  return {transform.xx * point.x - transform.xy * point.y + transform.xOffset,
          transform.yx * point.x + transform.yy * point.y + transform.yOffset};
}

GradientMath::GradientTransform GradientMath::MakeTransform(const engine::Rect& rect, engine::Vector2 direction) {
  const float c = direction.x;
  const float s = direction.y;
  // This is the rectangle's centre measured in widths and heights. The offsets below use it to
  // send the centre to (0.5, 0.5) for any direction. With x = -50, width 100 and direction (1, 0),
  // xOffset is 0.5, so -50 maps to 0 and 50 to 1.
  const float ax = rect.x / rect.width + 0.5f;
  const float ay = rect.y / rect.height + 0.5f;
  GradientTransform transform;
  transform.xx = c / rect.width;
  transform.xy = s / rect.height;
  transform.xOffset = -(ax * c - ay * s - 0.5f);
  transform.yx = s / rect.width;
  transform.yy = c / rect.height;
  transform.yOffset = -(ax * s + ay * c - 0.5f);
  return transform;
}

engine::Color GradientMath::BlendCorners(const engine::Color& bottomLeft, const engine::Color& bottomRight,
                                         const engine::Color& topLeft, const engine::Color& topRight,
                                         engine::Vector2 position) {
  const engine::Color bottom = engine::Color::LerpUnclamped(bottomLeft, bottomRight, position.x);
  const engine::Color top = engine::Color::LerpUnclamped(topLeft, topRight, position.x);
  return engine::Color::LerpUnclamped(bottom, top, position.y);
}

engine::Vector2 GradientMath::DirectionFromAngle(float degrees) {
  const float radians = degrees * kDegToRad;
  return {std::cos(radians), std::sin(radians)};
}

engine::Vector2 GradientMath::CorrectForAspect(const engine::Rect& rect, engine::Vector2 direction) {
  if (rect.width == 0.0f) return direction;
  // In a rectangle 200 wide and 100 high, (0.6, 0.8) becomes (0.3, 0.8) before it is normalised.
  return engine::Vector2(rect.height / rect.width * direction.x, direction.y).Normalized();
}

engine::Color32 GradientMath::Multiply(engine::Color32 vertexColor, const engine::Color& gradient) {
  return engine::Color32(vertexColor.ToColor() * gradient);
}
