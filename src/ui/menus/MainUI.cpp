/*
 * Builds the overlays of the main UI from prefabs and gives typed access to the screens that
 * BaseUI serves by index. Awake runs the base set-up first, then creates the unlock screen, the
 * shop popup and the gold counter under this transform, in the order in which they must lie over
 * each other. The screen getters go through ScreenOfType, which checks the class found at the
 * fixed index. An overlay that could not be created stays null, so later calls test for it.
 */
#include "ui/menus/MainUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "ui/hud/PlayScreen.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/SocialScreen.h"
#include "ui/menus/TitleScreen.h"
#include "ui/menus/UnlockScreen.h"

namespace {

// Gives null both for a missing prefab and for a copy that carries no T; either case logs an error
// that names the template.
template <class T>
T* CreateUnderRoot(engine::GameObject* prefab, engine::Transform* root, const char* what) {
  if (prefab == nullptr) {
    engine::Log::Error(std::string("MainUI: no ") + what + " template");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*prefab, root, false);
  // Gives the copy the prefab's own local scale, whatever parenting it under root left there.
  copy->GetTransform()->SetLocalScale(prefab->GetTransform()->LocalScale());
  T* component = copy->GetComponent<T>();
  if (component == nullptr) engine::Log::Error(std::string("MainUI: the ") + what + " template has no " + what);
  return component;
}

}  // namespace

void MainUI::Awake() {
  BaseUI::Awake();
  // Optional: a root without it presents no new characters.
  if (UnlockScreenPrefab != nullptr) {
    unlockScreen_ = CreateUnderRoot<::UnlockScreen>(UnlockScreenPrefab, GetTransform(), "UnlockScreen");
    // Starts hidden, because OnClickBackButton takes an active unlock screen as the one to receive
    // the key.
    if (unlockScreen_ != nullptr) unlockScreen_->GetGameObject()->SetActive(false);
  }
  shopPopup_ = CreateUnderRoot<::ShopPopup>(ShopPopupPrefab, GetTransform(), "ShopPopup");
  // Last, so that it lies above every screen and the shop popup.
  goldInfo_ = CreateUnderRoot<::GoldInfo>(GoldInfoPrefab, GetTransform(), "GoldInfo");
  // Too few screens are only logged; start-up goes on, and a getter for a missing index then
  // returns null.
  if (ScreenCount() < kScreenTypeCount) {
    engine::Log::Error("MainUI: the registry holds " + std::to_string(ScreenCount()) + " screens, not " +
                       std::to_string(kScreenTypeCount));
  }
}

template <class T>
T* MainUI::ScreenOfType(ScreenType type) const {
  const int index = static_cast<int>(type);
  BaseScreen* screen = ScreenAt(index);
  auto* typed = dynamic_cast<T*>(screen);
  // The class must match exactly, as dynamic_cast alone would also accept a class derived from T.
  // The null test has to come first, so that typeid never dereferences a null screen.
  if (typed == nullptr || typeid(*screen) != typeid(T)) {
    engine::Log::Once(engine::LogLevel::Error, "MainUI: the screen at index " + std::to_string(index) +
                                                   " is not a " + typeid(T).name());
    return nullptr;
  }
  return typed;
}

::TitleScreen* MainUI::TitleScreen() const { return ScreenOfType<::TitleScreen>(ScreenType::Title); }
::PlayScreen* MainUI::PlayScreen() const { return ScreenOfType<::PlayScreen>(ScreenType::Play); }
::SettingsScreen* MainUI::SettingsScreen() const { return ScreenOfType<::SettingsScreen>(ScreenType::Settings); }
::CharacterScreen* MainUI::CharacterScreen() const {
  return ScreenOfType<::CharacterScreen>(ScreenType::Character);
}
::MapScreen* MainUI::MapScreen() const { return ScreenOfType<::MapScreen>(ScreenType::Map); }
::GiftBoxScreen* MainUI::GiftBoxScreen() const { return ScreenOfType<::GiftBoxScreen>(ScreenType::GiftBox); }
::SocialScreen* MainUI::SocialScreen() const { return ScreenOfType<::SocialScreen>(ScreenType::Social); }

void MainUI::ShowScreen(ScreenType type) {
  if (BaseScreen* screen = ScreenAt(static_cast<int>(type))) screen->Show();
}

void MainUI::ShowGoldInfo() {
  if (goldInfo_ == nullptr) return;
  // Init runs before Show on every call, not just on the first.
  goldInfo_->Init();
  goldInfo_->Show();
}

void MainUI::HideGoldInfo() {
  if (goldInfo_ != nullptr) goldInfo_->Hide();
}

void MainUI::OnClickBackButton() {
  // Each branch returns after handing the key on, so one press reaches a single layer.
  if (shopPopup_ != nullptr && shopPopup_->IsOpen()) {
    shopPopup_->OnClickBackButton();
    return;
  }
  if (unlockScreen_ != nullptr && unlockScreen_->GetGameObject()->ActiveInHierarchy()) {
    unlockScreen_->OnClickBackButton();
    return;
  }
  BaseUI::OnClickBackButton();
}
