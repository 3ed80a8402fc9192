#pragma once

#include <memory>

#include "engine/scene/Object.h"

namespace engine {

// A weak reference to a scene object or component: reads as null from the
// moment the object is destroyed, and stays safe after its memory is freed.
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
  T* object_ = nullptr;
  std::shared_ptr<const detail::ObjectLife> life_;
};

template <class T>
bool IsAlive(const ObjectRef<T>& ref) {
  return ref.Get() != nullptr;
}

}  // namespace engine
