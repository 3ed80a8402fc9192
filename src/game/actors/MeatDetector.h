#pragma once

#include "engine/scene/ComponentClone.h"

// Marks the trigger that pulls meat into a creature's mouth; meat knows the
// trigger by its object's name, "MeatDetector".
class MeatDetector : public engine::ComponentClone<MeatDetector> {
 public:
  static constexpr const char* kObjectName = "MeatDetector";
};
