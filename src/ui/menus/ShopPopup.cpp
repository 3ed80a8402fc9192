#include "ui/menus/ShopPopup.h"

#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "ui/toolkit/ChildLookup.h"

bool ShopPopup::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }

void ShopPopup::Show() {
  GetGameObject()->SetActive(true);
  ShowAction.Invoke();
}

void ShopPopup::Hide() {
  GetGameObject()->SetActive(false);
  HideAction.Invoke();
}

void ShopPopup::Awake() {
  if (auto* close = ChildLookup::Find<engine::Button>(*GetGameObject(), "CloseButton")) {
    Listen(close->onClick, [this] { Hide(); });
  }
  if (auto* watch = ChildLookup::Find<engine::Button>(*GetGameObject(), "WatchButton")) {
    Listen(watch->onClick, [this] { OnClickWatchButton(); });
  }
}

void ShopPopup::OnClickWatchButton() {
  const engine::ObjectRef<ShopPopup> self(this);
  AdManager::ShowRewardedAd(
      [self] {
        PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + kRewardGold);
        if (ShopPopup* popup = self.Get()) popup->GoldAction.Invoke(PlayerPrefsManager::Gold());
      },
      nullptr);
}
