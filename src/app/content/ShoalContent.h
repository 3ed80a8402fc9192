#pragma once

namespace engine {
class GameObject;
}  // namespace engine

// The decorative shoal the in-game scene copies in: a driver whose bounds sit
// in the stage's water above the point the copies are placed at, and whose
// final position lies a little to the right, so each shoal drifts slowly on.
class ShoalContent {
 public:
  ShoalContent() = delete;

  // Above the driver, in the middle of a stage's water.
  static constexpr float kBoundsHeight = 30.0f;
  static constexpr float kBoundsWidth = 60.0f;
  static constexpr float kBoundsTall = 24.0f;
  static constexpr float kDriftDistance = 40.0f;

  static engine::GameObject* BuildShoal();
};
