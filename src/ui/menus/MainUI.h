#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/menus/BaseUI.h"
#include "ui/menus/ScreenType.h"

class CharacterScreen;
class GiftBoxScreen;
class GoldInfo;
class MapScreen;
class PlayScreen;
class SettingsScreen;
class ShopPopup;
class SocialScreen;
class TitleScreen;
class UnlockScreen;

// The UI root of the main scene: the seven screens of the game in their
// fixed registry order, the screen that presents new characters and the gold
// shop popup over them, and the gold counter over everything.
class MainUI : public engine::ComponentClone<MainUI, BaseUI> {
 public:
  engine::Ref<engine::GameObject> GoldInfoPrefab;
  engine::Ref<engine::GameObject> ShopPopupPrefab;
  engine::Ref<engine::GameObject> UnlockScreenPrefab;

  ::GoldInfo* GoldInfo() const { return goldInfo_; }
  ::ShopPopup* ShopPopup() const { return shopPopup_; }
  ::UnlockScreen* UnlockScreen() const { return unlockScreen_; }

  // The screen at its fixed index as that class; null (logged once) when the
  // registry holds another class there.
  ::TitleScreen* TitleScreen() const;
  ::PlayScreen* PlayScreen() const;
  ::SettingsScreen* SettingsScreen() const;
  ::CharacterScreen* CharacterScreen() const;
  ::MapScreen* MapScreen() const;
  ::GiftBoxScreen* GiftBoxScreen() const;
  ::SocialScreen* SocialScreen() const;

  using BaseUI::ShowScreen;
  // Show of the screen at that index; nothing else is hidden or shown.
  void ShowScreen(ScreenType type);
  void ShowGoldInfo();
  void HideGoldInfo();
  // The shop popup first when it is open, then the new-character screen,
  // else the topmost active screen.
  void OnClickBackButton() override;

  void Awake() override;

 private:
  template <class T>
  T* ScreenOfType(ScreenType type) const;

  engine::Ref<::GoldInfo> goldInfo_;
  engine::Ref<::ShopPopup> shopPopup_;
  engine::Ref<::UnlockScreen> unlockScreen_;
};
