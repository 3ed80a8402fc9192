#include "ui/toolkit/RectTransformExtensions.h"

#include <string>

#include "engine/core/Log.h"

namespace {

bool Present(const engine::RectTransform* rect, const char* operation) {
  if (rect != nullptr) return true;
  engine::Log::Error(std::string("RectTransformExtensions.") + operation + ": no rect transform");
  return false;
}

}  // namespace

engine::RectTransform* RectTransformExtensions::SetLeft(engine::RectTransform* rect, float value) {
  if (!Present(rect, "SetLeft")) return rect;
  engine::Vector2 offset = rect->OffsetMin();
  offset.x = value;
  rect->SetOffsetMin(offset);
  return rect;
}

engine::RectTransform* RectTransformExtensions::SetRight(engine::RectTransform* rect, float value) {
  if (!Present(rect, "SetRight")) return rect;
  engine::Vector2 offset = rect->OffsetMax();
  offset.x = -value;
  rect->SetOffsetMax(offset);
  return rect;
}

engine::RectTransform* RectTransformExtensions::SetBottom(engine::RectTransform* rect, float value) {
  if (!Present(rect, "SetBottom")) return rect;
  engine::Vector2 offset = rect->OffsetMin();
  offset.y = value;
  rect->SetOffsetMin(offset);
  return rect;
}

engine::RectTransform* RectTransformExtensions::SetTop(engine::RectTransform* rect, float value) {
  if (!Present(rect, "SetTop")) return rect;
  engine::Vector2 offset = rect->OffsetMax();
  offset.y = -value;
  rect->SetOffsetMax(offset);
  return rect;
}

void RectTransformExtensions::SetHeight(engine::RectTransform* rect, float value) {
  if (!Present(rect, "SetHeight")) return;
  engine::Vector2 size = rect->SizeDelta();
  size.y = value;
  rect->SetSizeDelta(size);
}
