#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

// The three key slots of a result popup: the saved keys and the one taken in
// this match lit, the rest dimmed, each lit slot with its sparkle.
struct ResultKeySlots {
  static constexpr int kCount = 3;

  std::array<engine::Ref<engine::Image>, kCount> keyImages{};
  engine::Color keyOnColor = engine::Color::White();
  engine::Color keyOffColor = engine::Color(1.0f, 1.0f, 1.0f, 0.3f);

  ResultKeySlots() = default;
  // A copy finds its own effects.
  ResultKeySlots(const ResultKeySlots& other)
      : keyImages(other.keyImages), keyOnColor(other.keyOnColor), keyOffColor(other.keyOffColor) {}
  ResultKeySlots& operator=(const ResultKeySlots&) = delete;

  // Finds each slot's first particle effect, on it or below it.
  void FindEffects();
  // Lights the saved keys, and one more when a key was taken.
  void Refresh(bool keyTaken) const;
  // Slots lit by the last Refresh.
  int LitCount() const { return lit; }
  engine::ParticleSystem* Effect(int slot) const { return keyEffects[static_cast<std::size_t>(slot)]; }

 private:
  std::array<engine::ParticleSystem*, kCount> keyEffects{};
  mutable int lit = 0;
};
