/*
 * Builds a playable comparison scene in code and reports what its buttons have switched. Build
 * makes the object manager, takes the first stage from the resource registry, dresses it with
 * props, then adds camera, sun, canvas and buttons. It hands the stage, sun, camera and buttons to
 * a MainTestScene, the driver. A TestScene component on the same object holds a reference to that
 * driver, and its Update reads the state back through it, writing a summary entry when a value
 * differs from the one last seen. Register has to run before the scene manager can know the scene
 * by its name.
 */
#include "app/scenes/TestScene.h"

#include <string>
#include <string_view>

#include "app/content/GameContent.h"
#include "app/content/GameLayers.h"
#include "app/content/MeshBuilder.h"
#include "app/content/PropBuilder.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/FpsDisplay.h"
#include "tools/MainTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Makes a 150 by 70 button anchored to the middle of the parent's bottom edge, so x counts from
// the centre line and the 80 is a height above that edge. The name serves twice: whole as the
// object's name, and up to its first space as the label.
engine::Button* MakeButton(engine::RectTransform* parent, const char* name, float x) {
  auto* rect = GameObject::Create<engine::RectTransform>(name, parent)->GetComponent<engine::RectTransform>();
  rect->SetAnchorMin(Vector2(0.5f, 0.0f));
  rect->SetAnchorMax(Vector2(0.5f, 0.0f));
  rect->SetSizeDelta(Vector2(150.0f, 70.0f));
  rect->SetAnchoredPosition(Vector2(x, 80.0f));
  rect->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.2f, 0.35f, 0.85f));
  auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
  auto* label = GameObject::Create<engine::RectTransform>("Label", rect)->GetComponent<engine::RectTransform>();
  // Anchors on opposite corners with a zero size delta make the label exactly as large as the
  // button, so the text is centred on it and follows its size.
  label->SetAnchorMin(Vector2(0.0f, 0.0f));
  label->SetAnchorMax(Vector2(1.0f, 1.0f));
  label->SetSizeDelta(Vector2(0.0f, 0.0f));
  auto* text = label->GetGameObject()->AddComponent<engine::Text>();
  const std::string_view caption(name);
  // For "Stage Button" find gives 5 and the label reads "Stage". A name without a space gives
  // npos, and substr then takes the whole name.
  text->SetText(caption.substr(0, caption.find(" ")));
  text->SetFontSize(34);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());
  return button;
}

// The stage's volumes are invisible: a seabed along its ground and a few
// rocks give the eye something to compare.
void DressStage(engine::Transform* stage) {
  // The three flat materials are made once and shared by the props below.
  const auto sand = PropBuilder::Flat("TestSand", engine::Color(0.76f, 0.68f, 0.48f, 1.0f));
  const auto rock = PropBuilder::Flat("TestRock", engine::Color(0.35f, 0.38f, 0.42f, 1.0f));
  const auto weed = PropBuilder::Flat("TestWeed", engine::Color(0.2f, 0.6f, 0.35f, 1.0f));
  PropBuilder::Part("Seabed", stage, MeshBuilder::Box("TestSeabed", Vector3(228.0f, 4.0f, 40.0f)), sand,
                    Vector3(0.0f, -42.0f, 10.0f));
  // Seven rocks and weeds in a row, x running from -30 to 30 in steps of 10. The remainders vary
  // them in a repeatable way, so runs can be compared: rock 4 stands at x 10 with size 3 (2.1
  // high) and z 4, rock 5 at x 20 with size 4 and z 10.
  for (int i = 0; i < 7; ++i) {
    const float x = -30.0f + static_cast<float>(i) * 10.0f;
    const float size = 2.0f + static_cast<float>(i % 3);
    PropBuilder::Part("Rock" + std::to_string(i), stage, MeshBuilder::Ellipsoid("TestRock", Vector3(size, size * 0.7f, size)),
                      rock, Vector3(x, -40.0f, 4.0f + static_cast<float>(i % 2) * 6.0f));
    // Each weed stands 4 to the side of its rock and takes its length from the rock's size: 8, 9
    // or 10.
    PropBuilder::Part("Weed" + std::to_string(i), stage, MeshBuilder::Cone("TestWeed", 0.6f, 6.0f + size), weed,
                      Vector3(x + 4.0f, -40.0f, 2.0f), Vector3(-90.0f, 0.0f, 0.0f));
  }
}

