#include "ui/hud/ResultReward.h"

#include <utility>

#include "data/PlayerPrefsManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/AdManager.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

// The bonus pays three times the reward in all.
constexpr int kBonusTimes = 3;

}  // namespace

void ResultReward::Begin(int newReward, bool newKeyTaken, PaidOn newPaidOn) {
  ++showing;
  reward = newReward;
  keyTaken = newKeyTaken;
  paidOn = newPaidOn;
  collected = false;
  bonusPaid = false;
  adWatched = false;
  finished = false;
  if (UINumberAnimation* text = popup.rewardText != nullptr ? popup.rewardText->Get() : nullptr) {
    text->Init(0, {}, {});
    text->StartAnimation(reward);
  }
  if (paidOn == PaidOn::Show) PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + reward);
}

void ResultReward::Collect() {
  if (collected) return;
  collected = true;
  popup.stopButtons.Invoke();
  if (reward == 0) {
    Finish();
    return;
  }
  if (paidOn == PaidOn::Collect) PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + reward);
  FlyCoins(1);
}

void ResultReward::AskBonus() {
  AskAdvert([this] { PayBonus(); });
}

void ResultReward::AskAdvert(engine::Action<> paid) {
  if (bonusPaid || collected) return;
  // The reward lives inside its owner: the owner's life says whether it
  // may still be touched.
  const engine::ObjectRef<engine::Component> owner(popup.owner);
  ResultReward* const self = this;
  const unsigned asked = showing;
  AdManager::ShowRewardedAd(
      [owner, self, asked, paid = std::move(paid)] {
        // A reward that arrives after the player collected, or for an
        // earlier showing, pays nothing more.
        if (owner.Get() != nullptr && self->showing == asked && !self->collected) paid.Invoke();
      },
      [owner, self] {
        if (owner.Get() != nullptr) self->bonusPaid = false;
      });
}

void ResultReward::PayBonus() {
  collected = true;
  adWatched = true;
  popup.stopButtons.Invoke();
  if (UINumberAnimation* text = popup.rewardText != nullptr ? popup.rewardText->Get() : nullptr) {
    text->Init(kBonusTimes * reward, {}, {});
  }
  bonusPaid = true;
  const int alreadyPaid = paidOn == PaidOn::Show ? 1 : 0;
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + (kBonusTimes - alreadyPaid) * reward);
  FlyCoins(kBonusTimes);
}

void ResultReward::FlyCoins(int times) {
  const engine::ObjectRef<engine::Component> owner(popup.owner);
  ResultReward* const self = this;
  const unsigned asked = showing;
  const engine::RectTransform* image = popup.rewardImage != nullptr ? popup.rewardImage->Get() : nullptr;
  const engine::Vector3 from = image != nullptr ? image->GetTransform()->Position() : engine::Vector3();
  for (int i = 0; i < times; ++i) {
    // A fly-in's handler may destroy the popup or drop the fly-in.
    if (owner.Get() == nullptr) return;
    // Without a fly-in to wait for, the results end at once rather than never.
    if (self->popup.goldAnim == nullptr || !*self->popup.goldAnim) {
      self->Finish();
      return;
    }
    if (i + 1 < times) {
      self->popup.goldAnim->Invoke(from, nullptr);
    } else {
      self->popup.goldAnim->Invoke(from, [owner, self, asked] {
        if (owner.Get() != nullptr && self->showing == asked) self->Finish();
      });
    }
  }
}

void ResultReward::Finish() {
  if (finished) return;
  finished = true;
  if (keyTaken) PlayerPrefsManager::SetKeyNum(PlayerPrefsManager::KeyNum() + 1);
  popup.end.Invoke();
}
