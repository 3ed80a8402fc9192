/*
 * Tracks whether the held mesh is private: the first GetMesh after SetSharedMesh clones the mesh
 * and swaps the clone in, so edits through the returned pointer leave the shared asset alone.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : ComponentClone<MeshFilter, Component>(other), MeshFilterSettings(other) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = false;
}

Mesh* MeshFilter::GetMesh() {
  if (!mesh_) return nullptr;
  if (!owned_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->SetName(mesh_->Name() + " Instance");
    mesh_ = std::move(copy);
    owned_ = true;
  }
  return mesh_.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = mesh_ != nullptr;
}

}  // namespace engine
