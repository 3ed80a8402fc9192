#pragma once

#include <cstdint>

// The volume a collision detector tests.
enum class DetectShape : std::int32_t {
  Box = 0,
  Sphere = 1,
};
