#include "app/scenes/GameScene.h"

#include <memory>
#include <string>
#include <utility>

#include "app/content/DevToolsContent.h"
#include "app/content/GameContent.h"
#include "app/content/GameLayers.h"
#include "app/content/HouseAdContent.h"
#include "app/content/OrthoViewContent.h"
#include "app/content/SoundContent.h"
#include "app/content/UIContent.h"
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
#include "game/scenes/GoldCounterLink.h"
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
#include "ui/menus/TitleScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ScreenType.h"
#include "ui/menus/ShopPopup.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

using engine::GameObject;

GameSceneOptions& Options() {
  static GameSceneOptions options;
  return options;
}

// The overlay view's part of the interim flow: the counter's coin, the shop
// popup's blind, and the shop's paid gold flying in as coins from its offer.
void ConnectOverlayView(MainUI& ui, OrthoView& view) {
  GoldInfo* gold = ui.GoldInfo();
  ShopPopup* shop = ui.ShopPopup();
  if (gold == nullptr || shop == nullptr) return;
  GoldCounterLink::Connect(view, *gold);
  const engine::ObjectRef<OrthoView> overlay(&view);
  const engine::ObjectRef<GoldInfo> counter(gold);
  const engine::ObjectRef<ShopPopup> popup(shop);
  view.Listen(shop->ShowAction, [overlay] {
    if (OrthoView* live = overlay.Get()) live->ShowBlind();
  });
  view.Listen(shop->HideAction, [overlay] {
    if (OrthoView* live = overlay.Get()) live->HideBlind();
  });
  view.Listen(shop->GoldAction, [overlay, counter, popup](int) {
    OrthoView* liveView = overlay.Get();
    GoldInfo* liveGold = counter.Get();
    ShopPopup* liveShop = popup.Get();
    if (liveView == nullptr || liveGold == nullptr || liveShop == nullptr) return;
    const engine::GameObject* offer = ChildLookup::FindObject(*liveShop->GetGameObject(), "WatchButton");
    const engine::GameObject* from = offer != nullptr ? offer : liveShop->GetGameObject();
    GoldCounterLink::PlayGoldEffect(*liveView, *liveGold, from->GetTransform()->Position());
  });
}

// The flow the game scene runs until the title screen lands: after the logo
// the title shows with the gold counter, and the back key on the title asks
// whether to quit; deeper screens hand the key back down the registry.
void InstallInterimFlow(MainUI* mainUI, OrthoView* orthoView) {
  const engine::ObjectRef<MainUI> root(mainUI);
  const engine::ObjectRef<OrthoView> overlay(orthoView);
  // Until the title screen holds a house advert of its own, the interim
  // flow places one below its logo and refreshes it as the title shows.
  auto houseAd = std::make_shared<engine::ObjectRef<HouseAdNative>>();
  GameManager::EndLogoScreenAction = [root, overlay, houseAd] {
    engine::Summary::Set("launched", "1");
    MainUI* ui = root.Get();
    if (ui == nullptr) return;
    // The root has made its counter and popup by now.
    if (ui->GoldInfo() != nullptr && ui->ShopPopup() != nullptr) {
      ui->GoldInfo()->BuyButtonAction = [root](GoldInfo&) {
        if (MainUI* live = root.Get()) live->ShopPopup()->Show();
      };
    }
    OrthoView* view = overlay.Get();
    if (view != nullptr) ConnectOverlayView(*ui, *view);
    ui->SetScreensActive(false);
    ui->Init();
    ui->ShowScreen(ScreenType::Title);
    if (view != nullptr) view->ShowTitleView();
    ui->ShowGoldInfo();
    if (houseAd->Get() == nullptr && ui->TitleScreen() != nullptr) {
      *houseAd = engine::ObjectRef<HouseAdNative>(HouseAdContent::Build(
          ui->TitleScreen()->GetTransform(), engine::Vector2(0.5f, 0.0f), engine::Vector2(0.0f, 290.0f)));
    }
    if (HouseAdNative* advert = houseAd->Get()) advert->Init();
  };
  GameManager::BackButtonAction = [root] {
    MainUI* ui = root.Get();
    const BaseScreen* top = ui != nullptr ? ui->TopmostActiveScreen() : nullptr;
    const bool shopOpen = ui != nullptr && ui->ShopPopup() != nullptr && ui->ShopPopup()->IsOpen();
    if (!shopOpen && (top == nullptr || top == static_cast<const BaseScreen*>(ui->TitleScreen()))) {
      CommonUI::ShowExitScreen();
    } else {
      ui->OnClickBackButton();
    }
  };
  engine::Summary::SetRefresher([root] {
    std::string screen = CommonUI::OpenDialogName();
    if (screen.empty()) {
      const MainUI* ui = root.Get();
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

void Build(engine::Scene& /*scene*/) {
  GameLayers::Setup();

  GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();

  // Before the resource registry: pooled templates that fit themselves to
  // the screen ask the device service for the screen class as they wake.
  GameObject* data = GameObject::Create("DataManager");
  data->AddComponent<PublishManager>();
  data->AddComponent<PlayerPrefsManager>();
  data->AddComponent<DataManager>();
  data->AddComponent<DeviceManager>();

  const ResourceManager* registry = GameContent::BuildResourceRegistry();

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
  if (Options().adNetwork) adverts->SetNetwork(Options().adNetwork());

  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  MainUI* mainUI = UIContent::BuildMainUI();
  OrthoView* orthoView = OrthoViewContent::Build();

#if SEAFEAST_DEV_TOOLS
  DevToolsContent::Build();
#endif

  GameObject* managerObject = GameObject::Create("GameManager");
  managerObject->AddComponent<GameManager>();
  UIContent::BuildCommonCanvas(managerObject);

  // Until the scene driver takes these actions over, the headless summary
  // says that the launch came through the logo screen.
  engine::Summary::Set("launched", "0");
  InstallInterimFlow(mainUI, orthoView);
}

}  // namespace

void GameScene::Configure(GameSceneOptions options) { Options() = std::move(options); }

void GameScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }
