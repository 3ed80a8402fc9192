#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "game/actors/Equipment.h"

class MainCamera;
class Unit;

// The scene data of a StickmanArea, copied whole with it.
struct StickmanAreaSettings {
  engine::Vector2 Size;
  // Drawn uniformly per unit: 1 is the equipped stickman, t >= 2 the
  // walkable-unit template t - 1.
  std::vector<int> UnitTypes;
  bool IsGround = false;
  bool IsSurface = false;
  Equipment EquipType = Equipment::None;
  // Inclusive and exclusive bounds of the number of units.
  int MinNum = 0;
  int MaxNum = 0;
};

// A rectangle of a stage in which a random number of stickmen and other units
// appear at the start of each match: it draws and places them, moves them out
// of the camera's view when the match starts, and afterwards keeps only the
// units near the camera awake.
class StickmanArea : public engine::ComponentClone<StickmanArea>, public StickmanAreaSettings {
 public:
  // How many points Show draws for a unit before it settles for the one
  // farthest from the camera.
  static constexpr int MaxPlacementDraws = 100;

  StickmanArea() = default;
  // A copy takes the scene data; the units and the draws are its own.
  StickmanArea(const StickmanArea& other);

  // For a new match: the old units back to the pool, new ones drawn, the
  // area hidden.
  void Init();
  void Hide();
  // Shows the area with every unit outside the camera's fish activation
  // area and moving.
  void Show(MainCamera* camera);
  // Puts to sleep the units the camera has left and wakes those it comes
  // near, unless the match is over. Every frame of a match.
  void CheckStickmenInsideCamera(MainCamera* camera);

  // A uniform point of the rectangle, along the world axes.
  engine::Vector3 GetRandomPosition() const;

  int SpawnCount() const { return spawnCount; }
  // The units of this area in spawn order; a destroyed one reads as none.
  const std::vector<engine::ObjectRef<Unit>>& Units() const { return units; }
  engine::Vector3 SpawnPosition() const { return spawnPosition; }

 private:
  void Clear();
  void Spawn();
  void SpawnUnit();
  void SpawnEquippedStickman();
  // Pulls a copy of the walkable-unit template, takes it under the area and
  // draws its point; none (logged, copy given back) when there is nothing
  // to spawn.
  template <class Kind>
  Kind* PrepareUnit(int templateIndex);
  void FinishSpawn(Unit* unit);
  // The unit's object is still a child of this area's: the pool takes the
  // objects it is given under its own holder, and another area may have
  // pulled one since.
  bool Holds(const Unit& unit) const;
  // Moves the unit out of the camera's area (or as far from it as the
  // bounded draws get).
  void PlaceOutsideCamera(Unit& unit, const MainCamera& camera);

  int spawnCount = 0;
  std::vector<engine::ObjectRef<Unit>> units;
  engine::Vector3 spawnPosition;
  Unit* spawnedUnit = nullptr;
  int unitType = 0;
};
