#pragma once

#include "engine/core/StaticResets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

// The one-instance rule of the game's managers: the first instance to claim
// becomes Instance(); a later one deactivates its own object and should do
// nothing else. Instance() reads null once the instance is destroyed, so a
// new manager can claim again (a pool left by a destroyed manager is dropped).
//
//   void Awake() override {
//     if (!engine::Singleton<ObjectManager>::ClaimInstance(this)) return;
//     ...
//   }
//   static ObjectManager* Instance() { return engine::Singleton<ObjectManager>::Instance(); }
template <class T>
class Singleton {
 public:
  static T* Instance() { return Ref().Get(); }

  // True when self is (now) the instance; otherwise self's object has been
  // deactivated.
  static bool ClaimInstance(T* self) {
    if (self == nullptr) return false;
    T* current = Instance();
    if (current != nullptr && current != self) {
      if (GameObject* object = self->GetGameObject()) object->SetActive(false);
      return false;
    }
    Ref() = ObjectRef<T>(self);
    return true;
  }

  // Clears the instance when it is self (an OnDestroy may call it; the
  // instance also clears itself when destroyed).
  static void ReleaseInstance(const T* self) {
    if (Instance() == self) Ref().Reset();
  }

  static void ResetForTests() { Ref().Reset(); }

 private:
  static ObjectRef<T>& Ref() {
    static ObjectRef<T> ref;
    static const bool registered = (StaticResets::Register([] { Singleton<T>::ResetForTests(); }), true);
    (void)registered;
    return ref;
  }
};

}  // namespace engine
