/*
 * Runs a timed offer that ends in one of two callbacks. Show stores the callbacks, opens the popup
 * and starts the countdown. The end of the countdown, the no-thanks click and the advert's reward
 * all go through Resolve, which lets only the first of them through. Advert answers come back
 * later, so they carry the number of the showing that asked.
 */
#include "ui/hud/ContinuePopup.h"

#include <cmath>
#include <string>

#include "common/SequenceUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"

void ContinuePopup::Awake() {
  if (noThanksButton != nullptr) Listen(noThanksButton->onClick, [this] { OnClickNoThanks(); });
  if (reviveButton != nullptr) Listen(reviveButton->onClick, [this] { OnClickRevive(); });
}

void ContinuePopup::Show(engine::Action<> newOnContinue, engine::Action<> newOnGiveUp) {
  onContinue = std::move(newOnContinue);
  onGiveUp = std::move(newOnGiveUp);
  resolved = false;
  revivePending = false;
  ++showing;
  curTime = 0.0f;
  GetGameObject()->SetActive(true);
  if (countGauge != nullptr) countGauge->SetFillAmount(1.0f);
  if (countText != nullptr) countText->SetText(std::to_string(countTime));
  SequenceUtil::RunInSlot(this, countdown, CountdownSequence());
}

engine::Sequence ContinuePopup::CountdownSequence() {
  // The slow motion after the death ends with normal speed; the offer's time
  // starts only then.
  while (engine::Time::TimeScale() != 1.0f) co_await engine::NextFrame();
  curTime = 0.0f;
  maxTime = static_cast<float>(countTime);
  // A count of zero or less goes straight to the empty gauge, which also keeps the division by
  // maxTime valid.
  if (maxTime > 0.0f) {
    for (;;) {
      const float left = maxTime - curTime;
      if (countGauge != nullptr) countGauge->SetFillAmount(left / maxTime);
      // Rounded up, so the number stays above 0 while time is left: 4.2 seconds show as 5.
      if (countText != nullptr) countText->SetText(std::to_string(static_cast<int>(std::ceil(left))));
      co_await engine::NextFrame();
      // The time stands while the player watches the advert asked for.
      if (!revivePending) curTime += engine::Time::DeltaTime();
      if (curTime >= maxTime) break;
    }
  }
  if (countGauge != nullptr) countGauge->SetFillAmount(0.0f);
  if (countText != nullptr) countText->SetText("0");
  co_await engine::WaitForSeconds(kTimeUpWait);
  Resolve(false);
}

void ContinuePopup::OnClickRevive() {
  if (resolved || revivePending) return;
  revivePending = true;
  // The popup may be gone when the advert answers, so the callbacks hold a reference they can test
  // instead of a bare this.
  const engine::ObjectRef<ContinuePopup> self(this);
  const unsigned asked = showing;
  AdManager::ShowRewardedAd(
      [self, asked] {
        if (ContinuePopup* popup = self.Get()) popup->OnReviveRewarded(asked);
      },
      [self, asked] {
        ContinuePopup* popup = self.Get();
        // Clearing the flag lets the countdown run on. An advert from an earlier showing must not
        // do that to the present one.
        if (popup != nullptr && popup->showing == asked) popup->revivePending = false;
      });
}

void ContinuePopup::OnReviveRewarded(unsigned asked) {
  if (asked != showing) return;
  Resolve(true);
}

void ContinuePopup::OnClickNoThanks() { Resolve(false); }

void ContinuePopup::Resolve(bool continued) {
  if (resolved) return;
  // The flag is set and the popup hidden before a callback runs, so another answer arriving
  // meanwhile finds the showing settled.
  resolved = true;
  revivePending = false;
  GetGameObject()->SetActive(false);
  if (continued) {
    onContinue.Invoke();
  } else {
    onGiveUp.Invoke();
  }
}
