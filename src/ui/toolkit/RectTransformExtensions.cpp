/*
 * Changes a rectangle by reading a whole two-component vector, replacing one component and writing
 * the vector back, which is what leaves the other coordinate alone. The edge and height setters
 * share one null check that logs the failed operation; the edge setters hand back the pointer they
 * were given, null included. ApplyNonZero does its own null check, writes position and size, and
 * then goes through the edge setters.
 */
#include "ui/toolkit/RectTransformExtensions.h"

#include <string>

#include "engine/core/Log.h"

namespace {

// The operation name goes into the log so that a null rectangle can be traced to the setter that
// got it.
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
  // The upper-right offset grows outwards, so an inset of 20 is stored as x = -20, and a negative
  // inset moves the edge out.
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

void RectTransformExtensions::ApplyNonZero(engine::RectTransform* rect, engine::Vector2 pos, engine::Vector2 size,
                                           engine::Vector2 offsetHorizontal, engine::Vector2 offsetVertical) {
  // Null is accepted silently here, because ResolutionResolver passes its rectangle on without
  // checking that the object has one.
  if (rect == nullptr) return;
  if (!(pos.x == 0.0f && pos.y == 0.0f)) {
    const engine::Vector2 current = rect->AnchoredPosition();
    // Each axis falls back on its own: pos (0, 40) over a current (15, 5) writes (15, 40).
    rect->SetAnchoredPosition({pos.x != 0.0f ? pos.x : current.x, pos.y != 0.0f ? pos.y : current.y});
  }
  if (!(size.x == 0.0f && size.y == 0.0f)) {
    const engine::Vector2 current = rect->SizeDelta();
    rect->SetSizeDelta({size.x != 0.0f ? size.x : current.x, size.y != 0.0f ? size.y : current.y});
  }
  if (offsetHorizontal.x != 0.0f) SetLeft(rect, offsetHorizontal.x);
  if (offsetHorizontal.y != 0.0f) SetRight(rect, offsetHorizontal.y);
  // In the vertical pair x is the top and y the bottom, so (12, 0) insets the top by 12 and leaves
  // the bottom as it is.
  if (offsetVertical.x != 0.0f) SetTop(rect, offsetVertical.x);
  if (offsetVertical.y != 0.0f) SetBottom(rect, offsetVertical.y);
}
