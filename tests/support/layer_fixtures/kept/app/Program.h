#pragma once
#include "game/flow/World.h"
#include "backend/headless/HeadlessRunner.h"
