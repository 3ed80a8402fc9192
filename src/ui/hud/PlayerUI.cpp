/*
 * Shows a level of 7 as "Lv.7", if a label is set.
 */
#include "ui/hud/PlayerUI.h"

#include <string>

#include "engine/ui/Text.h"

void PlayerUI::SetLevelText(int level) {
  if (levelLabel != nullptr) levelLabel->SetText("Lv." + std::to_string(level));
}
