#pragma once

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// Builds the bonus game's nine gift boxes in the overlay view: a 3 x 3 grid
// of ribboned boxes that the lower camera draws under the gift box screen,
// each with its tap collider, gold text, skin sample and opening animator.
class GiftBoxContent {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kSpacingX = 2.1f;
  static constexpr float kSpacingY = 2.1f;
  static constexpr float kCentreY = -0.7f;

  GiftBoxContent() = delete;

  // The grid object "Gift_Box" under parent, hidden until the bonus game shows it.
  static engine::GameObject* Build(engine::Transform* parent, engine::Camera* camera);
};
