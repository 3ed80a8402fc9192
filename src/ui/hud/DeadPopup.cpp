#include "ui/hud/DeadPopup.h"

#include <cmath>
#include <string>

#include "data/PlayerPrefsManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "services/AdManager.h"
#include "ui/hud/ResultButtons.h"
#include "ui/toolkit/UINumberAnimation.h"

void DeadPopup::Awake() {
  if (collectButton != nullptr) Listen(collectButton->onClick, [this] { OnClickCollect(); });
  if (collect2Button != nullptr) Listen(collect2Button->onClick, [this] { OnClickCollect(); });
  if (bonusButton != nullptr) Listen(bonusButton->onClick, [this] { OnClickBonus(); });
  FindEffects();
}

void DeadPopup::SetButtonAnimations(bool enabled) {
  SetResultButtonAnimations(collectButton, enabled, false);
  SetResultButtonAnimations(collect2Button, enabled, false);
  SetResultButtonAnimations(bonusButton, enabled, true);
}

void DeadPopup::Show(int kills, int goldReward, const Player* killer, bool newKeyTaken, bool /*afterExtraTime*/,
                     float totalExp, float expGaugeFill) {
  ++showing;
  if (killText != nullptr) killText->SetText(std::to_string(kills));
  SetButtonAnimations(true);
  GetGameObject()->SetActive(true);
  if (bonusButton != nullptr) bonusButton->SetInteractable(true);
  if (enemyNameText != nullptr) enemyNameText->SetText(killer != nullptr ? killer->Name : std::string());
  if (enemyFlagImage != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    enemyFlagImage->SetSprite(sprites != nullptr && killer != nullptr ? sprites->GetCountryFlag(killer->CountryName)
                                                                      : nullptr);
    // Without a flag the image would draw a blank card.
    enemyFlagImage->SetEnabled(enemyFlagImage->GetSprite() != nullptr);
  }
  reward = goldReward;
  if (rewardText != nullptr) {
    rewardText->Init(0, {}, {});
    rewardText->StartAnimation(reward);
  }
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + reward);
  adWatched = false;
  bonusPaid = false;
  collected = false;
  finished = false;
  keyTaken = newKeyTaken;
  Refresh(keyTaken);
  if (expText != nullptr) expText->SetText(std::to_string(static_cast<long>(std::lround(totalExp))));
  if (expGauge != nullptr) expGauge->SetFillAmount(expGaugeFill);
}

void DeadPopup::OnClickCollect() {
  if (collected) return;
  collected = true;
  SetButtonAnimations(false);
  // Without a fly-in to wait for, the results end at once rather than never.
  if (reward == 0 || !GoldAnimAction) {
    Finish();
    return;
  }
  const engine::ObjectRef<DeadPopup> self(this);
  const unsigned asked = showing;
  GoldAnimAction.Invoke(rewardImage != nullptr ? rewardImage->GetTransform()->Position() : engine::Vector3(),
                        [self, asked] {
                          DeadPopup* popup = self.Get();
                          if (popup != nullptr && popup->showing == asked) popup->Finish();
                        });
}

void DeadPopup::OnClickBonus() {
  if (bonusPaid || collected) return;
  const engine::ObjectRef<DeadPopup> self(this);
  const unsigned asked = showing;
  AdManager::ShowRewardedAd(
      [self, asked] {
        if (DeadPopup* popup = self.Get()) popup->OnBonusRewarded(asked);
      },
      [self] {
        if (DeadPopup* popup = self.Get()) popup->bonusPaid = false;
      });
}

void DeadPopup::OnBonusRewarded(unsigned asked) {
  // A reward that arrives after the player collected, or for an earlier
  // showing, pays nothing more.
  if (asked != showing || collected) return;
  collected = true;
  adWatched = true;
  SetButtonAnimations(false);
  if (rewardText != nullptr) rewardText->Init(3 * reward, {}, {});
  bonusPaid = true;
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + 2 * reward);
  const engine::ObjectRef<DeadPopup> self(this);
  const engine::Vector3 from = rewardImage != nullptr ? rewardImage->GetTransform()->Position() : engine::Vector3();
  for (int i = 0; i < 3; ++i) {
    DeadPopup* popup = self.Get();
    if (popup == nullptr) return;
    if (!popup->GoldAnimAction) {
      popup->Finish();
      return;
    }
    if (i < 2) {
      popup->GoldAnimAction.Invoke(from, nullptr);
    } else {
      popup->GoldAnimAction.Invoke(from, [self, asked] {
        DeadPopup* live = self.Get();
        if (live != nullptr && live->showing == asked) live->Finish();
      });
    }
  }
}

void DeadPopup::Finish() {
  if (finished) return;
  finished = true;
  if (keyTaken) PlayerPrefsManager::SetKeyNum(PlayerPrefsManager::KeyNum() + 1);
  CloseAction.Invoke(adWatched);
}
