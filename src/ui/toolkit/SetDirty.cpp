/*
 * Marks the graphic's vertices dirty on each update; while no graphic is set it does nothing
 * except log the error a single time.
 */
#include "ui/toolkit/SetDirty.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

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

