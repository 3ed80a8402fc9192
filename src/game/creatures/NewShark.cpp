#include "game/creatures/NewShark.h"
