#pragma once

#include <array>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Equipment.h"
#include "game/actors/Stickman.h"
#include "game/actors/StickmanAnimType.h"

namespace engine {
}

// A stickman in diving gear: from the set its area allows it picks one piece
// of equipment, shows the matching models and draws a swimming style that
// suits it.
class EquipedStickman : public engine::ComponentClone<EquipedStickman, Stickman> {
 public:
  // Scene data: the gear models.
  engine::Ref<engine::GameObject> snorkel;
  engine::Ref<engine::GameObject> tankGlass;
  std::array<engine::Ref<engine::GameObject>, 2> flippers{};
  engine::Ref<engine::GameObject> tank;
  engine::Ref<engine::GameObject> bubbleEffect;

  // The set given to Init, then the one flag picked from it.
  Equipment equipment = Equipment::None;

  // How far a stickman without flippers stands below its drawn point.
  static constexpr float SinkDepth = 0.2f;

  using Stickman::Init;
  void Init(const engine::Vector3& position, Equipment set, bool surface, bool ground);
  void ChooseAnimType() override;

  // One flag of the set, each present flag equally likely; None (logged)
  // for a set that holds no flag.
  static Equipment PickEquipment(Equipment set);
  static StickmanAnimType GetAnimTypeForEquipment(Equipment flag);

};
