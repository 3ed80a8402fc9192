#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// One cell of the colour grid: the colour's two tints as an upper and a
// lower half, a lock while it is not owned, a highlight and a check on the
// selected one. Refreshing an owned colour that is still new marks it seen.
class ColorPanel : public engine::ComponentClone<ColorPanel> {
 public:
  // Its children "Up", "Down", "Touch", "Check" and "Lock" unless the scene sets others.
  engine::Ref<engine::Image> upImage;
  engine::Ref<engine::Image> downImage;
  engine::Ref<engine::GameObject> touch;
  engine::Ref<engine::GameObject> check;
  engine::Ref<engine::GameObject> lockImage;

  void Init(int id, engine::Action<int> action);
  void UpdateState(bool selected);

  int ColorId() const { return colorId; }
  bool Unlocked() const { return unlocked; }

  void Awake() override;

 private:
  void FindParts();

  engine::Ref<engine::Button> button;
  int colorId = 0;
  engine::Action<int> clickAction;
  bool unlocked = false;
  bool found = false;
};
