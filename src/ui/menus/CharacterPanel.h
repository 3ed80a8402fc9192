#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Outline;
}  // namespace engine

// One cell of the character grid: the character's picture, in colour when it
// is owned and as a black silhouette with a lock when not, a check on the
// selected one and an outline on the one standing in the preview.
class CharacterPanel : public engine::ComponentClone<CharacterPanel> {
 public:
  int ID = 0;
  engine::Action<int> ClickAction;
  // Its child "CharacterImage" unless the scene sets another.
  engine::Ref<engine::Image> characterImage;

  void Init(int id, engine::Action<int> clickAction);
  // highlighted: this character stands in the preview.
  void UpdateState(bool highlighted);

  bool LockShown() const;
  bool CheckShown() const;
  bool OutlineShown() const;

  // Its button, the children "Lock" and "Chack" and its two outlines.
  void Awake() override;

 private:
  void FindParts();

  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::GameObject> checkObject;
  engine::Ref<engine::Outline> outline;
  engine::Ref<engine::Outline> extraOutline;
  bool found = false;
};
