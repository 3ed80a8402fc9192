#pragma once

#include "common/ObjectQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

// One name's share of the object pool: the holder its waiting objects sit
// under, and those objects in the order they came back (handed out from the front).
struct ObjectGroup {
  engine::ObjectRef<engine::GameObject> Parent;
  ObjectQueue Objects;
  // Copies the pool has made for it: all of them may come back at once.
  int made = 0;
};
