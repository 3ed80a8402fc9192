#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// The edge marker the world HUD keeps for an opponent or the boss: an arrow
// on the screen border pointing at a stronger player out of view, with a
// warning sign that stays upright however the arrow turns.
class EnemyIndicator : public engine::ComponentClone<EnemyIndicator> {
 public:
  engine::Ref<engine::RectTransform> RectTrans;
  engine::Ref<engine::Image> Arrow;
  engine::Ref<engine::GameObject> Warning;

  void ShowWarning();
  void ShowNormal();

  void Awake() override;
};
