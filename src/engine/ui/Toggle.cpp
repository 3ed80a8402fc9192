/*
 * The click handler and both setters go through Set, which stores the value, fades the check
 * graphic to match and then raises the event if asked to.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

Toggle::Toggle(const Toggle& other) : ComponentClone<Toggle, Selectable>(other),
      IPointerClickHandler(other), ToggleSettings(other) {}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowCheck();
}

void Toggle::Set(bool on, bool notify) {
  // Without this check a listener that sets the same value again would be called without end.
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheck();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
  if (Graphic* graphic = graphic_.Get()) graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

// Brings the graphic's alpha in line with isOn_, whose initial value never passed through Set.
void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheck();
}

}  // namespace engine
