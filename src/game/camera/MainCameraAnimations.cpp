/*
 * Forwards the camera's effect calls to a MainCameraEffects component on the same object, which is
 * found or added on first use and then kept in a pointer.
 */
#include "game/camera/MainCamera.h"
#include "game/camera/MainCameraEffects.h"

// The match camera's effects that live in MainCameraEffects, reached through
// the camera as its callers know them.

MainCameraEffects* MainCamera::Effects() {
  if (effects == nullptr) effects = GetComponent<MainCameraEffects>();
  if (effects == nullptr) effects = GetGameObject()->AddComponent<MainCameraEffects>();
  return effects;
}

void MainCamera::ShowGameOverAnim(Player* attacker) { Effects()->ShowGameOverAnim(attacker); }

void MainCamera::StartGachaAnim(engine::Action<> onEnd) { Effects()->StartGachaAnim(std::move(onEnd)); }

void MainCamera::StartShake() { Effects()->StartShake(); }

void MainCamera::StopShake() { Effects()->StopShake(); }

void MainCamera::CheckHeightBelowToTarget(float height, engine::Action<> action) {
  Effects()->CheckHeightBelowToTarget(height, std::move(action));
}

void MainCamera::GachaStep() {
  // Reads the pointer directly, so a physics step adds no component; a draw started through the
  // camera has set it by then.
  if (effects != nullptr) effects->GachaStep();
}
