#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// A test button and the component it switches on and off.
struct TestComponentSet {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Behaviour> target;
};
