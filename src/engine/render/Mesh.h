#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle geometry that game code may rewrite every frame (water waves):
// vertex attributes, 32-bit indices split into sub-meshes (one per material
// of the renderer drawing it) and the bounds culling reads. Shared as an
// asset through std::shared_ptr; front faces wind clockwise, as seen in our
// left-handed space.
class Mesh {
 public:
  // Where one sub-mesh's indices lie in the list of every triangle.
  struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
  };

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
  // Positions and normals rewritten in place, for a mesh that moves every
  // frame: the lengths stay, so the triangles stay valid and nothing is
  // copied. Counts as a change (the back end uploads again).
  std::span<Vector3> EditVertices();
  std::span<Vector3> EditNormals();
  const std::vector<Vector2>& Uv() const { return uv_; }
  void SetUv(const std::vector<Vector2>& uv);
  const std::vector<Color32>& Colors32() const { return colors_; }
  void SetColors32(const std::vector<Color32>& colors);
  // Every sub-mesh's triangles, one after the other in sub-mesh order.
  const std::vector<std::int32_t>& Triangles() const { return triangles_; }
  // Makes the list the mesh's one sub-mesh. Refused with a log line when the
  // count is not a multiple of three or an index is outside the vertex list;
  // the old triangles stay.
  void SetTriangles(const std::vector<std::int32_t>& triangles);

  // A mesh has at least one sub-mesh. Sub-meshes added are empty; those
  // taken away take their triangles with them. Below one is refused.
  int SubMeshCount() const { return static_cast<int>(subMeshEnds_.size()) + 1; }
  void SetSubMeshCount(int count);
  // Replaces one sub-mesh's triangles, refused as the whole list is, and for
  // a sub-mesh the mesh does not have.
  void SetTriangles(const std::vector<std::int32_t>& triangles, int subMesh);
  // A view into Triangles(), valid until the triangles change; empty (and
  // logged) for a sub-mesh the mesh does not have.
  std::span<const std::int32_t> GetTriangles(int subMesh) const;
  // The index range, {0, 0} (and logged) for a sub-mesh the mesh does not have.
  SubMesh GetSubMesh(int subMesh) const;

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

  // Gives every triangle corner a vertex of its own, so no two triangles
  // share one and recalculated normals are per face (a faceted look). Every
  // attribute the mesh has (normals, uv, colours) is expanded with the
  // positions; an attribute whose length does not match the vertices is
  // dropped with a log line rather than read out of range. Sub-meshes keep
  // their ranges; afterwards triangle index i reads vertex i.
  void Flatten();

  // Empties every list and leaves one empty sub-mesh.
  void Clear();

 private:
  bool ValidTriangles(const std::vector<std::int32_t>& triangles) const;
  bool ValidSubMesh(int subMesh, const char* action) const;
  SubMesh Range(int subMesh) const;

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color32> colors_;
  std::vector<std::int32_t> triangles_;
  // Where each sub-mesh but the last ends in triangles_; the last ends with
  // it. Empty for a mesh of one sub-mesh, so plain meshes cost nothing more.
  std::vector<int> subMeshEnds_;
  Bounds bounds_;
  bool dynamic_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace engine
