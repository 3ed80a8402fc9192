/*
 * Update polls the wheel each frame, checks that the pointer is over this object's rectangle and
 * turns the axis value into notches for Scroll. Scroll converts notches to a change of the
 * normalized position.
 */
#include "ui/toolkit/ScrollWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

namespace {

// The input's wheel axis is notches times this.
constexpr float kAxisPerNotch = 0.1f;

}  // namespace

void ScrollWheel::Awake() {
  if (scrollRect == nullptr) scrollRect = GetComponent<engine::ScrollRect>();
}

void ScrollWheel::Update() {
  const float axis = engine::Input::GetAxisRaw("Mouse ScrollWheel");
  // A non-finite axis is dropped here, as std::clamp in Scroll could not bring a NaN back into
  // range.
  if (axis == 0.0f || !std::isfinite(axis) || scrollRect == nullptr) return;
  auto* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const engine::Canvas* canvas = nullptr;
  // Walks up the parents to the nearest canvas; with none found, the hit test gets a null camera.
  for (const engine::Transform* t = GetTransform(); t != nullptr && canvas == nullptr; t = t->Parent()) {
    canvas = t->GetGameObject()->GetComponent<engine::Canvas>();
  }
  const engine::Camera* camera = canvas != nullptr ? canvas->RootCanvas()->WorldCamera() : nullptr;
  if (!engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, engine::Input::MousePosition2D(), camera)) {
    return;
  }
  Scroll(axis / kAxisPerNotch);
}

void ScrollWheel::Scroll(float notches) {
  engine::RectTransform* content = scrollRect != nullptr ? scrollRect->Content() : nullptr;
  auto* view = GetComponent<engine::RectTransform>();
  if (content == nullptr || view == nullptr) return;
  const float range = content->GetRect().height - view->GetRect().height;
  // Content no taller than the view has nothing to scroll, and a range of 0 would be a division by
  // zero below.
  if (range <= 0.0f) return;
  const float now = scrollRect->VerticalNormalizedPosition();
  // With step 120 and a range of 600 one notch is worth 0.2, so a position of 0.9 stops at 1.
  scrollRect->SetVerticalNormalizedPosition(std::clamp(now + notches * step / range, 0.0f, 1.0f));
}
