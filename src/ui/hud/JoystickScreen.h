#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class RectTransform;
}  // namespace engine

// A stand-alone floating joystick on a screen-space canvas: its base under
// the press, its knob within 100 pixels, and the same three callbacks as the
// play overlay's joystick.
class JoystickScreen : public engine::ComponentClone<JoystickScreen> {
 public:
  static constexpr float KnobRange = 100.0f;

  engine::Ref<engine::RectTransform> joystick;
  engine::Ref<engine::RectTransform> handle;
  engine::Vector3 touchStartPos;
  engine::Vector3 dragDelta;
  engine::Vector2 handleOffset;
  engine::Action<engine::Vector3> TouchStartAction;
  engine::Action<engine::Vector3> TouchStayAction;
  engine::Action<> TouchEndAction;
  float rotateSpeed = 50.0f;

  JoystickScreen() = default;
  // A copy has no callbacks: they belong to the code that set them.
  JoystickScreen(const JoystickScreen& other)
      : ComponentClone(other), joystick(other.joystick), handle(other.handle), rotateSpeed(other.rotateSpeed) {}

  // Finds "Joystick" and its "Handle" and starts reading the pointer.
  void Awake() override;

 private:
  engine::Sequence InputSequence();
};
