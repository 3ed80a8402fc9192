/*
 * Runs the camera rig's timed effects through the MainCamera that Awake finds on the same object.
 * Zooms go through the camera's ChangeLength, while the draw move takes over its fixedStepAction,
 * so the camera's physics step calls back into GachaStep. The kill zoom and the height watch each
 * have a slot of their own.
 */
#include "game/camera/MainCameraEffects.h"

#include "data/DeviceManager.h"
#include "engine/animation/Animation.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/core/Time.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "common/SequenceUtil.h"

namespace {

// The view centre sits this far ahead of the player along its heading.
constexpr float kLead = 0.3f;

}  // namespace

void MainCameraEffects::Awake() { camera = GetComponent<MainCamera>(); }

float MainCameraEffects::HeadingSign() const {
  const Player* player = camera != nullptr ? camera->targetPlayer : nullptr;
  return player == nullptr || player->MoveDirection.x >= 0.0f ? 1.0f : -1.0f;
}

void MainCameraEffects::ShowGameOverAnim(Player* attacker) {
  SequenceUtil::RunInSlot(this, killZoomRoutine, KillZoom(attacker));
}

engine::Sequence MainCameraEffects::KillZoom(Player* attacker) {
  if (camera == nullptr) co_return;
  // Read before the zoom starts, since CamLength changes during it. With a start of 10 and a
  // slowMotionLength of 0.3, the length eases to 6 over 0.3 s, then back to 10 over 0.06 s. A
  // boss's zoom is based on the length for its own level instead.
  const float start = camera->CamLength();
  const float zoom = attacker != nullptr && attacker->IsBoss ? camera->GetLength(attacker->Level) * BossKillZoomRatio
                                                             : start * KillZoomRatio;
  camera->ChangeLength(zoom, camera->slowMotionLength);
  co_await engine::WaitForSeconds(camera->slowMotionLength);
  camera->ChangeLength(start, camera->slowMotionLength * KillZoomReturn);
}

void MainCameraEffects::StartGachaAnim(engine::Action<> onEnd) {
  if (camera == nullptr) return;
  gachaEndAction = std::move(onEnd);
  gachaEnded = false;
  // The end must be captured before the next line moves the rig away from it.
  gachaEndPosition = GetTransform()->Position();
  GetTransform()->SetPosition(gachaStartPosition);
  gachaTime = 0.0f;
  camera->fixedStepAction = &MainCamera::GachaStep;
}

void MainCameraEffects::GachaStep() {
  if (camera == nullptr) return;
  if (const Player* player = camera->targetPlayer) {
    // Only x follows the player; y and z stay as captured. A player at x = 5 heading left gives
    // 4.7.
    gachaEndPosition.x = player->GetTransform()->Position().x + kLead * HeadingSign();
  }
  engine::Vector3 position;
  // A GachaAnimMaxTime of 0 goes straight to the arrival branch, so the division below never sees
  // it.
  if (gachaTime < camera->GachaAnimMaxTime) {
    const float t = engine::Mathf::Clamp01(camera->GachaAnimCurve.Evaluate(gachaTime / camera->GachaAnimMaxTime));
    position = gachaStartPosition + (gachaEndPosition - gachaStartPosition) * t;
  } else {
    // Steps keep reaching this branch after arrival while this step is installed; the flag limits
    // onEnd to one call.
    if (!gachaEnded) {
      gachaEnded = true;
      gachaEndAction.Invoke();
    }
    position = gachaEndPosition;
  }
  camera->targetPosition = position;
  GetTransform()->SetPosition(position);
  gachaTime += engine::Time::FixedDeltaTime();
}

void MainCameraEffects::StartShake() {
  // The vibration starts even when there is no shake animation to play.
  DeviceManager::Vibrate(ShakeVibrationTime);
  if (camera != nullptr && camera->shakeAnimation != nullptr) camera->shakeAnimation->Play();
}

void MainCameraEffects::StopShake() {
  if (camera == nullptr || camera->shakeAnimation == nullptr) return;
  camera->shakeAnimation->Stop();
  engine::Transform* lens = camera->shakeAnimation->GetTransform();
  lens->SetLocalPosition(engine::Vector3::Zero());
  lens->SetLocalRotation(engine::Quaternion::Identity());
}

void MainCameraEffects::CheckHeightBelowToTarget(float height, engine::Action<> action) {
  SequenceUtil::RunInSlot(this, heightRoutine, HeightWatch(height, std::move(action)));
}

// The height is tested before the first wait, so a rig already below acts without waiting a frame;
// one exactly at height keeps waiting.
engine::Sequence MainCameraEffects::HeightWatch(float height, engine::Action<> action) {
  while (GetTransform()->Position().y >= height) co_await engine::NextFrame();
  action.Invoke();
}
