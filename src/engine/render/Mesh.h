#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle geometry that game code may rewrite every frame (water waves):
// vertex attributes, 32-bit indices and the bounds culling reads. Shared as an
// asset through std::shared_ptr; front faces wind clockwise, as seen in our
// left-handed space.
class Mesh {
 public:
  Mesh() = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  // Assigning a list of the same length reuses the storage (no allocation).
  // Triangles that point past a shorter list are dropped with a log line.
  void SetVertices(const std::vector<Vector3>& vertices);
  const std::vector<Vector3>& Normals() const { return normals_; }
  void SetNormals(const std::vector<Vector3>& normals);
  const std::vector<Vector2>& Uv() const { return uv_; }
  void SetUv(const std::vector<Vector2>& uv);
  const std::vector<Color32>& Colors32() const { return colors_; }
  void SetColors32(const std::vector<Color32>& colors);
  const std::vector<std::int32_t>& Triangles() const { return triangles_; }
  // Refused with a log line when the count is not a multiple of three or an
  // index is outside the vertex list; the old triangles stay.
  void SetTriangles(const std::vector<std::int32_t>& triangles);

  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the normalised sum of the faces that use it.
  void RecalculateNormals();

  // A hint for the back end that the vertices change often.
  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }
  // Counts every change, so a back end knows when to upload again.
  std::uint64_t Version() const { return version_; }

  void Clear();

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<std::int32_t> triangles_;
  Bounds bounds_;
  bool dynamic_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace engine
