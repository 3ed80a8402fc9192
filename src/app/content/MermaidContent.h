#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/GameObject.h"

// The mermaid template: a figure with a fish tail, head along +x so that she
// faces right at rotation 0, whose graph swims with a tail beat in the water
// and sits upright, waving, while "IsGround" is set.
class MermaidContent {
 public:
  static constexpr const char* kTemplateName = "Mermaid";
  static constexpr const char* kControllerName = "MermaidController";
  static constexpr float kBaseMoveSpeed = 1.3f;

  // "MoveSpeed", "IsGround", and the states "Swim" and "Sit".
  static std::shared_ptr<engine::AnimatorController> BuildController();
  static engine::GameObject* BuildMermaid();
};
