#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
}

// Collects the prey objects that come within a creature's reach.
class BiteAttacker : public engine::ComponentClone<BiteAttacker> {
 public:
  // Scene data, kept for whoever tunes the creature; play does not read it.
  std::int32_t Damage = 5;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void ClearPreyList();

  // Every entry of a "Prey" collider, in order: one that enters twice is listed twice.
  const std::vector<engine::ObjectRef<engine::GameObject>>& PreyList() const { return preyList; }

 private:
  std::vector<engine::ObjectRef<engine::GameObject>> preyList;
};
