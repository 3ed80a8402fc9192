/*
 * Looks up the play screen once on waking, inactive children included.
 */
#include "ui/hud/IngameUI.h"

#include "engine/scene/GameObject.h"
#include "ui/hud/PlayScreen.h"

void IngameUI::Awake() { playScreen = GetGameObject()->GetComponentInChildren<::PlayScreen>(true); }
