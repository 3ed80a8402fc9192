/*
 * Turns what the character screen reports into calls on the world, the menus, the camera and the
 * stored selection. Connect wires the events once; after that two longer flows run from them. A
 * purchase goes through PlayCharacterDraw, OnGachaShown and, after a delay, OnGachaEnd, with the
 * drawing flag raised from the first to the last. A try stores the selection, leaves the character
 * screen and hands over through TryReadyAction.
 */
#include "game/scenes/CharacterScreenLink.h"

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Gacha.h"
#include "game/creatures/TryShark.h"
#include "game/flow/World.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ScreenType.h"
#include "ui/toolkit/BaseScreen.h"

// Returns without marking itself connected while the menus or the screen are absent, so a later
// call can still succeed. The world has to be set by the first successful call, because its
// handler and the character position are skipped otherwise and later calls return at once.
void CharacterScreenLink::Connect() {
  if (connected || mainUI == nullptr) return;
  CharacterScreen* screen = mainUI->CharacterScreen();
  if (screen == nullptr) return;
  connected = true;
  Listen(screen->BackButtonAction, [this] { ShowTitleAction.Invoke(); });
  // The handlers check their pointers again when they fire, since that happens long after this
  // call.
  Listen(screen->DeactivateAction, [this] {
    if (world != nullptr) world->StopShowCharacterScreenView();
  });
  Listen(screen->ChangeModelAction, [this](int id) {
    if (world != nullptr && world->LocalPlayer() != nullptr) world->LocalPlayer()->ChangeCharacterModel(id);
  });
  Listen(screen->ChangeColorAction, [this](int id) {
    if (world != nullptr && world->LocalPlayer() != nullptr) world->LocalPlayer()->ChangeCharacterColor(id);
  });
  Listen(screen->GoldAnimAction, [this](engine::Vector3 from) { PlayGoldEffect(from); });
  Listen(screen->OpenGoldShopAction, [this] {
    if (mainUI != nullptr && mainUI->GoldInfo() != nullptr) mainUI->GoldInfo()->OnClickBuyButton();
  });
  // The reveal is started before the offered shark is compared with the bought id.
  Listen(screen->BuyCharacterAction, [this](int id) {
    PlayCharacterDraw(id);
    OnCharacterBought(id);
  });
  Listen(screen->TryAction, [this](int id) { TryCharacter(id); });
  Listen(screen->ShowTitleNewCharacterNotiAction, [this] { ShowTitleNewCharacterNotiAction.Invoke(); });
  if (world != nullptr) {
    world->CharacterPosInCharacterScreen = screen->characterPos();
    // Releases the back button that PlayCharacterDraw locks.
    Listen(world->CharacterViewAnimEndAction, [this] {
      if (mainUI != nullptr && mainUI->CharacterScreen() != nullptr) mainUI->CharacterScreen()->LockBackButton = false;
    });
  }
}

void CharacterScreenLink::ShowCharacterScreen(bool firstVisit) {
  if (mainUI == nullptr || mainUI->CharacterScreen() == nullptr) return;
  if (world != nullptr) {
    if (world->tryShark != nullptr) world->tryShark->Hide();
    if (world->LocalPlayer() != nullptr) world->LocalPlayer()->HideAdLevelUp();
    world->ShowCharacterScreenView(true);
  }
  mainUI->CharacterScreen()->Show(firstVisit);
}

// Switches the lens component and leaves the MainCamera object itself alone, so it can still take
// calls such as StartGachaAnim.
void CharacterScreenLink::SetWorldCameraEnabled(bool enabled) {
  if (world == nullptr || world->Camera() == nullptr) return;
  if (auto* lens = world->Camera()->GetComponentInChildren<engine::Camera>(true)) lens->SetEnabled(enabled);
}

// Hides the canvas and turns off the world camera for the reveal, while the screen and the
// character view are already set up behind it. OnGachaShown and OnGachaEnd undo this.
void CharacterScreenLink::PlayCharacterDraw(int id) {
  if (mainUI == nullptr) return;
  CharacterScreen* screen = mainUI->CharacterScreen();
  drawing = true;
  if (mainUI->Canvas() != nullptr) mainUI->Canvas()->SetEnabled(false);
  if (screen != nullptr) {
    screen->LockBackButton = true;
    screen->Show();
  }
  if (world != nullptr) {
    world->ShowCharacterScreenView(true);
    SetWorldCameraEnabled(false);
    if (LocalPlayer* local = world->LocalPlayer()) {
      engine::Transform* t = local->GetTransform();
      // Centres the character on x and keeps its other coordinates; movement stays paused until
      // OnGachaAnimEnd.
      engine::Vector3 position = t->Position();
      position.x = 0.0f;
      t->SetPosition(position);
      local->PauseMoving = true;
      local->HideAdLevelUp();
    }
  }
  if (mainUI->GoldInfo() != nullptr) mainUI->GoldInfo()->InitText();
  mainUI->HideGoldInfo();
  if (gacha != nullptr) {
    gacha->Show(id, [this] { OnGachaShown(); });
  } else {
    // Without a reveal object the flow continues at once, so the camera, canvas and drawing flag
    // are still restored.
    OnGachaShown();
  }
}

