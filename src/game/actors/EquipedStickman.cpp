/*
 * Dresses a stickman from a set of allowed gear. Init stores the set, and the base Init calls back
 * into ChooseAnimType, which replaces the set with one picked flag. That flag then decides the
 * swimming style, the models shown and the depth in the water.
 */
#include "game/actors/EquipedStickman.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

void EquipedStickman::Init(const engine::Vector3& position, Equipment set, bool surface, bool ground) {
  equipment = set;
  // The stickman's Init picks the gear through ChooseAnimType before it sets
  // the heading and the facing.
  Stickman::Init(position, surface, ground);
}

void EquipedStickman::ChooseAnimType() {
  // Picking again from a single flag returns the same flag, so a repeated call keeps the gear.
  equipment = PickEquipment(equipment);
  animType = isGround ? StickmanAnimType::Work : GetAnimTypeForEquipment(equipment);

  // Everything is hidden first, so models from an earlier pick cannot stay visible beside the new
  // ones.
  for (engine::GameObject* model : {snorkel, tankGlass, flippers[0], flippers[1], tank}) {
    if (model != nullptr) model->SetActive(false);
  }
  if (bubbleEffect != nullptr) bubbleEffect->SetActive(!isSurface);

  const auto show = [](engine::GameObject* model) {
    if (model != nullptr) model->SetActive(true);
  };
  switch (equipment) {
    case Equipment::Glass:
      show(snorkel);
      [[fallthrough]];
    case Equipment::None:
      // Without flippers the figure hangs lower in the water.
      GetTransform()->SetPosition(GetTransform()->Position() + engine::Vector3(0.0f, -SinkDepth, 0.0f));
      break;
    case Equipment::Flippers:
      show(snorkel);
      show(flippers[0]);
      show(flippers[1]);
      break;
    case Equipment::Tank:
      show(tankGlass);
      show(flippers[0]);
      show(flippers[1]);
      show(tank);
      break;
  }
}

Equipment EquipedStickman::PickEquipment(Equipment set) {
  std::array<Equipment, 4> candidates{};
  int count = 0;
  for (Equipment flag : {Equipment::None, Equipment::Glass, Equipment::Flippers, Equipment::Tank}) {
    if (HasEquipment(set, flag)) candidates[static_cast<std::size_t>(count++)] = flag;
  }
  if (count == 0) {
    engine::Log::Warning("EquipedStickman.PickEquipment: no equipment in the set");
    return Equipment::None;
  }
  // For Glass | Tank, value 10, the candidates are Glass and Tank and the index is 0 or 1; the
  // upper bound must be exclusive.
  return candidates[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

StickmanAnimType EquipedStickman::GetAnimTypeForEquipment(Equipment flag) {
  const auto either = [](StickmanAnimType first, StickmanAnimType second) {
    return engine::Random::Range(0, 2) == 0 ? first : second;
  };
  switch (flag) {
    case Equipment::None:
      return either(StickmanAnimType::Swim3, StickmanAnimType::Swim4);
    case Equipment::Glass:
      return either(StickmanAnimType::Swim1, StickmanAnimType::Swim5);
    case Equipment::Flippers:
      return either(StickmanAnimType::Swim1, StickmanAnimType::Swim2);
    case Equipment::Tank:
      return either(StickmanAnimType::Swim2, StickmanAnimType::Swim5);
  }
  // Reached when the argument is not exactly one flag, such as a combined set of 10.
  return StickmanAnimType::Swim1;
}

