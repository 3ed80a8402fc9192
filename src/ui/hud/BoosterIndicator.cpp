/*
 * Drives a fill gauge and its panel: StartDecrease runs DecreaseSequence in a single slot, and the
 * sequence lowers the fill through SetGauge each frame.
 */
#include "ui/hud/BoosterIndicator.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/Image.h"
#include "common/SequenceUtil.h"

void BoosterIndicator::Init() {
  if (whitePanelAnim != nullptr) whitePanelAnim->SetActive(false);
  SetGauge(0.0f);
}

void BoosterIndicator::SetGauge(float ratio) {
  if (gauge != nullptr) gauge->SetFillAmount(ratio);
}

void BoosterIndicator::StartDecrease(float duration) {
  SequenceUtil::RunInSlot(this, decreaseSequence, DecreaseSequence(duration));
}

engine::Sequence BoosterIndicator::DecreaseSequence(float duration) {
  if (whitePanelAnim != nullptr) whitePanelAnim->SetActive(true);
  float t = 0.0f;
  // Two seconds long and half a second in, the gauge reads 0.75. A duration of zero or less skips
  // the loop, so nothing divides by zero.
  while (t < duration) {
    SetGauge(1.0f - t / duration);
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  SetGauge(0.0f);
  if (whitePanelAnim != nullptr) whitePanelAnim->SetActive(false);
}
