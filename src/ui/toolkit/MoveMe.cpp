/*
 * Steps the object by speed each frame and turns it round only once its world depth is strictly
 * past a limit, so at exactly 0 or -260 it still moves on.
 */
#include "ui/toolkit/MoveMe.h"

#include "engine/scene/Transform.h"

namespace {

constexpr float kNearDepth = 0.0f;
constexpr float kFarDepth = -260.0f;

}  // namespace

void MoveMe::Update() {
  engine::Transform* transform = GetTransform();
  const float z = transform->Position().z;
  if (movingForward && z > kNearDepth) {
    movingForward = false;
  } else if (!movingForward && z < kFarDepth) {
    movingForward = true;
  }
  transform->Translate({0.0f, 0.0f, movingForward ? speed : -speed}, engine::Space::Self);
}
