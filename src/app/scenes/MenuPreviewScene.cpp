#include "app/scenes/MenuPreviewScene.h"

#include <string>

#include "app/scenes/GameScene.h"
#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "data/StageState.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/ScreenType.h"

namespace {

MainUI* FindMainUI() {
  engine::GameObject* object = engine::GameObject::Find("MainUI");
  return object != nullptr ? object->GetComponent<MainUI>() : nullptr;
}

OrthoView* FindOrthoView() {
  engine::GameObject* object = engine::GameObject::Find("OrthoView");
  return object != nullptr ? object->GetComponent<OrthoView>() : nullptr;
}

// The game's launch runs as ever; once it has landed on the title, the
// preview goes on to its own screen. The main scene takes the end of the logo
// after this is registered, so the preview waits a moment past it.
void AfterLaunch(engine::Action<> open) {
  // The launch lands on the title, never in the first launch's intro match.
  if (engine::GameObject* object = engine::GameObject::Find("MainScene")) {
    if (auto* driver = object->GetComponent<MainScene>()) driver->hideIntro = true;
  }
  GameManager::EndLogoScreenAction += [open] {
    if (GameManager* manager = GameManager::Instance()) SequenceUtil::InvokeDelayed(manager, 0.05f, open, true);
  };
}

void OpenGiftBox() {
  MainUI* ui = FindMainUI();
  OrthoView* view = FindOrthoView();
  if (ui == nullptr || view == nullptr || ui->GiftBoxScreen() == nullptr) return;
  ui->SetScreensActive(false);
  view->HideBubbleEffect();
  // Dark water behind the boxes, as after a match's popups.
  view->ShowBlind(0.85f);
  const engine::ObjectRef<MainUI> root(ui);
  ui->GiftBoxScreen()->Show(
      [root](bool adWatched) {
        engine::Summary::Set("giftbox_closed", adWatched ? "ad" : "1");
        if (MainUI* live = root.Get()) live->ShowScreen(ScreenType::Title);
      },
      false);
  view->ShowGiftBoxView(MenuPreviewScene::kBaseGold);
  ui->ShowGoldInfo();
  engine::Summary::Set("giftbox_closed", "0");
}

void BuildGiftBox(engine::Scene& scene) {
  GameScene::Build(scene);
  // Three keys collected in the match that just ended.
  PlayerPrefsManager::SetKeyNum(3);
  AfterLaunch(OpenGiftBox);
}

// Back returns to the title; another open stage becomes the current one and
// the title shows again, as the stage change of the game does.
void OpenMap() {
  MainUI* ui = FindMainUI();
  OrthoView* view = FindOrthoView();
  MapScreen* map = ui != nullptr ? ui->MapScreen() : nullptr;
  if (view == nullptr || map == nullptr) return;
  const engine::ObjectRef<MainUI> root(ui);
  const engine::ObjectRef<OrthoView> overlay(view);
  map->BackButtonAction += [root] {
    if (MainUI* live = root.Get()) live->ShowScreen(ScreenType::Title);
  };
  map->ChangeStageAction += [root, overlay](int stage) {
    PlayerPrefsManager::SetStageNum(stage);
    engine::Summary::Set("stage", std::to_string(stage));
    if (OrthoView* live = overlay.Get()) live->HideEarth();
    if (MainUI* live = root.Get()) {
      live->SetScreensActive(false);
      live->Init();
      live->ShowScreen(ScreenType::Title);
    }
  };
  ui->SetScreensActive(false);
  ui->HideGoldInfo();
  view->HideBubbleEffect();
  view->ShowMapView();
  map->Show();
  engine::Summary::Set("stage", std::to_string(PlayerPrefsManager::StageNum()));
}

void BuildMap(engine::Scene& scene) {
  GameScene::Build(scene);
  // A fresh store stands for a player part-way through the first planet:
  // two stages cleared and the third to play.
  if (PlayerPrefsManager::GetStageState(1) == StageState::Lock) {
    PlayerPrefsManager::SetStageState(1, StageState::Clear);
    PlayerPrefsManager::SetStageState(2, StageState::Clear);
    PlayerPrefsManager::SetStageState(3, StageState::Unlock);
    PlayerPrefsManager::SetStageNum(3);
  }
  AfterLaunch(OpenMap);
}

}  // namespace

void MenuPreviewScene::Register() {
  engine::SceneManager::RegisterScene(kGiftBoxName, BuildGiftBox);
  engine::SceneManager::RegisterScene(kMapName, BuildMap);
}
