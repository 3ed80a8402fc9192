/*
 * Fixes the edges of a stage rectangle on waking and tests points against them: Size (10, 4) at
 * (0, -20) spans x -5 to 5 and y -22 to -18.
 */
#include "game/creatures/FishFlockArea.h"

#include "engine/scene/Transform.h"

void FishFlockArea::Awake() {
  const engine::Vector3 position = GetTransform()->Position();
  minX = position.x - Size.x * 0.5f;
  maxX = position.x + Size.x * 0.5f;
  minY = position.y - Size.y * 0.5f;
  maxY = position.y + Size.y * 0.5f;
}

bool FishFlockArea::CheckPosInsideArea(const engine::Vector3& point) const {
  return !(point.x < minX || point.x > maxX || point.y < minY || point.y > maxY);
}
