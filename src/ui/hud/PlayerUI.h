#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// A simple level label over a player.
class PlayerUI : public engine::ComponentClone<PlayerUI> {
 public:
  engine::Ref<engine::Text> levelLabel;

  void SetLevelText(int level);
};
