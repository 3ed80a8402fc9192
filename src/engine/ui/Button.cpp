#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

// Installed once at start-up, like a setting, not state a test run changes.
void (*clickFeedback)() = nullptr;

}  // namespace

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (clickFeedback != nullptr) clickFeedback();
  onClick.Invoke();
}

void Button::SetClickFeedback(void (*feedback)()) { clickFeedback = feedback; }

}  // namespace engine
