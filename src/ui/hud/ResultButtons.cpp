/*
 * Enables or disables the animation components found on a button; a null button or an absent
 * component is skipped. Without withClip, the clip keeps its current state.
 */
#include "ui/hud/ResultButtons.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/toolkit/UIButtonAnimation.h"

void SetResultButtonAnimations(engine::Button* button, bool enabled, bool withClip) {
  if (button == nullptr) return;
  if (auto* press = button->GetGameObject()->GetComponent<UIButtonAnimation>()) press->SetEnabled(enabled);
  if (!withClip) return;
  if (auto* clip = button->GetGameObject()->GetComponent<engine::Animation>()) clip->SetEnabled(enabled);
}
