#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of the first screen of the game, from which every match and menu starts; for now it only
// keeps its place in the registry and the screen contract.
class TitleScreen : public engine::ComponentClone<TitleScreen, PlaceholderScreen> {};
