#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen that carries a match's overlay, joystick and result popups; for
// now it only keeps its place in the registry and the screen contract.
class PlayScreen : public engine::ComponentClone<PlayScreen, PlaceholderScreen> {};
