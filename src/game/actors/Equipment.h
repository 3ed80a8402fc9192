#pragma once

#include <cstdint>

// Diving gear of an equipped stickman. A stickman area's set may hold several
// flags; every stickman ends up wearing exactly one of them.
enum class Equipment : std::int32_t {
  None = 1,
  Glass = 2,
  Flippers = 4,
  Tank = 8,
};

constexpr Equipment operator|(Equipment a, Equipment b) {
  return static_cast<Equipment>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr Equipment operator&(Equipment a, Equipment b) {
  return static_cast<Equipment>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// The set holds the flag.
constexpr bool HasEquipment(Equipment set, Equipment flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}
