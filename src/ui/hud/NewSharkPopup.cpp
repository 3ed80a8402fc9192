/*
 * Carries one offer from Show to Close. Each Show takes a new number, the advert's callback brings
 * that number back, and a reward counts only while the same showing is open. Both buttons lead to
 * Close, which hides the popup and raises the completion.
 */
#include "ui/hud/NewSharkPopup.h"

#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"

void NewSharkPopup::Awake() {
  if (getItButton != nullptr) Listen(getItButton->onClick, [this] { OnClickGetIt(); });
  if (noThanksButton != nullptr) Listen(noThanksButton->onClick, [this] { OnClickNoThanks(); });
}

void NewSharkPopup::Show(int newCharacterId, engine::Action<> newOnClose) {
  ++showing;
  open = true;
  GetGameObject()->SetActive(true);
  ShowNewSharkEffectAction.Invoke();
  onClose = std::move(newOnClose);
  characterId = newCharacterId;
}

void NewSharkPopup::OnClickGetIt() {
  if (!open) return;
  // The advert may outlast the popup, so its callback holds a reference it can test instead of
  // this.
  const engine::ObjectRef<NewSharkPopup> self(this);
  // If the advert is asked for in showing 1 and the popup reopens as showing 2, the late reward
  // brings 1 and is dropped.
  const unsigned asked = showing;
  AdManager::ShowRewardedAd(
      [self, asked] {
        if (NewSharkPopup* popup = self.Get()) popup->OnGetItRewarded(asked);
      },
      nullptr);
}

void NewSharkPopup::OnGetItRewarded(unsigned asked) {
  // An advert that pays after the player declined unlocks nothing.
  if (!open || asked != showing) return;
  // Stored before Close, so the completion already finds the new character selected.
  PlayerPrefsManager::SetCharacterState(characterId, ItemState::Unlock);
  PlayerPrefsManager::SetSelectedCharacter(characterId);
  PlayerPrefsManager::SetColorState(characterId, ItemState::Unlock);
  PlayerPrefsManager::SetSelectedColor(characterId);
  Close();
}

void NewSharkPopup::OnClickNoThanks() {
  if (open) Close();
}

void NewSharkPopup::Close() {
  open = false;
  GetGameObject()->SetActive(false);
  // Taken out first: the completion may open the next showing.
  const engine::Action<> completion = std::move(onClose);
  onClose = nullptr;
  completion.Invoke();
}
