#include "ui/hud/PlayerUI.h"

#include <string>

#include "engine/scene/ReferenceMap.h"
#include "engine/ui/Text.h"

void PlayerUI::SetLevelText(int level) {
  if (levelLabel != nullptr) levelLabel->SetText("Lv." + std::to_string(level));
}

void PlayerUI::RemapReferences(engine::ReferenceMap& map) {
  ComponentClone::RemapReferences(map);
  map.Remap(levelLabel);
}
