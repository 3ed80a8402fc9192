#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that raises onClick when it is clicked with the primary
// button: pressed and released over it, while it is enabled and interactable.
class Button : public ComponentClone<Button, Selectable>, public IPointerClickHandler {
 public:
  Button() = default;
  // A copy has no listeners: they belong to the code that added them.
  Button(const Button& other) : ComponentClone<Button, Selectable>(other), IPointerClickHandler(other) {}

  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Raises onClick as a click would (when enabled and interactable).
  void Press();

  // Runs on every click of every button, before its listeners: the one
  // place where an application gives all its buttons the same feedback (a
  // sound). Null, the default, gives none.
  static void SetClickFeedback(void (*feedback)());
};

}  // namespace engine
