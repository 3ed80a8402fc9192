#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

// The walkable animals of the stickman areas: small four-legged prey that
// walk on the ground and paddle in the water, head along +x so that they face
// right at rotation 0. They share one graph whose paddle beat drives the
// "Model/LegFL", "LegFR", "LegBL" and "LegBR" parts.
class WalkableAnimalContent {
 public:
  // The look and pace of one animal.
  struct AnimalLook {
    std::string name;
    engine::Color body;
    engine::Color limbs;
    float baseMoveSpeed = 1.0f;
    // The shell or body's half extents along x, y and z.
    engine::Vector3 halfExtents;
    // Claws at the front instead of a head.
    bool claws = false;
  };

  static constexpr const char* kControllerName = "WalkableAnimalController";

  static const AnimalLook& Crab();
  static const AnimalLook& Turtle();

  // "MoveSpeed", and the one paddle state.
  static std::shared_ptr<engine::AnimatorController> BuildController();
  static engine::GameObject* BuildAnimal(const AnimalLook& look,
                                         const std::shared_ptr<engine::AnimatorController>& controller);
};
