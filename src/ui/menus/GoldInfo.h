#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The gold counter over every screen; for now it shows the saved gold and
// slides in and out by its activation, until its animations are built.
class GoldInfo : public engine::ComponentClone<GoldInfo> {
 public:
  // The label showing the amount; found by the child name "GoldText" when not set.
  engine::Ref<engine::Text> goldText;
  // Found by the child name "BuyButton" when not set; raises BuyButtonAction.
  engine::Ref<engine::Button> buyButton;
  engine::Action<GoldInfo&> BuyButtonAction;
  engine::Action<> ActivateAction;
  engine::Action<> DeactivateAction;

  // Shows the saved gold at once.
  void Init();
  void Show();
  void Hide();

  void Awake() override;
};
