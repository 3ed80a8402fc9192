/*
 * Combines the Depth flag with the current mode, so flags set earlier survive.
 */
#include "game/camera/FixDepthForAndroid.h"

#include "engine/render/Camera.h"

void FixDepthForAndroid::Awake() {
  if (auto* camera = GetComponent<engine::Camera>()) {
    camera->SetDepthTextureMode(camera->GetDepthTextureMode() | engine::DepthTextureMode::Depth);
  }
}
