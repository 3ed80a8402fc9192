#pragma once

#include "engine/math/Color.h"

namespace engine {

// A start colour picked at random between two colours for each particle; both
// the same gives one fixed colour.
struct ParticleColorRange {
  Color min = Color::White();
  Color max = Color::White();

  constexpr ParticleColorRange() = default;
  constexpr ParticleColorRange(const Color& single) : min(single), max(single) {}
  constexpr ParticleColorRange(const Color& from, const Color& to) : min(from), max(to) {}
};

}  // namespace engine
