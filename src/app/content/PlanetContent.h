#pragma once

#include <array>
#include <string_view>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// Builds the stage map's three planets in the overlay view, five places on
// each: a sunny coral world, a kelp and wreck world and an icy world, every
// place with its plate, decorations, marker point and lock sign.
class PlanetContent {
 public:
  static constexpr int kPlanets = 3;
  static constexpr int kPlaces = 5;
  // Where the shown planet's centre stands in the view, and its radius there.
  static constexpr float kCentreY = 0.4f;
  static constexpr float kWorldRadius = 2.5f;

  PlanetContent() = delete;

  static const std::array<std::string_view, kPlanets * kPlaces>& PlaceNames();
  // The map object "Planet" under parent, hidden until the map shows it.
  static engine::GameObject* Build(engine::Transform* parent, engine::Camera* camera);
};
