#include "game/flow/Intro.h"

#include "engine/scene/Transform.h"

