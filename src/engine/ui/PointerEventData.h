#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;

// One pointer as the event system reports it to handlers: where it is, where
// it went down, what it pressed, what it is over and whether it is dragging.
// Game code makes one to ray cast a screen point (RaycastAll).
class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  explicit PointerEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

  EventSystem* GetEventSystem() const { return eventSystem_; }

  // Screen pixels, origin bottom-left.
  Vector2 position;
  // Movement since the last frame.
  Vector2 delta;
  Vector2 pressPosition;
  InputButton button = InputButton::Left;
  int pointerId = -1;
  // The handler of the press (the pointer-down handler, or the click handler without one).
  GameObject* pointerPress = nullptr;
  // The object the ray hit when the pointer went down, handler or not.
  GameObject* rawPointerPress = nullptr;
  // The object the pointer is over (the one that got the enter event).
  GameObject* pointerEnter = nullptr;
  GameObject* pointerDrag = nullptr;
  // Objects that got an enter event and no exit yet.
  std::vector<GameObject*> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  // Drags start only after the pointer moves the event system's threshold.
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;
  // A handler may mark the event used; the event system does not look at it.
  bool used = false;
  void Use() { used = true; }

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
  // The cameras of the canvases hit now and at the press (null for overlay
  // canvases), for converting the pointer into those elements' space.
  Camera* EnterEventCamera() const;
  Camera* PressEventCamera() const;

 private:
  EventSystem* eventSystem_;
};

}  // namespace engine
