#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

// Shows and hides a panel each time its button is pressed.
class PanelToggle : public engine::ComponentClone<PanelToggle> {
 public:
  engine::Ref<engine::Button> button;
  engine::ObjectRef<engine::GameObject> panel;

  void Awake() override;
};
