#include "app/scenes/MenuPreviewScene.h"

#include <string>

#include "app/scenes/GameScene.h"
#include "data/PlayerPrefsManager.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/MainUI.h"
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

// The game's launch runs as ever; where it lands on the title, the preview
// goes on to its own screen.
void AfterLaunch(engine::Action<> open) {
  engine::Action<> launch = GameManager::EndLogoScreenAction;
  GameManager::EndLogoScreenAction = [launch, open] {
    launch.Invoke();
    open.Invoke();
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

}  // namespace

void MenuPreviewScene::Register() {
  engine::SceneManager::RegisterScene(kGiftBoxName, BuildGiftBox);
}
