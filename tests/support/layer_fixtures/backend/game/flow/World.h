#pragma once
#include "backend/headless/HeadlessRunner.h"
