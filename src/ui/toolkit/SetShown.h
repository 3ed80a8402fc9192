#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Shows or hides the object of an optional part of a screen; a part the
// layout leaves out is skipped.
inline void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

template <class C>
void SetShown(C* component, bool shown) {
  if (component != nullptr) component->GetGameObject()->SetActive(shown);
}

template <class C>
void SetShown(const engine::Ref<C>& reference, bool shown) {
  SetShown(reference.Get(), shown);
}