void Build(engine::Scene& /*scene*/) {
  GameLayers::Setup();
  GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
  const ResourceManager* registry = GameContent::BuildResourceRegistry();
  // Without a first stage there is nothing to compare, so the scene ends here with just the object
  // manager: no camera, light or buttons are made. The test also protects the dereference below.
  if (registry->stageList.empty() || registry->stageList.front() == nullptr) {
    engine::Log::Error("TestScene: the game has no stage to show");
    return;
  }
  GameObject* stage = engine::Instantiate(*registry->stageList.front());
  stage->SetName("Stage");
  // The props become children of the stage, so switching the stage object off takes them along and
  // the comparison covers both.
  DressStage(stage->GetTransform());

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform()->SetPosition(Vector3(0.0f, -22.0f, -45.0f));
  cameraObject->GetTransform()->SetRotation(engine::Quaternion::Euler(20.0f, 0.0f, 0.0f));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::Skybox);
  camera->SetBackgroundColor(engine::Color(0.1f, 0.12f, 0.16f, 1.0f));

  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->GetTransform()->SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  auto* sun = sunObject->AddComponent<engine::Light>();
  sun->SetType(engine::LightType::Directional);
  sun->SetIntensity(1.1f);
  engine::RenderSettings::SetAmbientLight(engine::Color(0.35f, 0.42f, 0.5f, 1.0f));

  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = GameObject::Create<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The buttons are laid out for this width of 540: centres at -170, 0 and 170 with a width of 150
  // span -245 to 245, inside the half width of 270, with gaps of 20 between them.
  scaler->SetReferenceResolution(Vector2(540.0f, 960.0f));
  scaler->SetMatchWidthOrHeight(0.0f);
  auto* root = canvasObject->GetComponent<engine::RectTransform>();

  GameObject* driverObject = GameObject::Create("MainTestScene");
  // The object stays inactive until the driver's sets, button and camera are filled in, so its
  // components do not start on empty references. It must be switched on again as the last step.
  driverObject->SetActive(false);
  auto* driver = driverObject->AddComponent<MainTestScene>();
  // Update reads entry 0 of both sets, so the stage and the sun have to stay first in their lists.
  driver->testSets = {{MakeButton(root, TestScene::kStageButton, -170.0f), stage}};
  driver->testMonoSets = {{MakeButton(root, TestScene::kSunButton, 0.0f), sun}};
  driver->skyboxButton = MakeButton(root, TestScene::kSkyButton, 170.0f);
  driver->mainCamera = camera;
  driverObject->AddComponent<TestScene>()->driver = driver;
  driverObject->AddComponent<FpsDisplay>();
  driverObject->SetActive(true);
}

}  // namespace

void TestScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

// Turns the driver's targets into three numbers and publishes those that changed since the last
// frame. The remembered values start at -1, which neither the stage nor the sun number can be, so
// the first pass with a driver reports both even if no button was pressed.
void TestScene::Update() {
  const MainTestScene* scene = driver.Get();
  if (scene == nullptr) return;
  // An empty set or a lost target counts as switched off, the same as an inactive stage; the sun
  // below follows the same rule.
  const int stage = scene->testSets.empty() || scene->testSets[0].target.Get() == nullptr
                        ? 0
                        : (scene->testSets[0].target->ActiveSelf() ? 1 : 0);
  const int sun = scene->testMonoSets.empty() || scene->testMonoSets[0].target.Get() == nullptr
                      ? 0
                      : (scene->testMonoSets[0].target->Enabled() ? 1 : 0);
  const int clear = scene->mainCamera.Get() != nullptr ? static_cast<int>(scene->mainCamera->ClearFlags()) : 0;
  if (stage != lastStage) engine::Summary::Set("stage_active", std::to_string(stage));
  if (sun != lastSun) engine::Summary::Set("sun_enabled", std::to_string(sun));
  // Any clear mode other than Skybox is reported as "solid".
  if (clear != lastClear) {
    engine::Summary::Set("clear", clear == static_cast<int>(engine::CameraClearFlags::Skybox) ? "skybox" : "solid");
  }
  lastStage = stage;
  lastSun = sun;
  lastClear = clear;
}
