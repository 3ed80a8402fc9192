#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The scene data of a MeshFilter, copied whole with it.
struct MeshFilterSettings {
  std::shared_ptr<Mesh> mesh_;
};

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public ComponentClone<MeshFilter, Component>, protected MeshFilterSettings {
 public:
  MeshFilter() = default;
  // A copy shares the source's mesh; it makes its own copy on first ask.
  MeshFilter(const MeshFilter& other);

  // The mesh asset, possibly shared with other objects.
  const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This object's own copy of the mesh, made on first ask; null without a mesh.
  Mesh* GetMesh();
  // Takes the mesh as this object's own: it is not copied again.
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  bool owned_ = false;
};

}  // namespace engine
