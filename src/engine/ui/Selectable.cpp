/*
 * Turns pointer and selection events into one of five visual states and fades the target graphic
 * to that state's colour. The event handlers record what happened in pointerDown_, pointerInside_
 * and hasSelection_, then call EvaluateAndTransition, which derives the state afresh from those
 * flags and IsInteractable. Nothing is repainted while the state stays the same, so changes to
 * colours or graphic, enabling and disabling call DoStateTransition directly.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The private state and the three event flags are not in the list, so a copy starts Normal, with
// no pointer over it and no selection, whatever the source was doing.
Selectable::Selectable(const Selectable& other)
    : ComponentClone<Selectable>(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      SelectableSettings(other) {}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  if (!interactable_) {
    // An object that turns non-interactable gives up the selection, but only if it is the one
    // holding it.
    if (EventSystem* events = EventSystem::Current();
        events != nullptr && events->CurrentSelectedGameObject() == GetGameObject()) {
      events->SetSelectedGameObject(nullptr);
    }
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  const GameObject* object = GetGameObject();
  return object == nullptr || CanvasGroup::InteractableAt(*object);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  // The state has not changed, so EvaluateAndTransition would skip the repaint; the tint is
  // applied here without a fade.
  DoStateTransition(state_, true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  DoStateTransition(state_, true);
}

void Selectable::Select() {
  EventSystem* events = EventSystem::Current();
  if (events == nullptr || events->AlreadySelecting()) return;
  events->SetSelectedGameObject(GetGameObject());
}

// The order of the tests is the priority: a selected element under the pointer is Selected, not
// Highlighted, and while held down it is Pressed.
Selectable::SelectionState Selectable::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  if (!IsActiveAndEnabled()) return;
  const SelectionState state = Evaluate();
  // An instant request goes through even when the state is the same.
  if (state == state_ && !instant) return;
  state_ = state;
  DoStateTransition(state_, instant);
}

void Selectable::RefreshState() { EvaluateAndTransition(false); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* graphic = targetGraphic_.Get();
  if (graphic == nullptr) return;
  Color tint = colors_.normalColor;
  switch (state) {
    case SelectionState::Normal: tint = colors_.normalColor; break;
    case SelectionState::Highlighted: tint = colors_.highlightedColor; break;
    case SelectionState::Pressed: tint = colors_.pressedColor; break;
    case SelectionState::Selected: tint = colors_.selectedColor; break;
    case SelectionState::Disabled: tint = colors_.disabledColor; break;
  }
  graphic->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) {
    if (EventSystem* events = eventData.GetEventSystem(); events != nullptr) {
      events->SetSelectedGameObject(GetGameObject(), &eventData);
    }
  }
  // Set even when not interactable: Evaluate answers Disabled first, and the press shows if
  // interaction returns while the button is held.
  pointerDown_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Cleared without asking IsInteractable, so a press cannot outlive its release when the element
  // was disabled in between.
  pointerDown_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  pointerInside_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  pointerInside_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(PointerEventData* /*eventData*/) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(PointerEventData* /*eventData*/) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UISystem::Get().AddSelectable(*this);
  // The object may already be the selected one before this component is enabled, so the flag is
  // read from the event system instead of waiting for OnSelect.
  if (EventSystem* events = EventSystem::Current();
      events != nullptr && events->CurrentSelectedGameObject() == GetGameObject()) {
    hasSelection_ = true;
  }
  state_ = Evaluate();
  DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
  UISystem::Get().RemoveSelectable(*this);
  pointerDown_ = false;
  pointerInside_ = false;
  hasSelection_ = false;
  // Events that would clear the flags may not arrive while disabled, so the element is reset here
  // and its normal tint restored at once.
  state_ = SelectionState::Normal;
  DoStateTransition(state_, true);
}

}  // namespace engine
