#include "game/scenes/MainScene.h"

#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/StageState.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/World.h"
#include "game/scenes/GiftBoxLink.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/MapLink.h"
#include "game/scenes/OrthoView.h"
#include "ui/hud/PlayScreen.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/ScreenType.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/TitleScreen.h"
#include "ui/menus/UnlockScreen.h"
#include "ui/menus/UpgradeButtons.h"

namespace {

MainScene*& InstanceSlot() {
  static MainScene* instance = nullptr;
  static const bool registered = (engine::StaticResets::Register([] { InstanceSlot() = nullptr; }), true);
  (void)registered;
  return instance;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

MainScene* MainScene::Instance() { return InstanceSlot(); }

void MainScene::ResetForTests() { InstanceSlot() = nullptr; }

void MainScene::Awake() {
  if (InstanceSlot() != nullptr) {
    GetGameObject()->SetActive(false);
    return;
  }
  InstanceSlot() = this;
  isInstance = true;
  if (PlayerPrefsManager::FirstAccess()) PlayerPrefsManager::Init();
  // A stage added since the last one was cleared opens again.
  if (PlayerPrefsManager::ClearLastStage() &&
      PlayerPrefsManager::MaxStageNum() < static_cast<int>(ResourceManager::StageList().size())) {
    PlayerPrefsManager::SetClearLastStage(false);
    PlayerPrefsManager::SetRotationStageNum(1);
    PlayerPrefsManager::SetStageNum(PlayerPrefsManager::MaxStageNum());
  }
}

void MainScene::OnDestroy() {
  if (isInstance && InstanceSlot() == this) InstanceSlot() = nullptr;
}

void MainScene::Start() {
  if (!isInstance) return;
  Wire();
  ApplyDevelopmentSwitches();
}

void MainScene::Wire() {
  const engine::ObjectRef<MainScene> self(this);
  auto handler = [self](void (MainScene::*method)()) {
    return [self, method] {
      if (MainScene* driver = self.Get()) (driver->*method)();
    };
  };
  GameManager::EndLogoScreenAction += handler(&MainScene::OnLogoEnd);
  GameManager::BackButtonAction += handler(&MainScene::OnClickBackButton);
  if (mainUI == nullptr) {
    engine::Log::Error("MainScene: no main UI to drive");
    return;
  }
  ::ShopPopup* shop = mainUI->ShopPopup();
  ::GoldInfo* gold = mainUI->GoldInfo();
  if (gold != nullptr && orthoView != nullptr) GoldCounterLink::Connect(*orthoView, *gold);
  if (::GiftBoxScreen* giftBox = mainUI->GiftBoxScreen(); giftBox != nullptr && gold != nullptr && orthoView != nullptr) {
    GiftBoxLink::Connect(*orthoView, *giftBox, *gold);
  }
  if (::MapScreen* map = mainUI->MapScreen(); map != nullptr && orthoView != nullptr) MapLink::Connect(*orthoView, *map);
  if (shop != nullptr && orthoView != nullptr) {
    const engine::ObjectRef<::OrthoView> view(orthoView.Get());
    Listen(shop->ShowAction, [view] {
      if (::OrthoView* live = view.Get()) live->ShowBlind();
    });
    Listen(shop->HideAction, [view] {
      if (::OrthoView* live = view.Get()) live->HideBlind();
    });
  }
  if (shop != nullptr) {
    shop->SetGoldAnimAction([self](engine::Vector3 from) {
      if (MainScene* driver = self.Get()) driver->PlayGoldEffect(from);
    });
  }
  // Nothing else opens the shop: the gold counter's buy button is its way in.
  if (gold != nullptr && shop != nullptr) {
    const engine::ObjectRef<::ShopPopup> shopRef(shop);
    gold->BuyButtonAction += [shopRef](::GoldInfo& counter) {
      if (::ShopPopup* popup = shopRef.Get()) popup->Show(&counter);
    };
  }
  if (TitleScreen* title = mainUI->TitleScreen()) {
    title->unblockNoInternetPlay = unblockNoInternetPlay;
    title->TapToStartAction += handler(&MainScene::ReadyToStart);
    title->TapToStartAction += [self] {
      if (MainScene* driver = self.Get(); driver != nullptr && driver->orthoView != nullptr) driver->orthoView->Hide();
    };
    title->SettingsButtonAction += handler(&MainScene::OnSettingsButton);
    title->CharacterButtonAction += [self] {
      if (MainScene* driver = self.Get()) driver->ShowCharacterScreen(false);
    };
    title->StageButtonAction += handler(&MainScene::OnStageButton);
    title->NameChangedAction += [self](const std::string& text) {
      if (MainScene* driver = self.Get()) driver->OnNameChanged(text);
    };
    title->BattleModeButtonAction += handler(&MainScene::OnBattleModeButton);
    if (title->UpgradeButtons != nullptr) {
      const engine::ObjectRef<::GoldInfo> goldRef(gold);
      title->UpgradeButtons->UpgradeAction += [goldRef] {
        if (::GoldInfo* counter = goldRef.Get()) counter->InitText();
      };
      title->UpgradeButtons->UpgradeAction += [self] {
        MainScene* driver = self.Get();
        if (driver == nullptr || driver->world == nullptr) return;
        if (::LocalPlayer* local = driver->world->LocalPlayer()) local->ShowLevelUpEffect();
        if (MainCamera* camera = driver->world->Camera()) camera->LevelUpAnimWithoutZoomOut();
      };
      title->UpgradeButtons->UpgradeAction += handler(&MainScene::OnUpgradeBought);
    }
    title->BackgroundOnOffButtonAction += [self] {
      if (MainScene* driver = self.Get(); driver != nullptr && driver->world != nullptr) driver->world->ToggleStageModel();
    };
  }
  if (::CharacterScreen* characters = mainUI->CharacterScreen()) {
    characters->BackButtonAction += handler(&MainScene::ShowTitle);
  }
  if (::MapScreen* map = mainUI->MapScreen()) {
    map->BackButtonAction += handler(&MainScene::ShowTitle);
    map->BackButtonAction += [self] {
      if (MainScene* driver = self.Get(); driver != nullptr && driver->orthoView != nullptr) driver->orthoView->HideEarth();
    };
  }
}

void MainScene::ApplyDevelopmentSwitches() {
  if (unlockAllStages) {
    const int stages = static_cast<int>(ResourceManager::StageList().size());
    PlayerPrefsManager::SetMaxStageNum(stages);
    for (int stage = 1; stage <= stages; ++stage) PlayerPrefsManager::SetStageState(stage, StageState::Unlock);
  }
  if (unlockAllColors) {
    for (int id = 0, n = static_cast<int>(ResourceManager::CharacterColorList().size()); id < n; ++id) {
      PlayerPrefsManager::SetColorState(id, ItemState::Unlock);
    }
  }
  if (unlockAllCharacters) {
    for (int id = 0, n = static_cast<int>(ResourceManager::CharacterModelList().size()); id < n; ++id) {
      PlayerPrefsManager::SetCharacterState(id, ItemState::Unlock);
    }
  }
  if (fillGold) PlayerPrefsManager::SetGold(1000000);
}

void MainScene::Init(bool /*afterPlay*/, bool battle) {
  StopAllSequences();
  if (PlayerPrefsManager::GetCharacterState(PlayerPrefsManager::SelectedCharacter()) == ItemState::Lock) {
    PlayerPrefsManager::SetSelectedCharacter(PlayerPrefsManager::PreselectedCharacter());
    PlayerPrefsManager::SetSelectedColor(PlayerPrefsManager::PreselectedColor());
  }
  if (world != nullptr) world->Init(PlayerPrefsManager::StageNum(), battle);
  if (mainUI != nullptr) mainUI->Init();
  if (orthoView != nullptr) orthoView->Init();
  GameManager::SetPause(false);
  battleMode = battle;
  if (orthoView != nullptr) orthoView->GetGameObject()->SetActive(false);
  if (mainUI != nullptr && mainUI->GoldInfo() != nullptr) mainUI->GoldInfo()->GetGameObject()->SetActive(false);
}

void MainScene::OnLogoEnd() {
  engine::Summary::Set("launched", "1");
  if (mainUI != nullptr) mainUI->SetScreensActive(false);
  Init(false, false);
  // The intros are not part of the game yet; every launch goes to the title.
  ShowTitle();
}

void MainScene::ShowTitle() {
  if (mainUI == nullptr) return;
  mainUI->GetGameObject()->SetActive(true);
  mainUI->ShowGoldInfo();
  if (world != nullptr) world->ShowTitleView();
  TitleScreen* title = mainUI->TitleScreen();
  if (title != nullptr) title->Show();
  if (orthoView != nullptr) orthoView->ShowTitleView();
  // Characters obtained since the title last showed are presented over it,
  // unless the battle-mode notice has the title's attention this time.
  if ((title == nullptr || !title->ShowUnlockBattleMode) && mainUI->UnlockScreen() != nullptr &&
      PlayerPrefsManager::NewCharacter()) {
    mainUI->UnlockScreen()->Show();
  }
}

void MainScene::OnClickBackButton() {
  if (mainUI != nullptr) mainUI->OnClickBackButton();
}

void MainScene::ReturnToTitleAfterRequest(const char* what) {
  ++matchRequests;
  engine::Log::Info(std::string("MainScene: ") + what + " start requested; the match flow is not in this scene yet");
  engine::Summary::Set("match_requested", std::to_string(matchRequests));
  const engine::ObjectRef<MainScene> self(this);
  SequenceUtil::InvokeDelayed(this, 0.5f, [self] {
    if (MainScene* driver = self.Get()) {
      driver->Init(false, false);
      driver->ShowTitle();
    }
  }, false);
}

void MainScene::ReadyToStart() {
  if (orthoView != nullptr) orthoView->Hide();
  if (mainUI != nullptr) mainUI->HideGoldInfo();
  ReturnToTitleAfterRequest("match");
}

void MainScene::PlayGoldEffect(const engine::Vector3& from) {
  if (orthoView == nullptr || mainUI == nullptr || mainUI->GoldInfo() == nullptr) {
    // Without the view the counter still shows what was paid.
    if (mainUI != nullptr && mainUI->GoldInfo() != nullptr) mainUI->GoldInfo()->InitText();
    return;
  }
  GoldCounterLink::PlayGoldEffect(*orthoView, *mainUI->GoldInfo(), from);
}

void MainScene::OnSettingsButton() {
  if (mainUI != nullptr) mainUI->ShowScreen(ScreenType::Settings);
}

void MainScene::ShowCharacterScreen(bool /*firstVisit*/) {
  if (mainUI == nullptr) return;
  if (TitleScreen* title = mainUI->TitleScreen()) SetShown(title->characterButtonNewMark, false);
  if (world != nullptr) {
    if (world->tryShark != nullptr) world->tryShark->Hide();
    if (::LocalPlayer* local = world->LocalPlayer()) local->HideAdLevelUp();
    world->ShowCharacterScreenView(true);
  }
  mainUI->ShowScreen(ScreenType::Character);
}

void MainScene::OnStageButton() {
  if (mainUI == nullptr) return;
  if (TitleScreen* title = mainUI->TitleScreen()) SetShown(title->stageButtonNewMark, false);
  mainUI->HideGoldInfo();
  if (world != nullptr) {
    if (world->tryShark != nullptr) world->tryShark->Hide();
    if (::LocalPlayer* local = world->LocalPlayer()) local->GetGameObject()->SetActive(false);
  }
  if (orthoView != nullptr) orthoView->ShowMapView();
  mainUI->ShowScreen(ScreenType::Map);
}

void MainScene::OnNameChanged(const std::string& text) {
  if (world == nullptr) return;
  if (::LocalPlayer* local = world->LocalPlayer()) local->Name = text;
}

void MainScene::OnBattleModeButton() {
  const int startLevel = world != nullptr && world->LocalPlayer() != nullptr ? world->LocalPlayer()->Level : 1;
  Init(false, true);
  if (world != nullptr && world->LocalPlayer() != nullptr) {
    for (int i = 1; i < startLevel; ++i) world->LocalPlayer()->LevelUp(false);
  }
  // The battle intro is not part of the game yet; every battle starts at once.
  PlayBattleMode();
}

void MainScene::PlayBattleMode() {
  if (!DeviceManager::InternetEnabled()) {
    CommonUI::ShowInternetCautionScreen();
    DeviceManager::SetInternetEnabled(true);
    // Back to the title as it was, so that the next press can start the battle.
    Init(false, false);
    ShowTitle();
    return;
  }
  engine::Log::Info("PlayBattleMode");
  if (mainUI != nullptr && mainUI->TitleScreen() != nullptr) mainUI->TitleScreen()->GetGameObject()->SetActive(false);
  ReturnToTitleAfterRequest("battle");
}

void MainScene::OnUpgradeBought() {
  if (PlayerPrefsManager::Gold() >= PlayerPrefsManager::GachaPrice()) return;
  if (mainUI != nullptr && mainUI->TitleScreen() != nullptr) SetShown(mainUI->TitleScreen()->characterButtonNewMark, false);
  PlayerPrefsManager::SetCanBuy(false);
}
