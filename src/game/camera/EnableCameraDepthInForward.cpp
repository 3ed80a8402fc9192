/*
 * Checks once, at start, and sets Depth only when the mode is None; other modes stay unchanged.
 */
#include "game/camera/EnableCameraDepthInForward.h"

#include "engine/render/Camera.h"

void EnableCameraDepthInForward::Start() {
  auto* camera = GetComponent<engine::Camera>();
  if (camera != nullptr && camera->GetDepthTextureMode() == engine::DepthTextureMode::None) {
    camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
  }
}
