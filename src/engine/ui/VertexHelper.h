#pragma once

#include <span>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

// The vertex list of a UI graphic while its mesh is being built: the graphic
// fills it, mesh effects then read and change it vertex by vertex, and the
// canvas draws what is left. Triangles index into the vertices.
class VertexHelper {
 public:
  VertexHelper() = default;

  // Empties the list but keeps its storage, so rebuilding allocates nothing.
  void Clear();
  // Reserves room for the given numbers of vertices and triangle indices.
  void Reserve(int vertexCount, int indexCount);
  // Gives back the room beyond what the mesh holds now.
  void ShrinkToFit();

  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

  // Copies vertex i into vertex; an index out of range is logged and leaves vertex as it was.
  void PopulateUIVertex(UIVertex& vertex, int i) const;
  // Overwrites vertex i; an index out of range is logged and ignored.
  void SetUIVertex(const UIVertex& vertex, int i);

  void AddVert(const Vector3& position, Color32 color, Vector2 uv0);
  void AddVert(const Vector3& position, Color32 color, Vector2 uv0, Vector2 uv1,
               const Vector3& normal, const Vector4& tangent);
  void AddVert(const UIVertex& vertex);
  // Indices refer to vertices already added; a triangle naming a missing vertex is logged and dropped.
  void AddTriangle(int index0, int index1, int index2);
  // Four corners in order (for text: top-left, top-right, bottom-right,
  // bottom-left) and the two triangles 0-1-2 and 2-3-0 that split the quad.
  void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
  // Vertices and the triangle indices among them (indices count from the first of these vertices).
  void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
  // Three vertices per triangle, as GetUIVertexStream gives them.
  void AddUIVertexTriangleStream(std::span<const UIVertex> stream);

  // Replaces the triangle list (three indices per triangle, drawn in order);
  // triangles naming a missing vertex are logged and dropped.
  void ReplaceIndices(std::span<const int> indices);

  // Fills stream with the triangle stream: one vertex per corner of each
  // triangle, in drawing order (six per quad). Reuses stream's storage.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
