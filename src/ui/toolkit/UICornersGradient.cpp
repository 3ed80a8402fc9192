/*
 * Multiplies each vertex colour of a graphic's mesh by a blend of four corner colours, picked by
 * where the vertex lies in the rectangle, and does nothing when disabled or without a rectangle.
 */
#include "ui/toolkit/UICornersGradient.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/GradientMath.h"

void UICornersGradient::ModifyMesh(engine::VertexHelper& vertices) {
  if (!Enabled()) return;
  const engine::Graphic* graphic = GetGraphic();
  const engine::RectTransform* rect = graphic != nullptr ? graphic->GetRectTransform() : nullptr;
  if (rect == nullptr) return;
  const engine::Rect area = rect->GetRect();
  // A collapsed rectangle has no place for its vertices: they keep their colours.
  if (!GradientMath::HasArea(area)) return;

  const GradientMath::GradientTransform transform = GradientMath::MakeTransform(area, {1.0f, 0.0f});
  engine::UIVertex vertex;
  for (int i = 0, count = vertices.CurrentVertCount(); i < count; ++i) {
    vertices.PopulateUIVertex(vertex, i);
    const engine::Vector2 place =
        GradientMath::GradientTransform::TransformPoint(transform, vertex.position.ToVector2());
    // The corners go in as bottom-left, bottom-right, top-left, top-right, unlike the field order
    // in the header; four equal types let a swap compile unnoticed.
    vertex.color = GradientMath::Multiply(
        vertex.color,
        GradientMath::BlendCorners(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor, place));
    vertices.SetUIVertex(vertex, i);
  }
}
