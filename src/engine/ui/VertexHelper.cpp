/*
 * Collects vertices and triangle indices for a mesh. The methods that add triangles check their
 * indices or derive them from vertices just appended, and vertices leave only through Clear
 * together with the indices, so each stored index names an existing vertex. GetUIVertexStream
 * relies on that, and AddUIVertexTriangleStream takes its output back in.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::Reserve(int vertexCount, int indexCount) {
  // A negative count cast to size_t would become a huge request, so counts of zero or less are
  // skipped.
  if (vertexCount > 0) vertices_.reserve(static_cast<std::size_t>(vertexCount));
  if (indexCount > 0) indices_.reserve(static_cast<std::size_t>(indexCount));
}

void VertexHelper::ShrinkToFit() {
  vertices_.shrink_to_fit();
  indices_.shrink_to_fit();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
  if (i < 0 || i >= CurrentVertCount()) {
    Log::Error("VertexHelper: no vertex " + std::to_string(i) + " of " +
               std::to_string(CurrentVertCount()));
    return;
  }
  vertex = vertices_[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
  if (i < 0 || i >= CurrentVertCount()) {
    Log::Error("VertexHelper: no vertex " + std::to_string(i) + " of " +
               std::to_string(CurrentVertCount()));
    return;
  }
  vertices_[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
  // Normal, tangent and uv1 keep the defaults of UIVertex.
  UIVertex vertex;
  vertex.position = position;
  vertex.color = color;
  vertex.uv0 = uv0;
  vertices_.push_back(vertex);
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0, Vector2 uv1,
                           const Vector3& normal, const Vector4& tangent) {
  UIVertex vertex;
  vertex.position = position;
  vertex.color = color;
  vertex.uv0 = uv0;
  vertex.uv1 = uv1;
  vertex.normal = normal;
  vertex.tangent = tangent;
  vertices_.push_back(vertex);
}

void VertexHelper::AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
  const int count = CurrentVertCount();
  const auto bad = [count](int i) { return i < 0 || i >= count; };
  if (bad(index0) || bad(index1) || bad(index2)) {
    Log::Error("VertexHelper: triangle names a missing vertex");
    return;
  }
  indices_.push_back(index0);
  indices_.push_back(index1);
  indices_.push_back(index2);
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
  // Taken before the corners are appended: with 8 vertices present the triangles are 8-9-10 and
  // 10-11-8.
  const int start = CurrentVertCount();
  for (const UIVertex& vertex : quad) vertices_.push_back(vertex);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices,
                                     std::span<const int> indices) {
  const int start = CurrentVertCount();
  // The vertices go in even if some triangles are dropped below.
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const int count = static_cast<int>(vertices.size());
  // One or two indices left over at the end form no triangle and are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i];
    const int b = indices[i + 1];
    const int c = indices[i + 2];
    // Checked against the incoming vertices, not the whole list, so a triangle can't reach
    // vertices added earlier.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      Log::Error("VertexHelper: triangle names a missing vertex");
      continue;
    }
    // Shifts to positions in the whole list: with 4 vertices already present, 0-1-2 is stored as
    // 4-5-6.
    indices_.push_back(start + a);
    indices_.push_back(start + b);
    indices_.push_back(start + c);
  }
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  // Rounds down, so 7 vertices give two triangles and the last vertex is dropped. Corners are not
  // shared between triangles.
  const std::size_t triangles = stream.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    const int start = CurrentVertCount();
    for (std::size_t k = 0; k < 3; ++k) vertices_.push_back(stream[t * 3 + k]);
    indices_.push_back(start);
    indices_.push_back(start + 1);
    indices_.push_back(start + 2);
  }
}

void VertexHelper::ReplaceIndices(std::span<const int> indices) {
  // The span must not view this helper's own Indices(), which is emptied before the span is read.
  indices_.clear();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    AddTriangle(indices[i], indices[i + 1], indices[i + 2]);
  }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  // A vertex shared by two triangles is copied for each, so a quad's four vertices come out as
  // six.
  for (int index : indices_) stream.push_back(vertices_[static_cast<std::size_t>(index)]);
}

}  // namespace engine
