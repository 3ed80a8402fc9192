#pragma once

#include <memory>

#include "app/content/CreatureSpec.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

// Builds the model template of one creature: a root with the Character
// component and an animator on the shared graph; below it the "Body" mesh
// with its parts, every mesh on the same five material slots (top, bottom,
// fins, mouth, eyes) with one sub-mesh per slot, the "Crown", the "Mouth"
// collider, the "EatSharkPos" hold point and the "ModelLight".
class CharacterModelBuilder {
 public:
  // Material slots of every mesh of a creature.
  static constexpr int kTopSlot = 0;
  static constexpr int kBottomSlot = 1;
  static constexpr int kFinSlot = 2;
  static constexpr int kMouthSlot = 3;
  static constexpr int kEyeSlot = 4;
  static constexpr int kSlotCount = 5;

  // A template in the active scene named after the creature.
  static engine::GameObject* Build(const CreatureSpec& spec,
                                   const std::shared_ptr<engine::RuntimeAnimatorController>& controller,
                                   const std::shared_ptr<engine::Material>& crownMaterial);
};
