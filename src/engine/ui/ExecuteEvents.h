#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Delivers UI events to the handler interfaces (EventHandlers.h) of
// components: only enabled components on objects active in the hierarchy
// receive them.
struct ExecuteEvents {
  ExecuteEvents() = delete;

  // Calls method on every receiving component of target that implements
  // Handler, in component order; true when there was one.
  template <class Handler, class Param, class Data>
  static bool Execute(GameObject* target, Data&& data, void (Handler::*method)(Param)) {
    if (target == nullptr || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
    bool handled = false;
    // By index and re-checked: a handler may add or destroy components.
    for (int i = 0; i < target->ComponentCount(); ++i) {
      Component* component = target->ComponentAt(i);
      if (component == nullptr || component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<Handler*>(component)) {
        (handler->*method)(data);
        handled = true;
      }
    }
    return handled;
  }

  template <class Handler>
  static bool CanHandleEvent(const GameObject* object) {
    if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy()) return false;
    for (int i = 0, n = object->ComponentCount(); i < n; ++i) {
      Component* component = object->ComponentAt(i);
      if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
      if (dynamic_cast<Handler*>(component) != nullptr) return true;
    }
    return false;
  }

  // The nearest object from start upwards that can handle Handler, or null.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start != nullptr ? start->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
      if (CanHandleEvent<Handler>(t->GetGameObject())) return t->GetGameObject();
    }
    return nullptr;
  }

  // Delivers the event to the nearest handler from root upwards; returns the
  // object that handled it, or null.
  template <class Handler, class Param, class Data>
  static GameObject* ExecuteHierarchy(GameObject* root, Data&& data, void (Handler::*method)(Param)) {
    GameObject* handler = GetEventHandler<Handler>(root);
    if (handler != nullptr) Execute<Handler>(handler, data, method);
    return handler;
  }
};

}  // namespace engine
