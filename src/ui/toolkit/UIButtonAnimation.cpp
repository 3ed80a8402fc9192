/*
 * Shrinks a button while it is pressed and can also hold it in the clicked look. Awake records the
 * resting scale and shadow distances, which the later steps rely on. Pointer down starts
 * PressRoutine; pointer up, or disabling during a press, stops it and restores the recorded
 * values. StayClicked and ReleaseClicked work through a second slot, so the held look can start
 * and stop independently of a press.
 */
#include "ui/toolkit/UIButtonAnimation.h"

#include <cstddef>
#include <cstdint>

#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/Graphic.h"

namespace {

constexpr std::int64_t kPressVibrationMs = 30;
constexpr float kPressTime = 0.1f;

}  // namespace

void UIButtonAnimation::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  button = GetComponent<engine::Button>();
  initScale = GetTransform()->LocalScale();
  // The decrease is subtracted, not multiplied: with 0.05, a scale of 1 becomes 0.95 and a scale
  // of 2 becomes 1.95.
  clickedScale = initScale - engine::Vector3(decreaseScale, decreaseScale, decreaseScale);

  std::vector<engine::Shadow*> found;
  GetComponentsInChildren(found);
  // Entry i here belongs to entry i of initShadowDists, so both lists have to be filled in the
  // same order.
  shadows.assign(found.begin(), found.end());
  initShadowDists.clear();
  initShadowDists.reserve(found.size());
  for (engine::Shadow* shadow : found) initShadowDists.push_back(shadow->EffectDistance());
}

void UIButtonAnimation::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (playButtonSound) DeviceManager::Vibrate(kPressVibrationMs);
  pressed_ = true;
  SequenceUtil::RunInSlot(this, pressRoutine, PressRoutine());
}

void UIButtonAnimation::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  pressed_ = false;
  // Stopped before restoring, so that no later step of the routine can shrink the button again.
  SequenceUtil::StopInSlot(this, pressRoutine);
  Restore();
}

void UIButtonAnimation::OnDisable() {
  // Without the restore below, a button disabled during a press could come back shrunk. One that
  // is not pressed returns here, which leaves a StayClicked scale untouched.
  if (!pressed_) return;
  pressed_ = false;
  SequenceUtil::StopInSlot(this, pressRoutine);
  Restore();
}

void UIButtonAnimation::StayClicked() { SequenceUtil::RunInSlot(this, stayClickedRoutine, StayClickedRoutine()); }

void UIButtonAnimation::ReleaseClicked() {
  // Undoes what StayClickedRoutine writes, the colour and the scale; that routine does not touch
  // the shadows.
  SetTargetColor(false);
  GetTransform()->SetLocalScale(initScale);
  SequenceUtil::StopInSlot(this, stayClickedRoutine);
}

void UIButtonAnimation::Restore() {
  GetTransform()->SetLocalScale(initScale);
  for (std::size_t i = 0; i < shadows.size() && i < initShadowDists.size(); ++i) {
    // An entry that gives null is skipped without shifting the pairing of the others.
    if (engine::Shadow* shadow = shadows[i].Get()) shadow->SetEffectDistance(initShadowDists[i]);
  }
}

void UIButtonAnimation::SetTargetColor(bool pressed) {
  if (button == nullptr) button = GetComponent<engine::Button>();
  if (button == nullptr) {
    // StayClickedRoutine gets here every frame, so the error is logged once and not on each call.
    if (missingButtonLogged_) return;
    missingButtonLogged_ = true;
    engine::Log::Error("UIButtonAnimation on '" + GetGameObject()->Name() + "' has no Button to colour");
    return;
  }
  if (engine::Graphic* graphic = button->TargetGraphic()) {
    graphic->SetColor(pressed ? button->Colors().pressedColor : button->Colors().normalColor);
  }
}

engine::Sequence UIButtonAnimation::PressRoutine() {
  engine::Transform* transform = GetTransform();
  float curTime = 0.0f;
  // The body comes before the time test, so even a very short press writes the scale once. At 0.05
  // s the fraction is 0.5, half way between the two scales.
  do {
    const float fraction = engine::Mathf::Clamp01(curTime / kPressTime);
    transform->SetLocalScale(engine::Vector3::Lerp(initScale, clickedScale, fraction));
    if (decreaseShadow) {
      for (std::size_t i = 0; i < shadows.size() && i < initShadowDists.size(); ++i) {
        if (engine::Shadow* shadow = shadows[i].Get()) {
          shadow->SetEffectDistance(engine::Vector2::Lerp(initShadowDists[i], clickedShadowDist, fraction));
        }
      }
    }
    co_await engine::NextFrame();
    // Unscaled, so a press shows while the game is paused.
    curTime += engine::Time::UnscaledDeltaTime();
  } while (curTime < kPressTime);
}

// Has no exit of its own and runs until ReleaseClicked stops its slot or another StayClicked
// replaces it.
engine::Sequence UIButtonAnimation::StayClickedRoutine() {
  // Every frame, against the button's own colour changes.
  for (;;) {
    SetTargetColor(true);
    GetTransform()->SetLocalScale(clickedScale);
    co_await engine::NextFrame();
  }
}
