#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of the sound, vibration and link settings; for now it only
// keeps its place in the registry and the screen contract.
class SettingsScreen : public engine::ComponentClone<SettingsScreen, PlaceholderScreen> {};
