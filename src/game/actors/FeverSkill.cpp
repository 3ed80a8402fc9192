#include "game/actors/FeverSkill.h"

#include "engine/scene/ReferenceMap.h"
#include "game/actors/LocalPlayer.h"

void FeverSkill::Init(LocalPlayer* owner) { player = owner; }

void FeverSkill::RemapReferences(engine::ReferenceMap& map) {
  Behaviour::RemapReferences(map);
  map.Remap(player);
}
