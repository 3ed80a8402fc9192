#pragma once

#include <memory>

#include "engine/render/Material.h"

// One colour entry of the creatures: only the colours of its two materials are
// used, as the top (back) and bottom (belly) colours of a model.
struct CharacterColor {
  std::shared_ptr<engine::Material> Top;
  std::shared_ptr<engine::Material> Bottom;
};
