#include "game/actors/ContinueArea.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

engine::Vector3 ContinueArea::GetPos() const {
  const engine::Transform* transform = GetTransform();
  const float halfWidth = Size.x / 2.0f;
  const float halfHeight = Size.y / 2.0f;
  const float across = engine::Random::Range(-halfWidth, halfWidth);
  const float up = engine::Random::Range(-halfHeight, halfHeight);
  const engine::Vector3 origin = transform->Position();
  // The rectangle stays upright in the play plane however the area object is turned.
  return origin + engine::Vector3::Right() * across + engine::Vector3::Up() * up;
}
