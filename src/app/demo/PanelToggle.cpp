/*
 * Subscribes once on Awake; each click flips the panel's active state.
 */
#include "app/demo/PanelToggle.h"

void PanelToggle::Awake() {
  if (button.Get() == nullptr) return;
  Listen(button->onClick, [this] {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(!shown->ActiveSelf());
  });
}
