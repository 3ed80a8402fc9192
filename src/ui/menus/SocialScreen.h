#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of the offer of a character for following the game's social pages; for now it only
// keeps its place in the registry and the screen contract.
class SocialScreen : public engine::ComponentClone<SocialScreen, PlaceholderScreen> {};
