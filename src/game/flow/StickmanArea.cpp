/*
 * Fills one area of a stage with pooled units for a match, then keeps only the living units near
 * the camera active. Init returns the old units to the pool, draws new ones and leaves the area
 * hidden; Show turns it on and starts the units, and CheckStickmenInsideCamera switches them off
 * and on as the camera moves. Parenting marks ownership: a unit counts as this area's while its
 * object is a direct child of it. The spawn methods pass the drawn type and point along in
 * unitType and spawnPosition, so their order matters.
 */
#include "game/flow/StickmanArea.h"

#include <string>

#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/EquipedStickman.h"
#include "game/actors/Unit.h"
#include "game/camera/MainCamera.h"
#include "game/flow/World.h"

StickmanArea::StickmanArea(const StickmanArea& other) : ComponentClone(other), StickmanAreaSettings(other) {}

void StickmanArea::Init() {
  Clear();
  Spawn();
  Hide();
}

void StickmanArea::Hide() { GetGameObject()->SetActive(false); }

// Half the size lies on each side of the area's own position: an area at (10, 0) with Size (4, 2)
// gives x from 8 to 12 and y from -1 to 1, while z stays the area's.
engine::Vector3 StickmanArea::GetRandomPosition() const {
  const float rx = engine::Random::Range(-Size.x / 2.0f, Size.x / 2.0f);
  const float ry = engine::Random::Range(-Size.y / 2.0f, Size.y / 2.0f);
  return GetTransform()->Position() + engine::Vector3(1.0f, 0.0f, 0.0f) * rx + engine::Vector3(0.0f, 1.0f, 0.0f) * ry;
}

bool StickmanArea::Holds(const Unit& unit) const { return unit.GetTransform()->Parent() == GetTransform(); }

void StickmanArea::Clear() {
  for (const engine::ObjectRef<Unit>& entry : units) {
    Unit* unit = entry.Get();
    // An eaten unit has gone back to the pool already, and may since have
    // been pulled by another area's spawn: it is no longer ours to return.
    if (unit == nullptr || !Holds(*unit)) continue;
    ObjectManager::Push(unit->GetGameObject());
  }
  units.clear();
}

void StickmanArea::Spawn() {
  spawnCount = engine::Random::Range(MinNum, MaxNum);
  // With bounds 2 and 5 the draw is 2, 3 or 4; a draw below 1 leaves the area empty, which is not
  // an error.
  if (spawnCount < 1) return;
  if (UnitTypes.empty()) {
    engine::Log::Error("StickmanArea.Spawn: " + GetGameObject()->Name() + " has no unit types");
    return;
  }
  units.reserve(static_cast<std::size_t>(spawnCount));
  for (int i = 0; i < spawnCount; ++i) {
    unitType = UnitTypes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(UnitTypes.size())))];
    if (unitType == 1) {
      SpawnEquippedStickman();
    } else {
      SpawnUnit();
    }
  }
}

template <class Kind>
Kind* StickmanArea::PrepareUnit(int templateIndex) {
  const engine::GameObject* prefab = ResourceManager::GetWalkableUnit(templateIndex);
  if (prefab == nullptr) {
    engine::Log::Error("StickmanArea.Spawn: no walkable unit for type " + std::to_string(unitType));
    return nullptr;
  }
  engine::GameObject* object = ObjectManager::Pull(prefab);
  if (object == nullptr) return nullptr;
  Kind* unit = object->GetComponent<Kind>();
  if (unit == nullptr) {
    engine::Log::Error("StickmanArea.Spawn: " + prefab->Name() + " has no unit of its type " +
                       std::to_string(unitType));
    ObjectManager::Push(object);
    return nullptr;
  }
  spawnedUnit = unit;
  unit->SetEnabled(true);
  // Holds tests this parent, so without the step Clear, Show and the camera check would all pass
  // over the unit.
  object->GetTransform()->SetParent(GetTransform(), true);
  spawnPosition = GetRandomPosition();
  return unit;
}

void StickmanArea::SpawnUnit() {
  // Type 3 takes template 2; template 0 is left to type 1, which SpawnEquippedStickman handles.
  Unit* unit = PrepareUnit<Unit>(unitType - 1);
  if (unit == nullptr) return;
  unit->Init(spawnPosition, IsSurface, IsGround);
  FinishSpawn(unit);
}

void StickmanArea::SpawnEquippedStickman() {
  EquipedStickman* stickman = PrepareUnit<EquipedStickman>(0);
  if (stickman == nullptr) return;
  stickman->Init(spawnPosition, EquipType, IsSurface, IsGround);
  FinishSpawn(stickman);
}

// Switches the unit's object on, but Init hides the area right after spawning, so nothing is
// active in the hierarchy until Show.
void StickmanArea::FinishSpawn(Unit* unit) {
  unit->GetGameObject()->SetActive(true);
  units.emplace_back(unit);
}

void StickmanArea::Show(MainCamera* camera) {
  GetGameObject()->SetActive(true);
  if (camera == nullptr) engine::Log::Error("StickmanArea.Show: no camera; units start where they were drawn");
  for (const engine::ObjectRef<Unit>& entry : units) {
    Unit* unit = entry.Get();
    // Only live units this area still holds are started: a dead one would
    // walk again.
    if (unit == nullptr || !Holds(*unit) || !unit->IsAlive) continue;
    if (camera != nullptr) PlaceOutsideCamera(*unit, *camera);
    unit->GetGameObject()->SetActive(true);
    unit->StartMove();
  }
}

void StickmanArea::PlaceOutsideCamera(Unit& unit, const MainCamera& camera) {
  engine::Transform* transform = unit.GetTransform();
  if (!camera.CheckFishInsideActivateArea(transform->Position())) return;
  // An area lying wholly inside the camera's area has no point outside it,
  // so the draws are bounded and the farthest one stands.
  spawnPosition = camera.PointOutside(
      transform->Position(), MaxPlacementDraws, [this] { return GetRandomPosition(); },
      [&](const engine::Vector3& point) { return camera.CheckFishInsideActivateArea(point); });
  transform->SetPosition(spawnPosition);
}

void StickmanArea::CheckStickmenInsideCamera(MainCamera* camera) {
  if (camera == nullptr) return;
  for (const engine::ObjectRef<Unit>& entry : units) {
    Unit* unit = entry.Get();
    if (unit == nullptr || !Holds(*unit) || !unit->IsAlive) continue;
    engine::GameObject* object = unit->GetGameObject();
    // Units out of range go to sleep even after the match is over, but none is woken then. A unit
    // that is already active is left alone, so StartMove runs once per waking and not on each
    // call.
    if (!camera->CheckFishInsideActivateArea(unit->GetTransform()->Position())) {
      object->SetActive(false);
    } else if (!World::IsOver && !object->ActiveInHierarchy()) {
      object->SetActive(true);
      unit->StartMove();
    }
  }
}
