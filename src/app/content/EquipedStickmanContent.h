#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"

// The equipped stickman template: the stickman's figure in a wetsuit, with
// its snorkel, mask, air tank, two flippers and a trail of bubbles as child
// objects that the stickman switches on for the gear it picks. It plays the
// stickman's animations.
class EquipedStickmanContent {
 public:
  static constexpr const char* kTemplateName = "EquipedStickman";
  // Names of the gear children.
  static constexpr const char* kSnorkelName = "Snorkel";
  static constexpr const char* kTankGlassName = "TankGlass";
  static constexpr const char* kFlipperLName = "FlipperL";
  static constexpr const char* kFlipperRName = "FlipperR";
  static constexpr const char* kTankName = "Tank";
  static constexpr const char* kBubbleEffectName = "BubbleEffect";

  // With the stickman's own graph when none is given.
  static engine::GameObject* BuildEquipedStickman(
      const std::shared_ptr<engine::AnimatorController>& controller = nullptr);
};
