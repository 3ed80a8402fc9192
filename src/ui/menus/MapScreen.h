#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of the worlds and their stages on the planet; for now it only
// keeps its place in the registry and the screen contract.
class MapScreen : public engine::ComponentClone<MapScreen, PlaceholderScreen> {};
