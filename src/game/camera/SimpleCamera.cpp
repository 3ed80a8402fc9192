/*
 * Enables the fixed camera and disables the free one at start, then flips both on each press of C.
 */
#include "game/camera/SimpleCamera.h"

#include "engine/input/Input.h"
#include "game/camera/SimpleFixedCamera.h"
#include "game/camera/SimpleFreeCamera.h"

void SimpleCamera::Start() {
  fixedCamera = GetComponent<SimpleFixedCamera>();
  freeCamera = GetComponent<SimpleFreeCamera>();
  if (fixedCamera != nullptr) fixedCamera->SetEnabled(true);
  if (freeCamera != nullptr) freeCamera->SetEnabled(false);
}

void SimpleCamera::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::C)) return;
  // Each flips from its own state, so they alternate only while their states differ.
  if (fixedCamera != nullptr) fixedCamera->SetEnabled(!fixedCamera->Enabled());
  if (freeCamera != nullptr) freeCamera->SetEnabled(!freeCamera->Enabled());
}
