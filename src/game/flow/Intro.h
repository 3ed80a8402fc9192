#pragma once

#include "engine/scene/ComponentClone.h"

namespace engine {
class ReferenceMap;
class Transform;
}  // namespace engine

// An intro of the match as the world reads it when the intro ends: where
// its shark and its camera stand.
class Intro : public engine::ComponentClone<Intro> {
 public:
  engine::Transform* shark = nullptr;
  engine::Transform* camera = nullptr;

  void RemapReferences(engine::ReferenceMap& map) override;
};
