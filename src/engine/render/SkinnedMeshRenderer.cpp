/*
 * Gives the world box of a skinned mesh from its set local box, else the mesh's bounds, else a
 * default box.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::LocalBounds() const {
  if (hasLocalBounds_) return localBounds_;
  return mesh_ ? mesh_->GetBounds() : Bounds();
}

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& bounds) {
  localBounds_ = bounds;
  hasLocalBounds_ = true;
}

Bounds SkinnedMeshRenderer::GetBounds() const { return LocalToWorldBounds(LocalBounds()); }

}  // namespace engine
