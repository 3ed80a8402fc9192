#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"

// The fighters of the bite-fight scene: sharks with a health record, bite,
// meat and hurt detectors and the shark rig, the meat they leave, and the
// animation graph whose attack clips raise the rig's bite events.
class BiteFightContent {
 public:
  BiteFightContent() = delete;

  // The bite raises "AttackEvent" this far into its clip.
  static constexpr float kBiteEventTime = 0.05f;
  static constexpr float kBiteClipLength = 0.35f;

  static std::shared_ptr<engine::AnimatorController> BuildController();
  // A piece of meat: tagged "Meat", a floating body and a trigger.
  static engine::GameObject* BuildMeat();
  // A fighter template facing +z: body, trigger, animator, record and rig on
  // the root; "Body" (with "Body/Tail"), "BiteDetector", "MeatDetector",
  // "BiteParent", "HurtDetectorL" and "HurtDetectorR" below it.
  static engine::GameObject* BuildShark(const char* name, const engine::Color& color,
                                        const std::shared_ptr<engine::AnimatorController>& controller);
};
