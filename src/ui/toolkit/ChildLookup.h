#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Finds the parts of a UI template by child name, the way the game's classes
// pick up the fields that layout data does not set.
class ChildLookup {
 public:
  ChildLookup() = delete;

  // The first object named name below root (root included), depth first,
  // active or not; null when none is.
  static engine::GameObject* FindObject(const engine::GameObject& root, std::string_view name) {
    if (root.Name() == name) return const_cast<engine::GameObject*>(&root);
    const engine::Transform* transform = root.GetTransform();
    for (int i = 0, n = transform->ChildCount(); i < n; ++i) {
      if (engine::GameObject* found = FindObject(*transform->GetChild(i)->GetGameObject(), name)) return found;
    }
    return nullptr;
  }

  // The component T on that object; null when the object or the component is missing.
  template <class T>
  static T* Find(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = FindObject(root, name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
};
