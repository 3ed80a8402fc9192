#pragma once
#include "game/creatures/Fish.h"
