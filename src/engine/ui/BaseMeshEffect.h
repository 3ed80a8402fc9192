#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// A component beside a graphic that changes the graphic's mesh: at every
// rebuild the graphic fills its vertex list and then calls ModifyMesh on each
// enabled effect of its object, in component order. Enabling, disabling or
// destroying an effect marks the graphic for a rebuild (an effect that
// overrides OnEnable or OnDisable calls these too); an effect whose settings
// change calls MarkGraphicDirty.
class BaseMeshEffect : public Behaviour {
 public:
  virtual void ModifyMesh(VertexHelper& vertices) = 0;
  // What the effect would add to the mesh were its object active: a build
  // that only makes room in the buffers (Graphic::BuildForRoom) asks for it.
  // By default the same as ModifyMesh; effects that only recolour add nothing.
  virtual void ModifyMeshForRoom(VertexHelper& vertices) { ModifyMesh(vertices); }

  // The graphic on the same object, or null.
  Graphic* GetGraphic() const;
  // Asks the graphic for a rebuild (after a setting changed).
  void MarkGraphicDirty() const;

  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }
};

}  // namespace engine
