/*
 * Awake connects the buttons of the scene data to their targets, and each press then reads the
 * target's present state and sets the opposite. No state is kept here, so changes made elsewhere
 * are respected.
 */
#include "tools/MainTestScene.h"

#include "engine/render/CameraClearFlags.h"
#include "engine/scene/ObjectRef.h"

void MainTestScene::Awake() {
  for (const TestObjectSet& set : testSets) {
    // A row lacking its button or target is skipped; the other rows still connect.
    if (set.button.Get() == nullptr || set.target.Get() == nullptr) continue;
    // The handler keeps its own reference and checks it at each press, since the target may be
    // gone by then.
    engine::ObjectRef<engine::GameObject> target(set.target.Get());
    Listen(set.button->onClick, [target] {
      if (engine::GameObject* object = target.Get()) ToggleObject(*object);
    });
  }
  for (const TestComponentSet& set : testMonoSets) {
    if (set.button.Get() == nullptr || set.target.Get() == nullptr) continue;
    engine::ObjectRef<engine::Behaviour> target(set.target.Get());
    Listen(set.button->onClick, [target] {
      if (engine::Behaviour* component = target.Get()) ToggleComponent(*component);
    });
  }
  if (skyboxButton.Get() != nullptr) Listen(skyboxButton->onClick, [this] { OnClickSkyboxButton(); });
}

void MainTestScene::ToggleObject(engine::GameObject& target) { target.SetActive(!target.ActiveInHierarchy()); }

void MainTestScene::ToggleComponent(engine::Behaviour& target) { target.SetEnabled(!target.Enabled()); }

void MainTestScene::OnClickSkyboxButton() {
  engine::Camera* camera = mainCamera.Get();
  if (camera == nullptr) return;
  // Any mode other than Skybox becomes Skybox, so a camera that starts in a third mode reaches the
  // solid colour on the second press.
  camera->SetClearFlags(camera->ClearFlags() == engine::CameraClearFlags::Skybox ? engine::CameraClearFlags::SolidColor
                                                                                : engine::CameraClearFlags::Skybox);
}
