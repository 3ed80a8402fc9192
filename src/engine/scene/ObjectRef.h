#pragma once

#include <memory>

#include "engine/core/CloneScope.h"
#include "engine/scene/Object.h"

namespace engine {

// A weak reference to a scene object or component: reads as null from the
// moment the object is destroyed, and stays safe after its memory is freed.
// Copied with a component by Instantiate, a reference into the copied tree
// is pointed at the copy (see Ref).
template <class T>
class ObjectRef {
 public:
  ObjectRef() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a pointer converts like Unity's references.
  ObjectRef(T* object) : object_(object) {
    if (object_) life_ = static_cast<const Object*>(object_)->life_;
  }
  template <class U>
  // NOLINTNEXTLINE(google-explicit-constructor)
  ObjectRef(const ObjectRef<U>& other) : ObjectRef(other.Get()) {}
  ObjectRef(const ObjectRef& other) : object_(other.object_), life_(other.life_) {
    if (object_ != nullptr && CloneScope::Active()) CloneScope::Enlist(this, &Remap);
  }
  ObjectRef(ObjectRef&& other) noexcept = default;
  ObjectRef& operator=(const ObjectRef& other) = default;
  ObjectRef& operator=(ObjectRef&& other) noexcept = default;

  // The object, or null once it is destroyed (or if none was set).
  T* Get() const { return (life_ && life_->alive) ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    object_ = nullptr;
    life_.reset();
  }

  // The pointer last set, whether or not it is still alive: for look-ups that
  // only compare addresses (reference remapping).
  T* Raw() const { return object_; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const ObjectRef& a, const T* b) { return a.Get() == b; }

 private:
  static void Remap(void* reference, const CloneScope& scope) {
    auto& self = *static_cast<ObjectRef*>(reference);
    if (self.Get() == nullptr) return;
    void* copy = scope.Translate(self.object_);
    const void* identity = scope.IdentityOf(self.object_);
    if (copy == nullptr || identity == nullptr) return;
    self.object_ = static_cast<T*>(copy);
    self.life_ = static_cast<const Object*>(identity)->life_;
  }

  T* object_ = nullptr;
  std::shared_ptr<const detail::ObjectLife> life_;
};

template <class T>
bool IsAlive(const ObjectRef<T>& ref) {
  return ref.Get() != nullptr;
}

}  // namespace engine
