/*
 * Turns an angle into a direction, measures how far along it each vertex lies and multiplies the
 * vertex colour by the matching mix of two colours.
 */
#include "ui/toolkit/UIGradient.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/GradientMath.h"

void UIGradient::ModifyMesh(engine::VertexHelper& vertices) {
  if (!Enabled()) return;
  const engine::Graphic* graphic = GetGraphic();
  const engine::RectTransform* rect = graphic != nullptr ? graphic->GetRectTransform() : nullptr;
  if (rect == nullptr) return;
  const engine::Rect area = rect->GetRect();
  // A collapsed rectangle has no place for its vertices: they keep their colours.
  if (!GradientMath::HasArea(area)) return;

  engine::Vector2 direction = GradientMath::DirectionFromAngle(m_angle);
  if (!m_ignoreRatio) direction = GradientMath::CorrectForAspect(area, direction);
  const GradientMath::GradientTransform transform = GradientMath::MakeTransform(area, direction);
  engine::UIVertex vertex;
  for (int i = 0, count = vertices.CurrentVertCount(); i < count; ++i) {
    vertices.PopulateUIVertex(vertex, i);
    // Clamped because a mesh may reach beyond the rectangle, where LerpUnclamped would run past
    // both end colours. 0 gives m_color2, 1 gives m_color1, and 0.25 is three parts m_color2 to
    // one part m_color1.
    const float t = engine::Mathf::Clamp01(
        GradientMath::GradientTransform::TransformPoint(transform, vertex.position.ToVector2()).y);
    vertex.color = GradientMath::Multiply(vertex.color, engine::Color::LerpUnclamped(m_color2, m_color1, t));
    vertices.SetUIVertex(vertex, i);
  }
}
