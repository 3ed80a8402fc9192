#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer : public ComponentClone<MeshRenderer, Renderer> {
 public:
  // The mesh's bounds under the object's transform; a point at the object's
  // position without a mesh.
  Bounds GetBounds() const override;
};

}  // namespace engine
