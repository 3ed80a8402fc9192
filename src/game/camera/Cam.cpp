#include "game/camera/Cam.h"

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

int Cam::StepIndex(int index, bool forward, bool back, int count) {
  if (forward) ++index;
  if (back) --index;
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  return index;
}

void Cam::Update() {
  // Without positions there is nowhere to go.
  if (CameraVector.empty()) return;
  const int count = static_cast<int>(CameraVector.size());
  CamIndex = StepIndex(CamIndex, engine::Input::GetButtonDown("Fire1"), engine::Input::GetButtonDown("Fire2"), count);
  // An index set out of range by the scene lands on the list.
  if (CamIndex >= count) CamIndex = count - 1;
  GetTransform()->SetPosition(CameraVector[static_cast<std::size_t>(CamIndex)]);
}
