/*
 * Adds a shifted, recoloured copy of a graphic's mesh and reorders the triangles so that the copy
 * is drawn first. AddCopies takes the vertex count before anything is appended, AppendCopy adds
 * vertices only, and DrawCopiesBehind then builds the indices that use them.
 */
#include "engine/ui/Shadow.h"

#include <vector>

namespace engine {

void Shadow::SetEffectColor(const Color& color) {
  effectColor_ = color;
  MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
  effectDistance_ = {Mathf::Clamp(distance.x, -kMaxEffectDistance, kMaxEffectDistance),
                     Mathf::Clamp(distance.y, -kMaxEffectDistance, kMaxEffectDistance)};
  MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool useGraphicAlpha) {
  useGraphicAlpha_ = useGraphicAlpha;
  MarkGraphicDirty();
}

int Shadow::AppendCopy(VertexHelper& vertices, int count, Vector2 offset) const {
  const int first = vertices.CurrentVertCount();
  const Color32 color(effectColor_);
  UIVertex vertex;
  for (int i = 0; i < count; ++i) {
    vertices.PopulateUIVertex(vertex, i);
    vertex.position.x += offset.x;
    vertex.position.y += offset.y;
    const std::uint8_t alpha = vertex.color.a;
    vertex.color = color;
    if (useGraphicAlpha_) {
      // Integer product of two 0 to 255 alphas: 128 over an opaque vertex stays 128, and over a
      // vertex of alpha 128 gives 128 * 128 / 255 = 64.
      vertex.color.a = static_cast<std::uint8_t>((static_cast<int>(color.a) * alpha) / 255);
    }
    vertices.AddVert(vertex);
  }
  return first;
}

void Shadow::DrawCopiesBehind(VertexHelper& vertices, int count, int copies) {
  // Mesh rebuilds run one at a time on the main thread: one buffer serves them all.
  static std::vector<int> indices;
  indices.clear();
  const std::vector<int>& original = vertices.Indices();
  for (int copy = 1; copy <= copies; ++copy) {
    // Copy n starts n * count vertices in: with 4 vertices, index 2 becomes 6 in the first copy.
    for (int index : original) indices.push_back(index + copy * count);
  }
  indices.insert(indices.end(), original.begin(), original.end());
  vertices.ReplaceIndices(indices);
}

void Shadow::ModifyMesh(VertexHelper& vertices) {
  if (IsActiveAndEnabled()) AddCopies(vertices);
}

// Unlike ModifyMesh, this adds the copy even when the component is inactive or disabled.
void Shadow::ModifyMeshForRoom(VertexHelper& vertices) { AddCopies(vertices); }

void Shadow::AddCopies(VertexHelper& vertices) {
  const int count = vertices.CurrentVertCount();
  if (count == 0) return;
  AppendCopy(vertices, count, effectDistance_);
  DrawCopiesBehind(vertices, count, 1);
}

}  // namespace engine
