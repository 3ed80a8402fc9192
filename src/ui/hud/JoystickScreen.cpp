/*
 * Runs the joystick as one endless sequence that Awake starts. Each frame tests press, hold and
 * release in that order, so the frame of a press already reports a direction, measured from the
 * start point that press has just stored.
 */
#include "ui/hud/JoystickScreen.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/RectTransform.h"

void JoystickScreen::Awake() {
  if (engine::Transform* base = GetTransform()->Find("Joystick")) {
    joystick = base->GetGameObject()->GetComponent<engine::RectTransform>();
    if (engine::Transform* knob = base->Find("Handle")) handle = knob->GetGameObject()->GetComponent<engine::RectTransform>();
  }
  StartSequence(InputSequence());
}

engine::Sequence JoystickScreen::InputSequence() {
  for (;;) {
    if (engine::Input::GetMouseButtonDown(0)) {
      touchStartPos = engine::Input::MousePosition();
      if (joystick != nullptr) {
        joystick->SetPosition(touchStartPos);
        joystick->GetGameObject()->SetActive(true);
      }
      TouchStartAction.Invoke(touchStartPos);
    }
    if (engine::Input::GetMouseButton(0)) {
      dragDelta = engine::Input::MousePosition() - touchStartPos;
      if (handle != nullptr && joystick != nullptr) {
        handle->SetPosition(joystick->Position() + dragDelta);
        // The knob first goes to the full drag, then back within KnobRange of its anchor: a drag
        // of 300 to the right ends at (100, 0) when canvas and screen units match.
        handleOffset = engine::Vector2::ClampMagnitude(handle->AnchoredPosition(), KnobRange);
        handle->SetAnchoredPosition(handleOffset);
      }
      // The factor is 1 / KnobRange, so a knob at (50, 0) gives (0.5, 0); change both together.
      const engine::Vector2 direction = handleOffset * 0.01f;
      TouchStayAction.Invoke(engine::Vector3(direction.x, direction.y, 0.0f));
    }
    if (engine::Input::GetMouseButtonUp(0)) {
      dragDelta = engine::Vector3();
      if (joystick != nullptr) joystick->GetGameObject()->SetActive(false);
      TouchEndAction.Invoke();
    }
    co_await engine::NextFrame();
  }
}
