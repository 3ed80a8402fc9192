#pragma once

#include <cstddef>

#include "engine/runtime/ComponentList.h"

namespace engine {

class Component;

// The runtime's per-phase component lists and the pending starts. A component
// is listed from its enable step to its disable step. Engine-internal.
class DispatchLists {
 public:
  static DispatchLists& Get();

  // Room each list starts with: a scene of a few thousand running components
  // then never grows a list in play, when pooled objects come and go.
  static constexpr std::size_t kInitialRoom = 4096;

  DispatchLists();

  void Register(Component& component);
  void Unregister(Component& component);
  void Clear();

  ComponentList update{0};
  ComponentList fixedUpdate{1};
  ComponentList lateUpdate{2};
  ComponentList pendingStart{3};
};

}  // namespace engine
