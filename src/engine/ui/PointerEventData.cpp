#include "engine/ui/PointerEventData.h"

#include "engine/ui/Canvas.h"

namespace engine {

Camera* PointerEventData::EnterEventCamera() const {
  return pointerCurrentRaycast.canvas != nullptr ? pointerCurrentRaycast.canvas->EventCamera() : nullptr;
}

Camera* PointerEventData::PressEventCamera() const {
  return pointerPressRaycast.canvas != nullptr ? pointerPressRaycast.canvas->EventCamera() : nullptr;
}

}  // namespace engine
