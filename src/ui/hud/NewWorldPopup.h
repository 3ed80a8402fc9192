#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UIAnimationReverser;

// The scene data of a NewWorldPopup, copied whole with it.
struct NewWorldPopupSettings {
  engine::Ref<engine::Image> WorldImage;
  engine::Ref<engine::Button> GreatButton;
};

// Announces a world by its thumbnail and closes, its animations played
// backwards, on one confirming button.
class NewWorldPopup : public engine::ComponentClone<NewWorldPopup>, public NewWorldPopupSettings {
 public:
  static constexpr float kCloseDelay = 0.3f;

  NewWorldPopup() = default;
  // A copy takes the scene data and finds its own reverser.
  NewWorldPopup(const NewWorldPopup& other) : ComponentClone(other), NewWorldPopupSettings(other) {}

  void Awake() override;

  void Show(int stageNum, engine::Action<> onClose);
  void OnClickGreat();

 private:
  void Close();

  UIAnimationReverser* animationReverser = nullptr;
  engine::Action<> onClose;
};
