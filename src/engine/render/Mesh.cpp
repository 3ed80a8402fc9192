/*
 * Stores vertex attributes in parallel arrays and all triangles in one index list, which
 * subMeshEnds_ cuts into consecutive sub-meshes. Vertices must be set before triangles, because
 * indices are checked against the current vertex count. Geometry edits raise version_, while
 * bounds and normals change only when set, recalculated or cleared.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  const auto count = static_cast<std::int32_t>(vertices_.size());
  // One index too high empties the whole list: shrinking to 3 vertices while a triangle uses index
  // 3 drops every triangle. The sub-meshes remain, each with an empty range.
  const bool outOfRange = std::any_of(triangles_.begin(), triangles_.end(),
                                      [count](std::int32_t index) { return index >= count; });
  if (outOfRange) {
    Log::Warning("Mesh '" + name_ + "': triangles referencing missing vertices were cleared");
    triangles_.clear();
    std::fill(subMeshEnds_.begin(), subMeshEnds_.end(), 0);
  }
  ++version_;
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
  normals_.assign(normals.begin(), normals.end());
  ++version_;
}

// The version rises when the span is handed out, not when it is written, so take a new span for
// each round of edits. Resizing the vertices invalidates it.
std::span<Vector3> Mesh::EditVertices() {
  ++version_;
  return vertices_;
}

std::span<Vector3> Mesh::EditNormals() {
  ++version_;
  return normals_;
}

void Mesh::SetUv(const std::vector<Vector2>& uv) {
  uv_.assign(uv.begin(), uv.end());
  ++version_;
}

void Mesh::SetColors32(const std::vector<Color32>& colors) {
  colors_.assign(colors.begin(), colors.end());
  ++version_;
}

// Checks the whole list before the caller changes anything, so a refused list leaves the mesh as
// it was.
bool Mesh::ValidTriangles(const std::vector<std::int32_t>& triangles) const {
  if (triangles.size() % 3 != 0) {
    Log::Warning("Mesh '" + name_ + "': the triangle list length " +
                 std::to_string(triangles.size()) + " is not a multiple of 3");
    return false;
  }
  const auto count = static_cast<std::int32_t>(vertices_.size());
  for (std::int32_t index : triangles) {
    if (index < 0 || index >= count) {
      Log::Warning("Mesh '" + name_ + "': triangle index " + std::to_string(index) +
                   " is outside the " + std::to_string(count) + " vertices");
      return false;
    }
  }
  return true;
}

bool Mesh::ValidSubMesh(int subMesh, const char* action) const {
  if (subMesh >= 0 && subMesh < SubMeshCount()) return true;
  Log::Warning("Mesh '" + name_ + "': cannot " + action + " sub-mesh " + std::to_string(subMesh) + " of " +
               std::to_string(SubMeshCount()));
  return false;
}

namespace {

// Gives each triangle corner its own copy of the attribute value its index selects. An attribute
// whose length differs from the vertex count cannot be indexed reliably and is dropped.
template <class T>
void Expand(std::vector<T>& attribute, const std::vector<std::int32_t>& triangles, std::size_t vertexCount,
            const std::string& meshName, const char* what) {
  if (attribute.empty()) return;
  if (attribute.size() != vertexCount) {
    Log::Warning("Mesh '" + meshName + "': " + what + " of " + std::to_string(attribute.size()) + " for " +
                 std::to_string(vertexCount) + " vertices were dropped when flattening");
    attribute.clear();
    return;
  }
  std::vector<T> expanded(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) expanded[i] = attribute[static_cast<std::size_t>(triangles[i])];
  attribute = std::move(expanded);
}

}  // namespace

// Ends vertex sharing: indices 0 1 2 2 1 3 over 4 vertices become 0 to 5 over 6 vertices. The
// attributes are expanded first because they need the old indices, which the loop overwrites. The
// index count is unchanged, so sub-mesh ranges still hold.
void Mesh::Flatten() {
  const std::size_t vertexCount = vertices_.size();
  Expand(normals_, triangles_, vertexCount, name_, "normals");
  Expand(uv_, triangles_, vertexCount, name_, "uv");
  Expand(colors_, triangles_, vertexCount, name_, "colours");
  std::vector<Vector3> expanded(triangles_.size());
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    expanded[i] = vertices_[static_cast<std::size_t>(triangles_[i])];
    triangles_[i] = static_cast<std::int32_t>(i);
  }
  vertices_ = std::move(expanded);
  ++version_;
}

void Mesh::SetTriangles(const std::vector<std::int32_t>& triangles) {
  if (!ValidTriangles(triangles)) return;
  triangles_.assign(triangles.begin(), triangles.end());
  // With no ends stored, the whole list is a single sub-mesh.
  subMeshEnds_.clear();
  ++version_;
}

// Expects a valid sub-mesh number. The last sub-mesh has no stored end and runs to the end of the
// list: ends 6, 9 with 15 indices give start and count 0, 6 then 6, 3 then 9, 6.
Mesh::SubMesh Mesh::Range(int subMesh) const {
  const auto at = static_cast<std::size_t>(subMesh);
  const int start = subMesh == 0 ? 0 : subMeshEnds_[at - 1];
  const int end = at == subMeshEnds_.size() ? static_cast<int>(triangles_.size()) : subMeshEnds_[at];
  return {start, end - start};
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 1) {
    Log::Warning("Mesh '" + name_ + "': a sub-mesh count of " + std::to_string(count) +
                 " was refused; a mesh has at least one");
    return;
  }
  // Sub-meshes lie in order, so those dropped are the end of the list and
  // those added start empty at its end.
  if (count < SubMeshCount()) triangles_.resize(static_cast<std::size_t>(Range(count).indexStart));
  subMeshEnds_.resize(static_cast<std::size_t>(count - 1), static_cast<int>(triangles_.size()));
  ++version_;
}

// Replaces one range and moves the later ones. With ends 6, 9, giving sub-mesh 1 six indices
// overwrites three, inserts three and makes the ends 6, 12.
void Mesh::SetTriangles(const std::vector<std::int32_t>& triangles, int subMesh) {
  if (!ValidSubMesh(subMesh, "set the triangles of") || !ValidTriangles(triangles)) return;
  const SubMesh range = Range(subMesh);
  const auto start = triangles_.begin() + range.indexStart;
  const auto oldCount = static_cast<std::size_t>(range.indexCount);
  const auto shared = std::min(oldCount, triangles.size());
  std::copy_n(triangles.begin(), shared, start);
  if (triangles.size() > oldCount) {
    triangles_.insert(start + static_cast<std::ptrdiff_t>(shared),
                      triangles.begin() + static_cast<std::ptrdiff_t>(shared), triangles.end());
  } else if (triangles.size() < oldCount) {
    triangles_.erase(start + static_cast<std::ptrdiff_t>(shared), start + static_cast<std::ptrdiff_t>(oldCount));
  }
  const int shift = static_cast<int>(triangles.size()) - range.indexCount;
  // Starts at this sub-mesh's own end; for the last sub-mesh there is none, so nothing shifts.
  for (std::size_t i = static_cast<std::size_t>(subMesh); i < subMeshEnds_.size(); ++i) subMeshEnds_[i] += shift;
  ++version_;
}

// The span views the mesh's own list and must not be kept across a change to the triangles.
std::span<const std::int32_t> Mesh::GetTriangles(int subMesh) const {
  if (!ValidSubMesh(subMesh, "read")) return {};
  const SubMesh range = Range(subMesh);
  return std::span<const std::int32_t>(triangles_).subspan(static_cast<std::size_t>(range.indexStart),
                                                           static_cast<std::size_t>(range.indexCount));
}

Mesh::SubMesh Mesh::GetSubMesh(int subMesh) const {
  if (!ValidSubMesh(subMesh, "read")) return {};
  return Range(subMesh);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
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
    // The face vector is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in a shared vertex's normal. After Flatten no corner is shared, which
    // gives flat faces.
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& n : normals_) n = n.Normalized();
  ++version_;
}

// Dropping the ends also returns the mesh to one sub-mesh; its name is kept.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  subMeshEnds_.clear();
  bounds_ = Bounds();
  ++version_;
}

}  // namespace engine
