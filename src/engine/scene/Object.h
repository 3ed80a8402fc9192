#pragma once

#include <cstdint>
#include <memory>

namespace engine {

template <class T>
class ObjectRef;

namespace detail {
// Outlives the object it describes for as long as any ObjectRef names it.
struct ObjectLife {
  bool alive = true;
};
}  // namespace detail

// The common base of scene objects and components: it knows whether the object
// has been destroyed, for code that keeps a reference across frames.
//
// Destroyed objects: Destroy() marks the object destroyed at once (IsAlive and
// ObjectRef read it as gone from then on) but its memory stays valid until the
// end of the frame, so pointers held by code running in the same frame stay
// safe to read. After the end of the frame a plain pointer dangles; code that
// keeps a pointer to an object that others may destroy holds an ObjectRef<T>.
class Object {
 public:
  Object();
  // A copy is a new object: it gets its own life and id.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsDestroyed() const { return !life_->alive; }
  // Unique per object for the whole run; never reused.
  std::uint64_t InstanceId() const { return id_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  template <class T>
  friend class ObjectRef;

  std::shared_ptr<detail::ObjectLife> life_;
  std::uint64_t id_;
};

// True for a non-null pointer to an object that has not been destroyed. Only
// meaningful while the pointer's memory is valid (see Object); use ObjectRef
// for pointers kept across frames.
inline bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace engine
