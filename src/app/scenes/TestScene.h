#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

class MainTestScene;

// The development test scene: the first stage under a camera, with buttons
// that switch the stage, its sunlight and the camera's sky box, to compare
// looks and costs by eye. Reports what the buttons switched in the run's
// summary ("stage_active", "sun_enabled", "clear").
class TestScene : public engine::ComponentClone<TestScene> {
 public:
  static constexpr const char* kName = "testscene";
  // The buttons' object names; each is labelled with its first word.
  static constexpr const char* kStageButton = "Stage Button";
  static constexpr const char* kSunButton = "Sun Button";
  static constexpr const char* kSkyButton = "Sky Button";

  static void Register();

  engine::ObjectRef<MainTestScene> driver;

  void Update() override;

 private:
  int lastStage = -1;
  int lastSun = -1;
  int lastClear = -1;
};
