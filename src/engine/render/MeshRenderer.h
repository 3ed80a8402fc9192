#pragma once

#include <cstdint>

#include "engine/core/NotCopied.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer : public ComponentClone<MeshRenderer, Renderer> {
 public:
  // The mesh's bounds under the object's transform; a point at the object's
  // position without a mesh.
  Bounds GetBounds() const override;

 protected:
  bool GetLocalBounds(Bounds& local) const override;

 private:
  // The culling pass asks every frame: the filter is looked up again only
  // when the object's components change.
  const MeshFilter* Filter() const;

  struct FilterLookup {
    const MeshFilter* filter = nullptr;
    std::uint32_t componentsVersion = 0;
    bool done = false;
  };
  mutable NotCopied<FilterLookup> filterLookup_;
};

}  // namespace engine
