#pragma once

#include <vector>

namespace engine {

class Component;
class GameObject;

// Runs the creation, enable, disable and destroy steps when objects and
// components change state. Engine-internal: game code goes through
// GameObject, Behaviour, Instantiate and Destroy.
class Lifecycle {
 public:
  // After the object's active flag or parent changed: brings the subtree's
  // active-in-hierarchy flags up to date and runs the steps that follow.
  static void Refresh(GameObject& object);
  // After a component was added to its object.
  static void ComponentAttached(Component& component);
  static void SetEnabled(Component& component, bool enabled);
  static void DestroyObject(GameObject& object);
  // Refuses the Transform (an object always has one).
  static void DestroyComponent(Component& component);
  // DestroyComponent without the Transform check: for a Transform that
  // another has replaced.
  static void RetireComponent(Component& component);

  // While a batch is open, creation and enable steps wait; closing the
  // outermost batch runs them in the order the components were created.
  static void BeginBatch();
  static void EndBatch();
  static bool InBatch();
  // A traversal or a batch is under way: freeing objects now is unsafe.
  static bool Busy();

  static void StopSequencesOf(Component& component);
  static void ResetForTests();

 private:
  static void Wake(Component& component);
  static void EnableIfReady(Component& component);
  static void Disable(Component& component);
  static void RunDestroyStep(Component& component);
  static void RunEnableSteps(GameObject& object);
  static void CollectActivating(GameObject& object, std::vector<GameObject*>& out);
  static void CollectDeactivating(GameObject& object, std::vector<GameObject*>& out);
  static void CollectAll(GameObject& object, std::vector<GameObject*>& out);
  static void Activate(GameObject& root);
  static void Deactivate(GameObject& root);
  static bool ParentActive(const GameObject& object);
  // Runs a hook; an exception from game code is logged and goes no further.
  template <class F>
  static void Guarded(Component& component, const char* hook, F&& call);
};

}  // namespace engine
