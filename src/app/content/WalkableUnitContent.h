#pragma once

#include "engine/scene/GameObject.h"

class ResourceManager;

// The walkable-unit templates of the stickman areas, put into the resource
// registry in the order of the areas' unit types: entry 0 is the equipped
// stickman (type 1), entry t - 1 the unit of type t.
class WalkableUnitContent {
 public:
  // The unit types an area lists to draw each kind.
  static constexpr int kEquipedStickmanType = 1;
  static constexpr int kCrabType = 2;
  static constexpr int kTurtleType = 3;
  static constexpr int kMermaidType = 4;
  static constexpr int kUnitTypeCount = 4;

  // Makes the root of a unit template edible and solid as the units expect:
  // tagged "Stickman" on the food layer, its first collider a capsule along
  // x that players eat it through, a rigid body that keeps to the play plane.
  static void AddUnitBody(engine::GameObject* root, float radius, float length);

  static void Fill(ResourceManager& registry);
};
