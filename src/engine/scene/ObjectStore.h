#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class GameObject;

// Owns every GameObject (and through it every component); frees destroyed
// ones at the end of the frame. Engine-internal.
class ObjectStore {
 public:
  static GameObject& Adopt(std::unique_ptr<GameObject> object);
  // The object was destroyed: free it at the next flush.
  static void QueueFree(GameObject& object);
  // Some of the object's components were destroyed: drop them at the next flush.
  static void QueueComponentFree(GameObject& object);
  // The end-of-frame safe point.
  static void FlushFrees();
  // Objects owned, destroyed ones waiting to be freed included.
  static std::size_t Count();
  static std::size_t PendingFreeCount();
  // Frees everything without running any step.
  static void ResetForTests();
};

}  // namespace engine
