#pragma once

#include "engine/scene/ComponentClone.h"

namespace engine {
class ReferenceMap;
class Text;
}  // namespace engine

// A simple level label over a player.
class PlayerUI : public engine::ComponentClone<PlayerUI> {
 public:
  engine::Text* levelLabel = nullptr;

  void SetLevelText(int level);
  void RemapReferences(engine::ReferenceMap& map) override;
};
