#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"

// A rectangle of a stage where fish flocks may appear, and how a flock made
// there is built: its fish models, its spawn box and its fish count.
class FishFlockArea : public engine::ComponentClone<FishFlockArea> {
 public:
  // Scene data.
  // Width and height, centred on the area object's position.
  engine::Vector2 Size;
  bool SpecialFish = false;
  // One-based fish model numbers.
  std::vector<int> FishType;
  engine::Vector2 FlockSize;
  // The fish count is drawn from MinFishNum (included) to MaxFishNum (excluded).
  int MinFishNum = 0;
  int MaxFishNum = 0;

  // Fixes the edges from where the area stands now; moving it later keeps them.
  void Awake() override;

  // Inside the rectangle, edges included; z is ignored.
  bool CheckPosInsideArea(const engine::Vector3& point) const;

  float MinX() const { return minX; }
  float MaxX() const { return maxX; }
  float MinY() const { return minY; }
  float MaxY() const { return maxY; }

 private:
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
};
