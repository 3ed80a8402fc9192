#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

// An intro of the match as the world reads it when the intro ends: where
// its shark and its camera stand.
class Intro : public engine::ComponentClone<Intro> {
 public:
  engine::Ref<engine::Transform> shark;
  engine::Ref<engine::Transform> camera;

};