void CharacterScreenLink::OnGachaShown() {
  SetWorldCameraEnabled(true);
  if (world != nullptr && world->Camera() != nullptr) {
    world->Camera()->StartGachaAnim([this] { OnGachaAnimEnd(); });
  } else {
    // With no camera to report the end of the animation, the character's movement is resumed here
    // directly.
    OnGachaAnimEnd();
  }
  const CharacterScreen* screen = mainUI != nullptr ? mainUI->CharacterScreen() : nullptr;
  const float delay = screen != nullptr ? screen->GachaEndDelayTime : 0.0f;
  // The delayed call holds an object reference instead of the raw pointer, and does nothing if
  // this component is gone by then.
  const engine::ObjectRef<CharacterScreenLink> self(this);
  SequenceUtil::InvokeDelayed(
      this, delay,
      [self] {
        if (CharacterScreenLink* link = self.Get()) link->OnGachaEnd();
      },
      false);
}

void CharacterScreenLink::OnGachaAnimEnd() {
  if (world != nullptr && world->LocalPlayer() != nullptr) world->LocalPlayer()->PauseMoving = false;
}

void CharacterScreenLink::OnGachaEnd() {
  // Cleared before the menu check, so Drawing() turns false even when the menus are gone.
  drawing = false;
  if (mainUI == nullptr) return;
  if (BaseScreen* title = mainUI->ScreenAt(static_cast<int>(ScreenType::Title))) {
    title->GetGameObject()->SetActive(false);
  }
  if (mainUI->Canvas() != nullptr) mainUI->Canvas()->SetEnabled(true);
  if (mainUI->CharacterScreen() != nullptr) mainUI->CharacterScreen()->Show();
  mainUI->ShowGoldInfo();
  if (world != nullptr) {
    world->ShowCharacterScreenView(false);
    if (world->Camera() != nullptr) {
      world->Camera()->TitleMove();
      world->Camera()->ChaseImmediately = true;
    }
  }
}

void CharacterScreenLink::OnCharacterBought(int id) {
  if (world == nullptr || world->tryShark == nullptr) return;
  TryShark* offer = world->tryShark;
  // An active offer showing the character just bought switches to another model; an inactive one,
  // or one with a different id, is left as it is.
  if (offer->GetGameObject()->ActiveSelf() && offer->ModelId == id) offer->ChangeToRandomModel();
}

void CharacterScreenLink::TryCharacter(int id) {
  // The current choice must be saved before it is overwritten: with 3 selected and 7 tried, 3
  // becomes the preselected character and 7 the selected one. In the reverse order both would be
  // 7.
  PlayerPrefsManager::SetPreselectedCharacter(PlayerPrefsManager::SelectedCharacter());
  PlayerPrefsManager::SetSelectedCharacter(id);
  PlayerPrefsManager::SetPreselectedColor(PlayerPrefsManager::SelectedColor());
  PlayerPrefsManager::SetSelectedColor(id);
  if (world != nullptr) world->StopShowCharacterScreenView();
  if (mainUI != nullptr) mainUI->SetScreensActive(false);
  ReadyToStartAfterTry(id);
}

void CharacterScreenLink::ReadyToStartAfterTry(int id) {
  if (orthoView != nullptr) orthoView->Hide();
  if (mainUI != nullptr) {
    mainUI->HideGoldInfo();
  }
  if (world != nullptr) world->ReadyToStart(true);
  if (mainUI != nullptr) mainUI->ShowScreen(ScreenType::Play);
  // Invoked last, so listeners find the world ready and the play screen already shown.
  TryReadyAction.Invoke(id);
}

void CharacterScreenLink::PlayGoldEffect(const engine::Vector3& from) {
  if (orthoView == nullptr || mainUI == nullptr || mainUI->GoldInfo() == nullptr) return;
  GoldCounterLink::PlayGoldEffect(*orthoView, *mainUI->GoldInfo(), from);
}
