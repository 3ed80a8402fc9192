#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class ScrollRect;
}  // namespace engine

// Scrolls a vertical scroll view with the mouse wheel while the pointer is
// over it, a fixed distance per notch, kept inside the content.
class ScrollWheel : public engine::ComponentClone<ScrollWheel> {
 public:
  // The scroll view on the same object unless set.
  engine::Ref<engine::ScrollRect> scrollRect;
  // Content units per wheel notch.
  float step = 120.0f;

  // notches: positive away from the user, which shows what lies above.
  void Scroll(float notches);

  void Awake() override;
  void Update() override;
};
