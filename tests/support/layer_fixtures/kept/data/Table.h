#pragma once
#include <vector>
#include "engine/core/Log.h"
