#include "game/flow/Intro.h"

#include "engine/scene/ReferenceMap.h"
#include "engine/scene/Transform.h"

void Intro::RemapReferences(engine::ReferenceMap& map) {
  ComponentClone::RemapReferences(map);
  map.Remap(shark);
  map.Remap(camera);
}
