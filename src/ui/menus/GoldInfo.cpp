/*
 * Shows the saved gold and keeps other code informed of where its coin stands. InitText sets the
 * number at once and UpdateText counts up to it with a sparkle; both read the saved gold, so it
 * must be stored before they are called. Show and Hide slide the panel when it has a move
 * animation, and Update reports the coin's position each frame.
 */
#include "ui/menus/GoldInfo.h"

#include "data/PlayerPrefsManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UINumberAnimation.h"

void GoldInfo::Awake() {
  engine::GameObject& self = *GetGameObject();
  // A part assigned beforehand wins; the child lookup fills only the gaps.
  if (goldText == nullptr) goldText = ChildLookup::Find<UINumberAnimation>(self, "GoldText");
  if (goldPos == nullptr) goldPos = ChildLookup::Find<engine::RectTransform>(self, "GoldPos");
  if (goldEffect == nullptr) goldEffect = ChildLookup::Find<engine::ParticleSystem>(self, "GoldSparkle");
  if (buyButton == nullptr) buyButton = ChildLookup::Find<engine::Button>(self, "BuyButton");
  panelRect = GetComponent<engine::RectTransform>();
  moveAnimation = GetComponent<UIMoveAnimation>();
  if (buyButton != nullptr) Listen(buyButton->onClick, [this] { OnClickBuyButton(); });
  // Ends the sparkle that UpdateText starts.
  Listen(StopAnimAction, [this] {
    if (goldEffect != nullptr) goldEffect->Stop();
  });
}

void GoldInfo::RebuildLayout() {
  if (panelRect != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panelRect);
}

void GoldInfo::InitText() {
  if (goldText != nullptr) {
    goldText->Init(PlayerPrefsManager::Gold(), "", "");
    if (auto* fitter = goldText->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
    goldText->SetBestFit(false);
  }
  // Comes after the text change, since a number of another length can alter the panel's layout.
  RebuildLayout();
}

void GoldInfo::UpdateText() {
  if (goldText != nullptr) goldText->StartAnimation(PlayerPrefsManager::Gold());
  if (goldEffect != nullptr) {
    // Show switches this object off, so it has to be active again before Play.
    goldEffect->GetGameObject()->SetActive(true);
    goldEffect->Play();
  }
  PlayAnimAction.Invoke();
}

void GoldInfo::Show() {
  GetGameObject()->SetActive(true);
  if (goldEffect != nullptr) goldEffect->GetGameObject()->SetActive(false);
  ActivateAction.Invoke();
  if (moveAnimation != nullptr && !moveAnimation->CheckInitState()) moveAnimation->StartAnimation(false, true, nullptr);
  RebuildLayout();
}

void GoldInfo::Hide() {
  // An inactive parent counts too, and DeactivateAction is not raised in that case.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  // Shared by both paths: without a move animation it runs before Hide returns, otherwise it is
  // handed to the slide to run at its end.
  const auto finish = [this] {
    GetGameObject()->SetActive(false);
    DeactivateAction.Invoke();
  };
  if (moveAnimation == nullptr) {
    finish();
    return;
  }
  moveAnimation->StartAnimation(true, true, finish);
}

engine::Vector3 GoldInfo::GetGoldPos() const {
  // Without a coin icon the counter's own position serves as the target.
  return goldPos != nullptr ? goldPos->Position() : GetTransform()->Position();
}

void GoldInfo::UpdatePos() {
  // With no listener the position is not even looked up.
  if (!UpdateGoldPosAction) return;
  UpdateGoldPosAction.Invoke(GetGoldPos());
}
