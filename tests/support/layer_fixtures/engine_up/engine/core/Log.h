#pragma once
#include "game/actors/Player.h"
