/*
 * Sorts components into one list per frame phase by the hooks they report, so that a phase visits
 * just those that take part in it.
 */
#include "engine/runtime/DispatchLists.h"

namespace engine {

DispatchLists::DispatchLists() {
  update.Reserve(kInitialRoom);
  fixedUpdate.Reserve(kInitialRoom);
  lateUpdate.Reserve(kInitialRoom);
  pendingStart.Reserve(kInitialRoom);
}

DispatchLists& DispatchLists::Get() {
  static DispatchLists lists;
  return lists;
}

void DispatchLists::Register(Component& component) {
  const std::uint32_t hooks = component.HookMask();
  if (hooks & kHookUpdate) update.Add(component);
  if (hooks & kHookFixedUpdate) fixedUpdate.Add(component);
  if (hooks & kHookLateUpdate) lateUpdate.Add(component);
  // Listed once in a component's life at most until its Start has run; enabling it again later
  // skips this list.
  if (!component.started_) pendingStart.Add(component);
}

// Removal from a list the component is not in does nothing, so the hook mask need not be read
// again.
void DispatchLists::Unregister(Component& component) {
  update.Remove(component);
  fixedUpdate.Remove(component);
  lateUpdate.Remove(component);
  pendingStart.Remove(component);
}

void DispatchLists::Clear() {
  update.Clear();
  fixedUpdate.Clear();
  lateUpdate.Clear();
  pendingStart.Clear();
}

}  // namespace engine
