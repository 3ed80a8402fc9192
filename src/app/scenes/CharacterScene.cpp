/*
 * Builds the character screen around the match world and drives it. The builder creates the world,
 * the atlases, the services and the UI, then hands them to a link and a driver on one object. Once
 * started, the driver prepares the saved data, shows the world's title view, hooks up the
 * callbacks and opens the character screen. From then on it acts through those callbacks, and a
 * refresher keeps the run's summary up to date.
 */
#include "app/scenes/CharacterScene.h"

#include <string>
#include <utility>

#include "app/content/GachaContent.h"
#include "app/content/OrthoViewContent.h"
#include "app/content/UIContent.h"
#include "app/scenes/MatchScene.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteAtlasBuilder.h"
#include "data/SpriteAtlasManager.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/LocalPlayer.h"
#include "game/creatures/Gacha.h"
#include "game/flow/GameManager.h"
#include "game/flow/World.h"
#include "game/scenes/CharacterScreenLink.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/OrthoView.h"
#include "services/AdMobManager.h"
#include "services/PublishManager.h"
#include "services/SoundManager.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/LogoScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ScreenType.h"
#include "ui/menus/ShopPopup.h"

namespace {

using engine::GameObject;

// Holds the factory in a function-local static, so it can be set before any scene exists and is
// still there when the scene is built again. It is empty until Configure is called.
std::function<std::shared_ptr<AdNetwork>()>& AdNetworkFactory() {
  static std::function<std::shared_ptr<AdNetwork>()> factory;
  return factory;
}

// Every state other than Lock counts as owned.
int OwnedCharacters() {
  int owned = 0;
  const int count = static_cast<int>(ResourceManager::CharacterModelList().size());
  for (int id = 0; id < count; ++id) owned += PlayerPrefsManager::GetCharacterState(id) != ItemState::Lock ? 1 : 0;
  return owned;
}

void Build(engine::Scene& /*scene*/) {
  World* world = MatchScene::BuildWorld();
  GameObject* publishing = GameObject::Create("PublishManager");
  publishing->AddComponent<PublishManager>();
  const ResourceManager* registry = ResourceManager::Instance();
  // While the scene is built nothing has woken: the registry is found by its object.
  if (registry == nullptr) {
    if (GameObject* object = GameObject::Find("ResourceManager")) registry = object->GetComponent<ResourceManager>();
  }
  // Registration has to come before the FindAtlas calls below, which look the atlases up by name.
  // Without a registry both counts fall back to 0.
  SpriteAtlasBuilder::RegisterAtlases(registry != nullptr ? static_cast<int>(registry->characterModelList.size()) : 0,
                                      registry != nullptr ? static_cast<int>(registry->stageList.size()) : 0);
  auto* sprites = GameObject::Create("SpriteAtlasManager")->AddComponent<SpriteAtlasManager>();
  sprites->spriteAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kMainAtlasName);
  sprites->flagAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName);
  GameObject* services = GameObject::Create("Services");
  services->AddComponent<SoundManager>();
  auto* adverts = services->AddComponent<AdMobManager>();
  // The first call only tests whether a factory has been set; the second fetches it again and runs
  // it. With none set, the advert manager keeps whatever network it has.
  if (AdNetworkFactory()) adverts->SetNetwork(AdNetworkFactory()());
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  MainUI* mainUI = UIContent::BuildMainUI();
  OrthoView* orthoView = OrthoViewContent::Build();
  Gacha* gacha = GachaContent::Build();
  // The world's camera draws under the overlay view and the reveal.
  if (engine::Camera* camera = engine::Camera::Main()) camera->SetCullingMask(OrthoViewContent::WorldCameraMask());
  if (GameObject* manager = GameObject::Find("GameManager")) {
    UIContent::BuildCommonCanvas(manager);
  }

  GameObject* driverObject = GameObject::Create("CharacterScene");
  auto* link = driverObject->AddComponent<CharacterScreenLink>();
  link->mainUI = mainUI;
  link->world = world;
  link->orthoView = orthoView;
  link->gacha = gacha;
  // The driver and the link receive the same world, UI, view and gacha, so both act on one set of
  // objects.
  auto* driver = driverObject->AddComponent<CharacterScene>();
  driver->world = world;
  driver->mainUI = mainUI;
  driver->orthoView = orthoView;
  driver->link = link;
  driver->gacha = gacha;
}

}  // namespace

void CharacterScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

// Takes effect at the next build, so it has to be called before the scene loads.
void CharacterScene::Configure(std::function<std::shared_ptr<AdNetwork>()> adNetwork) {
  AdNetworkFactory() = std::move(adNetwork);
}

void CharacterScene::Start() {
  // The world, the UI and the link are required, and without any one of them the scene stays idle.
  // The ortho view is optional and is checked at each use.
  if (world == nullptr || mainUI == nullptr || link == nullptr) return;
  // Nothing waits for a logo here.
  if (LogoScreen* logo = LogoScreen::Instance()) logo->GetGameObject()->SetActive(false);
  // A first run starts as the game's would: the shark, its colour and 500 gold.
  if (PlayerPrefsManager::FirstAccess()) PlayerPrefsManager::Init();
  world->Init(PlayerPrefsManager::StageNum(), false);
  world->ShowTitleView();
  if (GoldInfo* gold = mainUI->GoldInfo(); gold != nullptr && orthoView != nullptr) {
    GoldCounterLink::Connect(*orthoView, *gold);
    const engine::ObjectRef<MainUI> root(mainUI.Get());
    // The callback holds a checked reference instead of a plain pointer, so a click after the UI
    // has gone does nothing. The counter passes itself on to the popup it opens.
    gold->BuyButtonAction = [root](GoldInfo& counter) {
      if (MainUI* ui = root.Get(); ui != nullptr && ui->ShopPopup() != nullptr) ui->ShopPopup()->Show(&counter);
    };
  }
  link->ShowTitleAction.Add([this] { ShowTitle(); });
  // The number passed in is ignored. Starting the match also switches the local player, if there
  // is one, to automatic input.
  link->TryReadyAction.Add([this](int) {
    if (world == nullptr) return;
    world->StartGame(false);
    matchStarted = true;
    if (LocalPlayer* local = world->LocalPlayer()) local->AutoInput = true;
  });
  // Both handlers above are already in place when the link connects.
  link->Connect();
  const engine::ObjectRef<MainUI> root(mainUI.Get());
  // This action is static and can outlive the scene, so it too looks the UI up through a reference
  // at the moment of the press.
  GameManager::BackButtonAction = [root] {
    if (MainUI* ui = root.Get()) ui->OnClickBackButton();
  };
  // Hides the screens first, so that only what is opened from here on is visible.
  mainUI->SetScreensActive(false);
  mainUI->Init();
  if (orthoView != nullptr) orthoView->ShowTitleView();
  mainUI->ShowGoldInfo();
  link->ShowCharacterScreen(false);
  // The refresher is also held outside the scene; once the driver is gone it writes nothing. The
  // direct call after it fills in the summary without waiting for the first refresh.
  engine::Summary::SetRefresher([self = engine::ObjectRef<CharacterScene>(this)] {
    if (CharacterScene* scene = self.Get()) scene->WriteSummary();
  });
  WriteSummary();
}

// Switches the UI and the world together, so the title screen appears over the title view.
void CharacterScene::ShowTitle() {
  if (mainUI == nullptr) return;
  mainUI->ShowScreen(ScreenType::Title);
  if (world != nullptr) world->ShowTitleView();
}

void CharacterScene::WriteSummary() {
  const BaseScreen* top = mainUI != nullptr ? mainUI->TopmostActiveScreen() : nullptr;
  // The screen name is settled in steps: an open dialog wins over the topmost screen, and "none"
  // is used when there is neither. A draw in progress overrides them all, so a dialog open during
  // a draw is still reported as "Gacha".
  std::string screen = CommonUI::OpenDialogName();
  if (screen.empty()) screen = top != nullptr ? top->GetGameObject()->Name() : "none";
  if (link != nullptr && link->Drawing()) screen = "Gacha";
  engine::Summary::Set("screen", screen);
  engine::Summary::Set("gold", std::to_string(PlayerPrefsManager::Gold()));
  engine::Summary::Set("selected_character", std::to_string(PlayerPrefsManager::SelectedCharacter()));
  engine::Summary::Set("selected_color", std::to_string(PlayerPrefsManager::SelectedColor()));
  engine::Summary::Set("owned_characters", std::to_string(OwnedCharacters()));
  // The flag is set when a match begins and is not cleared afterwards, so "started" stays for the
  // life of this driver.
  engine::Summary::Set("match", matchStarted ? "started" : "none");
}
