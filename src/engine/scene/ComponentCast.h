#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

// What dynamic_cast<T*> answers for a component, remembered per concrete
// class: look-ups by type test many components that are not a T, and a failed
// cast walks the whole class tree every time. A concrete class holds its T
// (or not) at the same place in every object of that class, so one cast per
// class and target serves all later ones.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    if (component == nullptr) return nullptr;
    struct Entry {
      const std::type_info* type;
      std::int32_t offset;
      bool isTarget;
    };
    // Room for every concrete class one target meets; a full table just casts.
    constexpr std::size_t kSlots = 128;
    static std::array<Entry, kSlots> entries{};
    const std::type_info* type = &typeid(*component);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    std::size_t slot = static_cast<std::size_t>((key >> 4) * 0x9E3779B97F4A7C15ull >> 57);
    for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
      Entry& entry = entries[slot];
      if (entry.type == type) {
        if (!entry.isTarget) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset);
      }
      if (entry.type != nullptr) continue;
      T* found = dynamic_cast<T*>(component);
      entry.isTarget = found != nullptr;
      entry.offset = found != nullptr ? static_cast<std::int32_t>(reinterpret_cast<const char*>(found) -
                                                                  reinterpret_cast<const char*>(component))
                                      : 0;
      entry.type = type;
      return found;
    }
    return dynamic_cast<T*>(component);
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
