#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None = 0, ColorTint = 1 };

// The scene data of a Selectable, copied whole with it.
struct SelectableSettings {
  bool interactable_ = true;
  ObjectRef<Graphic> targetGraphic_;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
};

// A UI element the pointer can press and the event system can select, with a
// state (normal, highlighted under the pointer, pressed, selected, disabled)
// shown by tinting its target graphic. It is interactable when its own flag
// is set and every canvas group above it allows interaction; a
// non-interactable selectable still blocks the pointer but reacts to nothing.
class Selectable : public ComponentClone<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   protected SelectableSettings {
 public:
  using Transition = SelectableTransition;
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  Selectable() = default;
  Selectable(const Selectable& other);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The own flag and the canvas groups above.
  virtual bool IsInteractable() const;
  // Defaults to the graphic on the same object when the selectable wakes.
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);

  SelectionState CurrentSelectionState() const { return state_; }
  bool IsPressed() const { return IsActiveAndEnabled() && IsInteractable() && pointerDown_; }
  bool IsHighlighted() const { return IsActiveAndEnabled() && IsInteractable() && pointerInside_; }
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(PointerEventData* eventData) override;
  void OnDeselect(PointerEventData* eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // For the UI pass: shows a state change that no event announced (a canvas group's).
  void RefreshState();

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant);

 private:
  SelectionState Evaluate() const;

  SelectionState state_ = SelectionState::Normal;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
