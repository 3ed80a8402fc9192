#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A list of components that a frame phase calls, kept up to date as
// components are enabled and disabled instead of being rebuilt every frame.
// Removal leaves a hole (each component knows its position), so a phase can
// go on iterating while its calls add and remove components; holes are closed
// once no iteration is under way. Nothing is allocated once the list has grown
// to its working size.
class ComponentList {
 public:
  // slot: which of the component's list positions this list uses.
  explicit ComponentList(int slot) : slot_(slot) {}
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  void Add(Component& component) {
    if (component.listSlots_[slot_] >= 0) return;
    // Many enable/disable cycles between two frames must not grow the list.
    if (iterating_ == 0 && holes_ > 0 && holes_ * 2 >= items_.size()) Compact();
    component.listSlots_[slot_] = static_cast<int>(items_.size());
    items_.push_back(&component);
  }
  void Remove(Component& component) {
    const int index = component.listSlots_[slot_];
    if (index < 0) return;
    items_[static_cast<std::size_t>(index)] = nullptr;
    component.listSlots_[slot_] = -1;
    ++holes_;
  }
  bool Contains(const Component& component) const { return component.listSlots_[slot_] >= 0; }
  std::size_t Size() const { return items_.size() - holes_; }
  void Reserve(std::size_t count) { items_.reserve(count); }

  // Calls call(component) for every member present when the iteration began
  // and still present when its turn comes; members added meanwhile wait for
  // the next iteration.
  template <class F>
  void ForEach(F&& call) {
    ++iterating_;
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Component* component = items_[i]) call(*component);
    }
    --iterating_;
    if (iterating_ == 0 && holes_ > 0) Compact();
  }

  // Like ForEach, but members added during the iteration are reached too, and
  // every member is removed as its turn comes.
  template <class F>
  void Drain(F&& call) {
    ++iterating_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Component* component = items_[i];
      if (!component) continue;
      items_[i] = nullptr;
      component->listSlots_[slot_] = -1;
      ++holes_;
      call(*component);
    }
    --iterating_;
    if (iterating_ == 0 && holes_ > 0) Compact();
  }

  void Clear() {
    for (Component* component : items_) {
      if (component) component->listSlots_[slot_] = -1;
    }
    items_.clear();
    holes_ = 0;
  }

 private:
  void Compact() {
    std::size_t kept = 0;
    for (Component* component : items_) {
      if (!component) continue;
      component->listSlots_[slot_] = static_cast<int>(kept);
      items_[kept++] = component;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  std::vector<Component*> items_;
  int slot_;
  std::size_t holes_ = 0;
  int iterating_ = 0;
};

}  // namespace engine
