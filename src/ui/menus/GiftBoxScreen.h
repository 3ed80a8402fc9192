#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of the bonus game that three keys open after a match; for now it only
// keeps its place in the registry and the screen contract.
class GiftBoxScreen : public engine::ComponentClone<GiftBoxScreen, PlaceholderScreen> {};
