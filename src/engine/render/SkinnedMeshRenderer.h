#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// Draws a creature's deforming mesh with its materials; the models of the
// characters carry one or more of these.
class SkinnedMeshRenderer : public ComponentClone<SkinnedMeshRenderer, Renderer> {
 public:
  const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // The box, in this object's space, that holds every pose; the mesh's own
  // bounds until one is set.
  Bounds LocalBounds() const;
  void SetLocalBounds(const Bounds& bounds);

  Bounds GetBounds() const override;

 protected:
  bool GetLocalBounds(Bounds& local) const override {
    local = LocalBounds();
    return true;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  Bounds localBounds_;
  bool hasLocalBounds_ = false;
};

}  // namespace engine
