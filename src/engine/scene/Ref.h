#pragma once

#include "engine/core/CloneScope.h"

namespace engine {

// A reference a component keeps to an object or component, usually set in the
// scene: it reads like the plain pointer it holds, and when the component is
// copied by Instantiate a reference into the copied tree is pointed at the
// copy (one outside the tree, or null, is kept). Declaring a field of this
// type is all a component does for that. Like a plain pointer it does not
// notice the object being destroyed; use ObjectRef for that.
template <class T>
class Ref {
 public:
  Ref() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): set from a pointer like one.
  Ref(T* object) : object_(object) {}
  Ref(const Ref& other) : object_(other.object_) { CloneScope::Enlist(this, &Remap); }
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(T* object) {
    object_ = object;
    return *this;
  }

  T* Get() const { return object_; }
  // NOLINTNEXTLINE(google-explicit-constructor): reads as the pointer.
  operator T*() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }

 private:
  static void Remap(void* reference, const CloneScope& scope) {
    auto& self = *static_cast<Ref*>(reference);
    if (void* copy = scope.Translate(self.object_)) self.object_ = static_cast<T*>(copy);
  }

  T* object_ = nullptr;
};

}  // namespace engine
