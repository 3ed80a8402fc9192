#include "app/scenes/GameScene.h"

#include <memory>
#include <string>
#include <utility>

#include "app/content/DevToolsContent.h"
#include "app/content/GachaContent.h"
#include "app/content/HudContent.h"
#include "app/content/IntroContent.h"
#include "app/content/GameContent.h"
#include "app/content/GameLayers.h"
#include "app/content/OrthoViewContent.h"
#include "app/content/SoundContent.h"
#include "app/content/UIContent.h"
#include "app/scenes/MatchScene.h"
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
#include "engine/render/Camera.h"
#include "game/creatures/Gacha.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/Intro.h"
#include "game/flow/World.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/OrthoView.h"
#include "services/AdMobManager.h"
#include "services/Analytics.h"
#include "services/FacebookManager.h"
#include "services/HouseAdManager.h"
#include "services/NotificationManager.h"
#include "services/PublishManager.h"
#include "services/SoundManager.h"
#include "engine/scene/ObjectRef.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ScreenType.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/UnlockScreen.h"

namespace {

using engine::GameObject;

GameSceneOptions& Options() {
  static GameSceneOptions options;
  return options;
}

// The headless summary names the dialog or the screen in front and the gold.
void InstallSummary(MainUI* mainUI) {
  const engine::ObjectRef<MainUI> root(mainUI);
  engine::Summary::SetRefresher([root] {
    std::string screen = CommonUI::OpenDialogName();
    const MainUI* ui = root.Get();
    if (screen.empty() && ui != nullptr && ui->ShopPopup() != nullptr && ui->ShopPopup()->IsOpen()) {
      screen = "ShopPopup";
    }
    if (screen.empty() && ui != nullptr && ui->UnlockScreen() != nullptr &&
        ui->UnlockScreen()->GetGameObject()->ActiveInHierarchy()) {
      screen = "UnlockScreen";
    }
    if (screen.empty()) {
      const BaseScreen* top = ui != nullptr ? ui->TopmostActiveScreen() : nullptr;
      screen = top != nullptr ? top->GetGameObject()->Name() : "none";
    }
    engine::Summary::Set("screen", screen);
    engine::Summary::Set("gold", std::to_string(PlayerPrefsManager::Gold()));
  });
}

// What the game starts of the platform when it launches: the analytics
// session, the notification clean-up (the manager clears the game's
// notifications and keeps its channel as it starts), the social SDK with
// this activation, and the house adverts' download.
void StartPlatformServices(GameObject* services) {
  Analytics::StartSession();
  services->AddComponent<NotificationManager>();
  services->AddComponent<FacebookManager>();
  services->AddComponent<HouseAdManager>();
}

void BuildScene(engine::Scene& /*scene*/) {
  GameLayers::Setup();

  GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();

  // Before the resource registry: pooled templates that fit themselves to
  // the screen ask the device service for the screen class as they wake.
  GameObject* data = GameObject::Create("DataManager");
  data->AddComponent<PublishManager>();
  data->AddComponent<PlayerPrefsManager>();
  data->AddComponent<DataManager>();
  data->AddComponent<DeviceManager>();

  ResourceManager* registry = GameContent::BuildResourceRegistry();

  // The registry's own lists: while the scene is built nothing has woken, so
  // the static accessors have no instance to read yet.
  SpriteAtlasBuilder::RegisterAtlases(static_cast<int>(registry->characterModelList.size()),
                                      static_cast<int>(registry->stageList.size()));
  auto* sprites = GameObject::Create("SpriteAtlasManager")->AddComponent<SpriteAtlasManager>();
  sprites->spriteAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kMainAtlasName);
  sprites->flagAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName);

  GameObject* services = GameObject::Create("Services");
  SoundContent::AddSoundManager(services);
  StartPlatformServices(services);
  auto* adverts = services->AddComponent<AdMobManager>();
  if (auto network = GameScene::MakeAdNetwork()) adverts->SetNetwork(std::move(network));

  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  MainUI* mainUI = UIContent::BuildMainUI();
  OrthoView* orthoView = OrthoViewContent::Build();
  Gacha* gacha = GachaContent::Build();
  // A first launch saves the player's country from the device: the title
  // shows its flag and opponents draw their countries partly from it.
  if (PlayerPrefsManager::CountryName().empty()) PlayerPrefsManager::SetCountryName(DeviceManager::GetCountryName());
  World* world = registry != nullptr ? MatchScene::BuildWorldObject(*registry) : nullptr;
  // The world camera leaves the overlay view's layers to the view's own cameras.
  // The scene wakes its objects after this build, so the lens is found as it stands.
  if (world != nullptr) {
    if (auto* lens = world->GetGameObject()->GetComponentInChildren<engine::Camera>(true)) {
      lens->SetCullingMask(OrthoViewContent::WorldCameraMask());
    }
  }

#if SEAFEAST_DEV_TOOLS
  DevToolsContent::Build();
#endif

  GameObject* managerObject = GameObject::Create("GameManager");
  managerObject->AddComponent<GameManager>();
  UIContent::BuildCommonCanvas(managerObject);
  // After the common canvas: the HUD uses the one the game manager keeps.
  const HudContent::Hud hud = HudContent::Build();

  // The driver says in the headless summary when the launch came through the logo.
  engine::Summary::Set("launched", "0");
  auto* driver = GameObject::Create("MainScene")->AddComponent<MainScene>();
  driver->mainUI = mainUI;
  driver->orthoView = orthoView;
  driver->world = world;
  driver->gacha = gacha;
  driver->playPopup = hud.playPopup;
  driver->introToPlay = IntroContent::Build(IntroKind::ToPlay);
  driver->introToTitle = IntroContent::Build(IntroKind::ToTitle);
  driver->introToBattleMode = IntroContent::Build(IntroKind::ToBattleMode);
  driver->worldUI = hud.worldUI;
  // While the intro to play runs the offer takes no taps.
  if (world != nullptr && world->tryShark != nullptr && driver->introToPlay != nullptr) {
    world->tryShark->introToPlay = driver->introToPlay->GetGameObject();
  }
  // The driver holds the world and the view as its children.
  if (world != nullptr) world->GetTransform()->SetParent(driver->GetTransform(), false);
  orthoView->GetTransform()->SetParent(driver->GetTransform(), false);
  if (gacha != nullptr) gacha->GetTransform()->SetParent(driver->GetTransform(), false);
  for (Intro* intro : {driver->introToPlay.Get(), driver->introToTitle.Get(), driver->introToBattleMode.Get()}) {
    if (intro != nullptr) intro->GetTransform()->SetParent(driver->GetTransform(), false);
  }
  InstallSummary(mainUI);
}

}  // namespace

void GameScene::Configure(GameSceneOptions options) { Options() = std::move(options); }

void GameScene::Build(engine::Scene& scene) { BuildScene(scene); }

void GameScene::Register() { engine::SceneManager::RegisterScene(kName, BuildScene); }

std::shared_ptr<AdNetwork> GameScene::MakeAdNetwork() {
  return Options().adNetwork ? Options().adNetwork() : nullptr;
}
