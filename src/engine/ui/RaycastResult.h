#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One UI element under a screen point, as the event system's ray cast finds it.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  // Along the pointer's ray, from the camera (0 for overlay canvases).
  float distance = 0.0f;
  // Place in the list of the ray cast that found it (0 is topmost).
  int index = 0;
  // Drawing order inside its canvas (higher on top).
  int depth = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector2 screenPosition;

  bool IsValid() const { return gameObject != nullptr; }
  void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
