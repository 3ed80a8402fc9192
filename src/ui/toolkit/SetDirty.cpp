#include "ui/toolkit/SetDirty.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ReferenceMap.h"

void SetDirty::Update() {
  engine::Graphic* graphic = m_graphic.Get();
  if (graphic == nullptr) {
    if (!missingLogged_) {
      missingLogged_ = true;
      engine::Log::Error("SetDirty on '" + GetGameObject()->Name() + "' has no graphic");
    }
    return;
  }
  graphic->SetVerticesDirty();
}

void SetDirty::Reset() { m_graphic = GetComponent<engine::Graphic>(); }

void SetDirty::RemapReferences(engine::ReferenceMap& map) {
  engine::ComponentClone<SetDirty>::RemapReferences(map);
  map.Remap(m_graphic);
}
