/*
 * Shows the progress from one stage to the next as a gauge, and saves the experience behind it.
 * Init must come first: it reads the saved experience, resets the widgets and clears the credited
 * flag. CreditExp then writes the new total once, and PlayAnim calls it before running
 * GaugeSequence, which draws from the figures Init captured and not from the saved ones, so saving
 * early does not disturb the animation.
 */
#include "game/flow/NextWorld.h"

#include <algorithm>

#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

std::shared_ptr<engine::Sprite> Thumbnail(int stage) {
  const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
  return sprites != nullptr ? sprites->GetStageThumbnail(stage) : nullptr;
}

}  // namespace

void NextWorld::Awake() {
  effectRect = gaugeEffect != nullptr ? gaugeEffect->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
  animation = GetGameObject()->GetComponent<engine::Animation>();
}

void NextWorld::Init(int newStageNum, int newAddExp) {
  stageNum = newStageNum;
  startExp = PlayerPrefsManager::StageExp();
  addExp = newAddExp;
  maxExp = PlayerPrefsManager::ExpPerStage;
  credited = false;
  // A gauge still running from an earlier Init would go on writing its own fill over the one set
  // next.
  SequenceUtil::StopInSlot(this, gaugeSequence);
  SetFill(static_cast<float>(startExp) / static_cast<float>(maxExp));
  if (gaugeEffect != nullptr) gaugeEffect->Stop();
  if (worldImage != nullptr) worldImage->SetSprite(Thumbnail(stageNum));
  const int stages = static_cast<int>(ResourceManager::StageList().size());
  // Wraps after the last stage: with 5 stages, stage 4 is followed by 5 and stage 5 by 1. An empty
  // list gives 1 and avoids a modulo by zero.
  nextStageNum = stages > 0 ? stageNum % stages + 1 : 1;
  if (nextWorldImage != nullptr) nextWorldImage->SetSprite(Thumbnail(nextStageNum));
  if (nextWorldOpenEffect != nullptr) nextWorldOpenEffect->SetActive(false);
  if (animation != nullptr) animation->SetEnabled(false);
  if (shineEffect != nullptr) shineEffect->SetActive(false);
}

void NextWorld::CreditExp() {
  if (credited) return;
  credited = true;
  // The setter clears the stage and unlocks the next at 400, so it must run
  // once per match.
  PlayerPrefsManager::SetStageExp(startExp + addExp);
}

void NextWorld::PlayAnim(engine::Action<> endAction) {
  // Saved before the gauge starts, so stopping the animation midway does not lose the experience.
  CreditExp();
  SequenceUtil::RunInSlot(this, gaugeSequence, GaugeSequence(std::move(endAction)));
}

void NextWorld::SetFill(float fill) {
  fill = engine::Mathf::Clamp01(fill);
  if (gaugeBar != nullptr) gaugeBar->SetFillAmount(fill);
  // The effect rides on the end of the bar: half a gauge at a length of 245 puts it at x 122.5.
  if (effectRect != nullptr) effectRect->SetAnchoredPosition(engine::Vector2(fill * gaugeMaxLength, 0.0f));
}

engine::Sequence NextWorld::GaugeSequence(engine::Action<> endAction) {
  float elapsed = 0.0f;
  const float from = static_cast<float>(startExp);
  const float to = static_cast<float>(startExp + addExp);
  const float max = static_cast<float>(maxExp);
  SetFill(from / max);
  if (gaugeEffect != nullptr) gaugeEffect->Play();
  if (animation != nullptr) {
    animation->SetEnabled(true);
    animation->Play();
  }
  // Starting at the full interval makes the first pulse come with the second pass, as soon as any
  // time has been added.
  float vibrationClock = kVibrationInterval;
  bool first = true;
  for (;;) {
    if (!first) {
      elapsed += engine::Time::DeltaTime();
      vibrationClock += engine::Time::DeltaTime();
    }
    first = false;
    const float value = engine::Mathf::Lerp(from, to, engine::Mathf::Clamp01(elapsed / kFillTime));
    // The value is cut to whole points, so the bar moves in steps of one point of maxExp.
    const float fill = engine::Mathf::Clamp01(static_cast<float>(static_cast<int>(value)) / max);
    SetFill(fill);
    if (kVibrationInterval < vibrationClock) {
      vibrationClock -= kVibrationInterval;
      DeviceManager::Vibrate(30);
    }
    // A full gauge ends the run early: from 300 with 200 to add and a maximum of 400, it is full
    // after half of kFillTime.
    if (elapsed > kFillTime || fill >= 1.0f) {
      if (animation != nullptr) animation->Stop();
      GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
      if (fill < 1.0f) {
        SetFill(to / max);
        if (gaugeEffect != nullptr) gaugeEffect->Stop();
        if (animation != nullptr) animation->Stop();
      } else {
        if (shineEffect != nullptr) shineEffect->SetActive(true);
        if (animation != nullptr) animation->Play(kClearClip);
      }
      // The end action waits here, so that the final state stays in view for kEndWait first.
      co_await engine::WaitForSeconds(kEndWait);
      if (endAction) endAction.Invoke();
      co_return;
    }
    co_await engine::NextFrame();
  }
}
