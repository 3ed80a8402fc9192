#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "tools/TestComponentSet.h"
#include "tools/TestObjectSet.h"

// Scene data of the test scene: which button switches what.
struct MainTestSceneSettings {
  std::vector<TestObjectSet> testSets;
  std::vector<TestComponentSet> testMonoSets;
  engine::Ref<engine::Button> skyboxButton;
  engine::Ref<engine::Camera> mainCamera;
};

// Drives a development scene whose buttons switch scene objects and
// components on and off and the camera between its sky box and a solid
// colour, to compare looks and costs by eye.
class MainTestScene : public engine::ComponentClone<MainTestScene>, public MainTestSceneSettings {
 public:
  MainTestScene() = default;
  MainTestScene(const MainTestScene& o) : ComponentClone(o), MainTestSceneSettings(o) {}

  void Awake() override;

  // Active in the hierarchy becomes inactive; anything else becomes active.
  static void ToggleObject(engine::GameObject& target);
  static void ToggleComponent(engine::Behaviour& target);
  void OnClickSkyboxButton();
};
