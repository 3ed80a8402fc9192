#pragma once

#include <string>

#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture };

// A property a shader declares, with the value a new material starts from
// (colours and vectors as x=r..w=a, floats in x).
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;
};

}  // namespace engine
