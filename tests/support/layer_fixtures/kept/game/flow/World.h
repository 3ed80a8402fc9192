#pragma once
#include "data/Table.h"
#include "game/flow/Stage.h"
