#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"

// The reveal of the next character to be won, filled from the bottom up as
// its gauge rises.
class NewShark : public engine::ComponentClone<NewShark> {
 public:
  // Run with the gauge percentage while it rises.
  engine::Action<int> UpdatePercentAction;
};
