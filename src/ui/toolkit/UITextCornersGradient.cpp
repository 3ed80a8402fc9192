/*
 * Multiplies each vertex colour by a blend of four corner colours, chosen by the vertex's index
 * within its quad.
 */
#include "ui/toolkit/UITextCornersGradient.h"

#include <cstddef>

#include "ui/toolkit/GradientMath.h"

void UITextCornersGradient::ModifyMesh(engine::VertexHelper& vertices) {
  if (!Enabled()) return;
  engine::UIVertex vertex;
  for (int i = 0, count = vertices.CurrentVertCount(); i < count; ++i) {
    vertices.PopulateUIVertex(vertex, i);
    // Vertices come four per character, so index 5 takes corner 1 of the second one.
    const engine::Vector2 place = GradientMath::QuadCorners[static_cast<std::size_t>(i % 4)];
    vertex.color = GradientMath::Multiply(
        vertex.color,
        GradientMath::BlendCorners(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor, place));
    vertices.SetUIVertex(vertex, i);
  }
}
