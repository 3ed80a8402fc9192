/*
 * Start falls back to the main camera when none is set, then the object turns either there or on
 * each update.
 */
#include "game/camera/LookAtCamera.h"

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void LookAtCamera::LookCam() {
  engine::Camera* camera = lookAtCamera.Get();
  // Without a camera the rotation stays as it is.
  if (camera == nullptr) return;
  GetTransform()->LookAt(camera->GetTransform()->Position(), engine::Vector3::Up());
}

void LookAtCamera::Start() {
  if (!lookAtCamera) lookAtCamera = engine::Camera::Main();
  if (lookOnlyAtStart) LookCam();
}

void LookAtCamera::Update() {
  if (!lookOnlyAtStart) LookCam();
}
