#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

// The jump pad of the stages: an unseen trigger box that lifts the actors
// swimming into it.
class JumperContent {
 public:
  static constexpr const char* kTemplateName = "Jumper";

  static engine::GameObject* BuildJumper(const engine::Vector3& size = {3.0f, 1.5f, 2.0f}, bool moveRight = true);
  // A jumper of a stage template, under parent at the position.
  static engine::GameObject* AddJumper(engine::Transform* parent, const engine::Vector3& position,
                                       const engine::Vector3& size, bool moveRight);
};
