#pragma once

#include <cstdint>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
}

class PlayerStats;

// The trigger at a creature's mouth, switched on only during an attack: the
// bitten creature reads how hard it bites, and meat it touches heals it.
class BiteDectector : public engine::ComponentClone<BiteDectector> {
 public:
  // A normal bite is under way.
  bool Baiting = false;
  // A squeezing bite is under way.
  bool BaitSqueezing = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The bite damages of the record on the root object, read at each call; 0
  // without a record.
  std::int32_t GetDamage() const;
  std::int32_t GetDamageWithSqueeze() const;
  // The record on the root object, found when the detector starts.
  PlayerStats* OwnerStats() const { return ownerStats.Get(); }
  // The record on the root object now.
  PlayerStats* RootStats() const;

 private:
  engine::ObjectRef<PlayerStats> ownerStats;
};
