/*
 * Forwards each canvas query to a function pointer in one installed table, so callers need not
 * depend on the code that answers it. Each pointer is tested on its own at every call, so a partly
 * filled table serves the entries it has and the rest fall back to zero or null.
 */
#include "data/CanvasSpace.h"

namespace {

CanvasSpace::Functions installed;

}  // namespace

// Replaces the whole table by copy: an entry left null goes back to its fallback even if an
// earlier table had set it.
void CanvasSpace::Install(const Functions& functions) { installed = functions; }

// Zero can also be a real answer, so a caller cannot tell from it that no function is installed.
engine::Vector2 CanvasSpace::RectSize() {
  return installed.rectSize != nullptr ? installed.rectSize() : engine::Vector2::Zero();
}

engine::CanvasScaler* CanvasSpace::CanvasScaler() {
  return installed.canvasScaler != nullptr ? installed.canvasScaler() : nullptr;
}

engine::Vector2 CanvasSpace::GetStandardCanvasPos(const engine::RectTransform* rect) {
  return installed.getStandardCanvasPos != nullptr ? installed.getStandardCanvasPos(rect) : engine::Vector2::Zero();
}

engine::Vector3 CanvasSpace::GetScreenPosByCanvasPos(engine::Vector2 canvasPos) {
  return installed.getScreenPosByCanvasPos != nullptr ? installed.getScreenPosByCanvasPos(canvasPos)
                                                      : engine::Vector3::Zero();
}

engine::Vector3 CanvasSpace::CanvasToWorldPos(engine::Vector2 canvasPos) {
  return installed.canvasToWorldPos != nullptr ? installed.canvasToWorldPos(canvasPos) : engine::Vector3::Zero();
}

engine::Vector2 CanvasSpace::Size() { return installed.size != nullptr ? installed.size() : engine::Vector2::Zero(); }

engine::Vector2 CanvasSpace::GetCanvasPosByScreenPos(const engine::Vector3& screenPos) {
  return installed.getCanvasPosByScreenPos != nullptr ? installed.getCanvasPosByScreenPos(screenPos)
                                                      : engine::Vector2::Zero();
}

engine::Vector2 CanvasSpace::WorldToCanvasPos(const engine::Vector3& worldPos) {
  return installed.worldToCanvasPos != nullptr ? installed.worldToCanvasPos(worldPos) : engine::Vector2::Zero();
}
