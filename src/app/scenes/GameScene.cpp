#include "app/scenes/GameScene.h"

#include "app/content/GameContent.h"
#include "app/content/GameLayers.h"
#include "common/ObjectManager.h"
#include "data/DataManager.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteAtlasBuilder.h"
#include "data/SpriteAtlasManager.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "services/AdManager.h"
#include "services/NotificationManager.h"
#include "services/PublishManager.h"
#include "services/SoundManager.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/LogoScreen.h"

namespace {

using engine::GameObject;

// The common canvas with its logo screen and the probe rectangle that the
// canvas conversions move around.
CommonUI* BuildCommonCanvas(GameObject* parent) {
  GameObject* canvasObject = GameObject::Create<engine::RectTransform>("CommonUI", parent->GetTransform());
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(100);
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720.0f, 1280.0f});
  scaler->SetMatchWidthOrHeight(0.0f);
  auto* common = canvasObject->AddComponent<CommonUI>();

  GameObject* probe = GameObject::Create<engine::RectTransform>("CanvasPosReference", canvasObject->GetTransform());
  common->canvasPosReference = probe->GetComponent<engine::RectTransform>();

  GameObject* logo = GameObject::Create<engine::RectTransform>("LogoScreen", canvasObject->GetTransform());
  common->logoScreen = logo->AddComponent<LogoScreen>();
  return common;
}

void Build(engine::Scene& /*scene*/) {
  GameLayers::Setup();

  GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();

  GameContent::BuildResourceRegistry();

  GameObject* data = GameObject::Create("DataManager");
  data->AddComponent<PublishManager>();
  data->AddComponent<PlayerPrefsManager>();
  data->AddComponent<DataManager>();
  data->AddComponent<DeviceManager>();

  SpriteAtlasBuilder::RegisterAtlases(static_cast<int>(ResourceManager::CharacterModelList().size()),
                                      SpriteAtlasBuilder::kStageCount);
  auto* sprites = GameObject::Create("SpriteAtlasManager")->AddComponent<SpriteAtlasManager>();
  sprites->spriteAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kMainAtlasName);
  sprites->flagAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName);

  GameObject* services = GameObject::Create("Services");
  services->AddComponent<SoundManager>();
  services->AddComponent<NotificationManager>();
  services->AddComponent<AdManager>();

  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  GameObject* managerObject = GameObject::Create("GameManager");
  managerObject->AddComponent<GameManager>();
  BuildCommonCanvas(managerObject);

  // Until the scene driver takes this action over, the headless summary says
  // that the launch came through the logo screen.
  engine::Summary::Set("launched", "0");
  GameManager::EndLogoScreenAction = [] { engine::Summary::Set("launched", "1"); };
}

}  // namespace

void GameScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }
