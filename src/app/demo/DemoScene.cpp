#include "app/demo/DemoScene.h"

#include "app/demo/Blinker.h"
#include "app/demo/DemoStage.h"
#include "app/demo/Spinner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

void DemoScene::Register() {
  engine::SceneManager::RegisterScene(kName, [](engine::Scene&) {
    // The lamp is built once as a template, then copied: the copy's blinker
    // points at the copy's light, not at the template's.
    engine::GameObject* lampTemplate = engine::GameObject::CreateTemplate("Lamp");
    engine::GameObject* light = engine::GameObject::Create("Light", lampTemplate->GetTransform());
    auto* blinker = lampTemplate->AddComponent<Blinker>();
    blinker->target = light;
    blinker->interval = 0.5f;

    engine::GameObject* spinner = engine::GameObject::Create("Spinner");
    spinner->AddComponent<Spinner>()->degreesPerSecond = 90.0f;
    engine::Instantiate(*lampTemplate, spinner->GetTransform());

    DemoStage::Build();
  });
}
