#pragma once

#if defined(SEAFEAST_HAVE_DESKTOP)

#include <functional>

#include "app/scenes/MatchScene.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectShaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/camera/MainCamera.h"
#include "game/camera/SubmergedEffect.h"

namespace desktoptest {

// Loads the first stage's match without its HUD (the world view alone) and
// lets it settle over 30 rendered frames.
inline void LoadTheStageMatch(const std::function<void()>& renderFrame) {
  engine::EffectShaders::Register();
  engine::Random::InitState(5);
  MatchScene::Register();
  MatchScene::Configure(1, false);
  MatchScene::ConfigureHud(false, false);
  engine::SceneManager::LoadScene(MatchScene::kName);
  for (int i = 0; i < 30; ++i) renderFrame();
}

// Loads the first stage's match, lets it settle, then holds the main camera
// just above the sea looking along it, so the surface fills the lower half.
// The camera's submerged effect, or null when the stage lost it.
inline SubmergedEffect* HoldCameraAboveTheStageSea(const std::function<void()>& renderFrame) {
  LoadTheStageMatch(renderFrame);
  for (MainCamera* follow : engine::FindObjectsOfType<MainCamera>()) follow->SetEnabled(false);
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return nullptr;
  auto* effect = camera->GetGameObject()->GetComponent<SubmergedEffect>();
  if (effect == nullptr) return nullptr;
  engine::Transform* lens = camera->GetTransform();
  const engine::Vector3 at = lens->Position();
  lens->SetPosition(engine::Vector3(at.x, effect->waterLevel + 2.0f, at.z));
  lens->SetRotation(engine::Quaternion::Euler(10.0f, 0.0f, 0.0f));
  return effect;
}

}  // namespace desktoptest

#endif
