/*
 * Polls the pointer in an endless coroutine, one pass per frame, and reports press, hold and
 * release through callbacks. Each pass tests them in that order. A press therefore places the base
 * before the hold step measures from it, and listeners hear the start before the first stay.
 */
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/PlayPopup.h"
#include "data/CanvasSpace.h"

// The floating joystick of the play overlay: the base appears where the
// primary pointer goes down, the knob follows it within joystickRadius, and
// the knob's offset steers the local player.

engine::Sequence PlayPopup::JoystickSequence() {
  for (;;) {
    if (engine::Input::GetMouseButtonDown(0)) {
      touchStartPos = engine::Input::MousePosition();
      if (joystick != nullptr) {
        joystick->SetAnchoredPosition(CanvasSpace::GetCanvasPosByScreenPos(touchStartPos));
        joystick->GetGameObject()->SetActive(true);
      }
      TouchStartAction.Invoke(touchStartPos);
    }
    if (engine::Input::GetMouseButton(0)) {
      const engine::Vector2 pointer = CanvasSpace::GetCanvasPosByScreenPos(engine::Input::MousePosition());
      const engine::Vector2 base = joystick != nullptr ? joystick->AnchoredPosition() : engine::Vector2();
      const engine::Vector2 offset = pointer - base;
      // Limits the knob to the radius but keeps its direction: with a radius of 100, an offset of
      // (300, 400) becomes (60, 80) and steers (0.6, 0.8), while (30, 40) is kept and steers (0.3,
      // 0.4).
      const float length = offset.Magnitude() < joystickRadius ? offset.Magnitude() : joystickRadius;
      handleOffset = offset.Normalized() * length;
      if (joystickHandle != nullptr) joystickHandle->SetAnchoredPosition(handleOffset);
      const engine::Vector2 direction = handleOffset / joystickRadius;
      TouchStayAction.Invoke(engine::Vector3(direction.x, direction.y, 0.0f));
    }
    if (engine::Input::GetMouseButtonUp(0)) {
      moveDirection = engine::Vector3();
      if (joystick != nullptr) joystick->GetGameObject()->SetActive(false);
      TouchEndAction.Invoke();
    }
    co_await engine::NextFrame();
  }
}
