/*
 * Multiplies vertex colours by a two-colour gradient laid over a unit square, which stands for
 * each character whatever its real size. The transform depends only on the angle, so one serves
 * the whole mesh.
 */
#include "ui/toolkit/UITextGradient.h"

#include <cstddef>

#include "engine/math/Mathf.h"
#include "ui/toolkit/GradientMath.h"

void UITextGradient::ModifyMesh(engine::VertexHelper& vertices) {
  if (!Enabled()) return;
  const GradientMath::GradientTransform transform =
      GradientMath::MakeTransform(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), GradientMath::DirectionFromAngle(m_angle));
  engine::UIVertex vertex;
  for (int i = 0, count = vertices.CurrentVertCount(); i < count; ++i) {
    vertices.PopulateUIVertex(vertex, i);
    const engine::Vector2 corner = GradientMath::QuadCorners[static_cast<std::size_t>(i % 4)];
    const float t = engine::Mathf::Clamp01(GradientMath::GradientTransform::TransformPoint(transform, corner).y);
    // At t = 0 the tint is m_color2 and at 1 it is m_color1; the clamp above keeps t within that
    // range.
    vertex.color = GradientMath::Multiply(vertex.color, engine::Color::LerpUnclamped(m_color2, m_color1, t));
    vertices.SetUIVertex(vertex, i);
  }
}
