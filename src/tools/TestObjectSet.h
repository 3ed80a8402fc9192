#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// A test button and the scene object it shows and hides.
struct TestObjectSet {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> target;
};
