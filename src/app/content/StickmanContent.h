#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"

class ResourceManager;

// The stickman template of the stickman areas: a small figure lying along +x
// (its facing at rotation 0 is right) with a body collider tagged
// "Stickman", a rigid body, and an animator whose triggers are the names of
// the stickman animation types.
class StickmanContent {
 public:
  static constexpr const char* kTemplateName = "Stickman";
  static constexpr const char* kControllerName = "StickmanController";
  static constexpr float kBaseMoveSpeed = 1.5f;

  static std::shared_ptr<engine::AnimatorController> BuildController();
  static engine::GameObject* BuildStickman(const std::shared_ptr<engine::AnimatorController>& controller);

  static void Fill(ResourceManager& registry);
};
