#include "ui/menus/GoldInfo.h"

#include <string>

#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"

void GoldInfo::Awake() {
  if (goldText == nullptr) goldText = ChildLookup::Find<engine::Text>(*GetGameObject(), "GoldText");
  if (buyButton == nullptr) buyButton = ChildLookup::Find<engine::Button>(*GetGameObject(), "BuyButton");
  if (buyButton != nullptr) {
    Listen(buyButton->onClick, [this] { BuyButtonAction.Invoke(*this); });
  }
}

void GoldInfo::Init() {
  if (goldText != nullptr) goldText->SetText(std::to_string(PlayerPrefsManager::Gold()));
}

void GoldInfo::Show() {
  GetGameObject()->SetActive(true);
  ActivateAction.Invoke();
}

void GoldInfo::Hide() {
  GetGameObject()->SetActive(false);
  DeactivateAction.Invoke();
}
