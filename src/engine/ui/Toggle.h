#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// The scene data of a Toggle, copied whole with it.
struct ToggleSettings {
  bool isOn_ = true;
  ObjectRef<Graphic> graphic_;
};

// A selectable that flips isOn when clicked, shows its check graphic while
// on, and raises onValueChanged with the new value on every change.
class Toggle : public ComponentClone<Toggle, Selectable>, public IPointerClickHandler, protected ToggleSettings {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Changes the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);

  UIEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowCheck();

};

}  // namespace engine
