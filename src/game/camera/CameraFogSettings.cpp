/*
 * Saves the scene fog and sets its own just before its camera renders, then restores the saved
 * value afterwards, so other cameras keep the scene's setting.
 */
#include "game/camera/CameraFogSettings.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

void CameraFogSettings::OnEnable() {
  camera_ = GetComponent<engine::Camera>();
  if (!camera_) return;
  preRender_ = camera_->onPreRender.Add([this](engine::Camera&) {
    previousFog = engine::RenderSettings::Fog();
    engine::RenderSettings::SetFog(enableFog);
  });
  postRender_ = camera_->onPostRender.Add([this](engine::Camera&) { engine::RenderSettings::SetFog(previousFog); });
}

void CameraFogSettings::OnDisable() {
  // Removing both callbacks by their ids keeps a later OnEnable from doubling them.
  if (engine::Camera* camera = camera_.Get()) {
    camera->onPreRender.Remove(preRender_);
    camera->onPostRender.Remove(postRender_);
  }
  camera_.Reset();
}
