#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Scene data of a creature's health record.
struct PlayerStatsSettings {
  std::int32_t PlayerId = 0;
  // Health a normal bite of this creature takes.
  std::int32_t Damage = 5;
  // Health a squeezing bite of this creature takes.
  std::int32_t DamageWithSqueeze = 10;
  std::int32_t MaxHealt = 100;
  std::int32_t CurrentHealt = 50;
  // Compared between attacker and victim when a bite may grab.
  std::int32_t Weight = 20;
  // Meat pieces left behind when health reaches 0; missing entries are skipped.
  std::vector<engine::Ref<engine::GameObject>> meatObjArray;
};

// The health record of a creature in a bite fight: bites take health, meat
// gives it back, and at zero the creature breaks into meat and is removed.
class PlayerStats : public engine::ComponentClone<PlayerStats>, public PlayerStatsSettings {
 public:
  PlayerStats() = default;
  PlayerStats(const PlayerStats& o) : ComponentClone(o), PlayerStatsSettings(o) {}

  // Adds the amount, keeping health within 0..MaxHealt.
  void AddHealt(std::int32_t amount);
  // Takes the amount; at 0 or below the creature leaves its meat and is destroyed.
  void ReduceHealt(std::int32_t amount);

  // Broken into meat: later bites in the same frame find nothing to take.
  bool IsBroken() const { return broken; }

 private:
  void BreakIntoMeat();

  bool broken = false;
};
