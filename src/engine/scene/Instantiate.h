#pragma once

#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Transform;

// Copies of an object tree (a template or a live object): every object with its
// name, tag, layer and active flag, every component with its field values, and
// references inside the tree remapped to the copy. The copy's root is named
// after the original + "(Clone)" and takes the original's active flag, so the
// copy of an active original runs its creation and enable steps inside the
// call (unless a CreationBatch is open).
//
// Placement: with no parent the copy is a root of the active scene at the
// original's world position and rotation (its local scale); under a parent it
// keeps the original's local placement, or its world placement with
// worldPositionStays. A destroyed original or parent is logged and gives null.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// The same, but the copy's root starts inactive: nothing of it runs until it
// is activated.
GameObject* Instantiate(const GameObject& original, InactiveTag, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// At a world position and rotation.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
// Copies component's object tree and returns the copy of component itself.
Component* InstantiateComponent(const Component& component, Transform* parent, bool worldPositionStays,
                                bool inactive);
}  // namespace detail

// Copies the component's whole object and returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
  return dynamic_cast<T*>(detail::InstantiateComponent(component, parent, worldPositionStays, false));
}
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& component, InactiveTag, Transform* parent = nullptr, bool worldPositionStays = false) {
  return dynamic_cast<T*>(detail::InstantiateComponent(component, parent, worldPositionStays, true));
}

}  // namespace engine
