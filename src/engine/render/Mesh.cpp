#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  const auto count = static_cast<std::int32_t>(vertices_.size());
  const bool outOfRange = std::any_of(triangles_.begin(), triangles_.end(),
                                      [count](std::int32_t index) { return index >= count; });
  if (outOfRange) {
    Log::Warning("Mesh '" + name_ + "': triangles referencing missing vertices were cleared");
    triangles_.clear();
  }
  ++version_;
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
  normals_.assign(normals.begin(), normals.end());
  ++version_;
}

void Mesh::SetUv(const std::vector<Vector2>& uv) {
  uv_.assign(uv.begin(), uv.end());
  ++version_;
}

void Mesh::SetColors32(const std::vector<Color32>& colors) {
  colors_.assign(colors.begin(), colors.end());
  ++version_;
}

void Mesh::SetTriangles(const std::vector<std::int32_t>& triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Warning("Mesh '" + name_ + "': the triangle list length " +
                 std::to_string(triangles.size()) + " is not a multiple of 3");
    return;
  }
  const auto count = static_cast<std::int32_t>(vertices_.size());
  for (std::int32_t index : triangles) {
    if (index < 0 || index >= count) {
      Log::Warning("Mesh '" + name_ + "': triangle index " + std::to_string(index) +
                   " is outside the " + std::to_string(count) + " vertices");
      return;
    }
  }
  triangles_.assign(triangles.begin(), triangles.end());
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 min = vertices_.front();
  Vector3 max = vertices_.front();
  for (const Vector3& v : vertices_) {
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
  }
  bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
  // assign() keeps the storage when the count is unchanged, so the per-frame
  // wave update does not allocate.
  normals_.assign(vertices_.size(), Vector3::Zero());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = static_cast<std::size_t>(triangles_[i]);
    const auto b = static_cast<std::size_t>(triangles_[i + 1]);
    const auto c = static_cast<std::size_t>(triangles_[i + 2]);
    // Clockwise winding in a left-handed space: this cross product faces the viewer.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& n : normals_) n = n.Normalized();
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
