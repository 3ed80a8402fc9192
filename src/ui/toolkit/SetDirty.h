#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Graphic.h"

// Makes a UI graphic rebuild its mesh every frame, so mesh effects that
// follow changing values are applied anew each frame.
class SetDirty : public engine::ComponentClone<SetDirty> {
 public:
  void Update() override;
  // Takes the graphic on the same object, as adding the component in a
  // scene tool does.
  void Reset();

  engine::ObjectRef<engine::Graphic> m_graphic;

 private:
  bool missingLogged_ = false;
};
