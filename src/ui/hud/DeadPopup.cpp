/*
 * Fills in the result screen of a lost match and leaves the gold reward to rewardFlow. Show writes
 * the texts, flag and gauge and begins the flow, while the buttons only forward their clicks to
 * it. RewardPopup hands the flow the addresses and callbacks through which it reaches back into
 * the popup.
 */
#include "ui/hud/DeadPopup.h"

#include <cmath>
#include <string>

#include "data/SpriteAtlasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "ui/hud/ResultButtons.h"

void DeadPopup::Awake() {
  if (collectButton != nullptr) Listen(collectButton->onClick, [this] { OnClickCollect(); });
  if (collect2Button != nullptr) Listen(collect2Button->onClick, [this] { OnClickCollect(); });
  if (bonusButton != nullptr) Listen(bonusButton->onClick, [this] { OnClickBonus(); });
  FindEffects();
}

// Runs from rewardFlow's member initializer, in the copy constructor too, so each popup's flow is
// bound to its own fields. The members it points to must be declared before rewardFlow. AdWatched
// is read when the close callback fires, not here.
ResultReward::Popup DeadPopup::RewardPopup() {
  return {this, &GoldAnimAction, &rewardImage, &rewardText, [this] { SetButtonAnimations(false); },
          [this] { CloseAction.Invoke(rewardFlow.AdWatched()); }};
}

void DeadPopup::SetButtonAnimations(bool enabled) {
  SetResultButtonAnimations(collectButton, enabled, false);
  SetResultButtonAnimations(collect2Button, enabled, false);
  SetResultButtonAnimations(bonusButton, enabled, true);
}

void DeadPopup::Show(int kills, int goldReward, const Player* killer, bool newKeyTaken, bool /*afterExtraTime*/,
                     float totalExp, float expGaugeFill) {
  if (killText != nullptr) killText->SetText(std::to_string(kills));
  // The callback given to the flow switches these animations off, so a new showing has to switch
  // them on again.
  SetButtonAnimations(true);
  GetGameObject()->SetActive(true);
  if (bonusButton != nullptr) bonusButton->SetInteractable(true);
  // Without a killer the name is emptied, so that one from an earlier showing does not remain.
  if (enemyNameText != nullptr) enemyNameText->SetText(killer != nullptr ? killer->Name : std::string());
  if (enemyFlagImage != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    enemyFlagImage->SetSprite(sprites != nullptr && killer != nullptr ? sprites->GetCountryFlag(killer->CountryName)
                                                                      : nullptr);
    // Without a flag the image would draw a blank card.
    enemyFlagImage->SetEnabled(enemyFlagImage->GetSprite() != nullptr);
  }
  rewardFlow.Begin(goldReward, newKeyTaken, ResultReward::PaidOn::Show);
  Refresh(newKeyTaken);
  if (expText != nullptr) expText->SetText(std::to_string(static_cast<long>(std::lround(totalExp))));
  if (expGauge != nullptr) expGauge->SetFillAmount(expGaugeFill);
}

void DeadPopup::OnClickCollect() { rewardFlow.Collect(); }

void DeadPopup::OnClickBonus() { rewardFlow.AskBonus(); }
