#pragma once

#include "engine/scene/ComponentClone.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ReferenceMap;
}  // namespace engine

// The edge marker the world HUD keeps for an opponent or the boss: an arrow
// on the screen border pointing at a stronger player out of view, with a
// warning sign that stays upright however the arrow turns.
class EnemyIndicator : public engine::ComponentClone<EnemyIndicator> {
 public:
  engine::RectTransform* RectTrans = nullptr;
  engine::Image* Arrow = nullptr;
  engine::GameObject* Warning = nullptr;

  void ShowWarning();
  void ShowNormal();

  void Awake() override;
  void RemapReferences(engine::ReferenceMap& map) override;
};
