#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of browsing, drawing and selecting the characters and their colours; for now it only
// keeps its place in the registry and the screen contract.
class CharacterScreen : public engine::ComponentClone<CharacterScreen, PlaceholderScreen> {};
