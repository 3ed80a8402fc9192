#pragma once
#include "game/flow/World.h"
