/*
 * Offers the social character, and unlocks and selects it once a social page has opened. A click
 * opens the page first, and its answer decides whether Take runs; Take saves the unlock and starts
 * a delayed close. The taken flag links these steps: it blocks a second take and the back button
 * during the wait, and it is what CloseAction reports.
 */
#include "ui/menus/SocialScreen.h"

#include "common/PersistentSequences.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/SpriteAtlasManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/PublishManager.h"
#include "ui/toolkit/ChildLookup.h"

SocialScreen* SocialScreen::Instance() { return engine::Singleton<SocialScreen>::Instance(); }

int SocialScreen::CharacterId() {
  const SocialScreen* instance = Instance();
  return instance == nullptr ? kDefaultCharacterId : instance->characterId;
}

void SocialScreen::Awake() {
  // An instance that fails to claim the singleton stops here, with no parts looked up and no
  // buttons connected.
  if (!engine::Singleton<SocialScreen>::ClaimInstance(this)) return;
  const engine::GameObject& root = *GetGameObject();
  if (characterImage == nullptr) characterImage = ChildLookup::Find<engine::Image>(root, "CharacterImage");
  if (instagramButton == nullptr) instagramButton = ChildLookup::Find<engine::Button>(root, "InstagramButton");
  if (facebookButton == nullptr) facebookButton = ChildLookup::Find<engine::Button>(root, "FacebookButton");
  if (twitterButton == nullptr) twitterButton = ChildLookup::Find<engine::Button>(root, "TwitterButton");
  if (tikTokButton == nullptr) tikTokButton = ChildLookup::Find<engine::Button>(root, "TikTokButton");
  if (notNowButton == nullptr) notNowButton = ChildLookup::Find<engine::Button>(root, "NotNowButton");
  if (instagramButton != nullptr) Listen(instagramButton->onClick, [this] { OnClickInstagramButton(); });
  if (facebookButton != nullptr) Listen(facebookButton->onClick, [this] { OnClickFacebookButton(); });
  if (twitterButton != nullptr) Listen(twitterButton->onClick, [this] { OnClickTwitterButton(); });
  if (tikTokButton != nullptr) Listen(tikTokButton->onClick, [this] { OnClickTikTokButton(); });
  if (notNowButton != nullptr) Listen(notNowButton->onClick, [this] { OnClickBackButton(); });
}

void SocialScreen::OnDestroy() { engine::Singleton<SocialScreen>::ReleaseInstance(this); }

void SocialScreen::Show() {
  // For a character no longer locked, the social flag is saved and the call ends without
  // activating the screen or raising CloseAction.
  if (PlayerPrefsManager::GetCharacterState(characterId) != ItemState::Lock) {
    PlayerPrefsManager::SetSocial(true);
    return;
  }
  GetGameObject()->SetActive(true);
  if (characterImage != nullptr) {
    if (const SpriteAtlasManager* atlas = SpriteAtlasManager::Instance()) {
      characterImage->SetSprite(atlas->GetSharkPreview(characterId));
    }
  }
  // Cleared on each real showing, because a take leaves it true even after the prompt has closed.
  taken = false;
}

void SocialScreen::OnClickInstagramButton() { TakeIfOpened(PublishManager::OpenInstagramPage()); }
void SocialScreen::OnClickFacebookButton() { TakeIfOpened(PublishManager::OpenFacebookPage()); }
void SocialScreen::OnClickTwitterButton() { TakeIfOpened(PublishManager::OpenTwitterPage()); }
void SocialScreen::OnClickTikTokButton() { TakeIfOpened(PublishManager::OpenTikTokPage()); }

void SocialScreen::TakeIfOpened(bool opened) {
  // Another page during the wait after a take opens, and gives nothing twice.
  if (opened && !taken) Take();
}

void SocialScreen::Take() {
  // Listeners run while the character is still saved as locked, so they can see the state from
  // before the gift.
  TakeAction.Invoke(characterId);
  PlayerPrefsManager::SetSocial(true);
  taken = true;
  PlayerPrefsManager::SetCharacterState(characterId, ItemState::Unlock);
  PlayerPrefsManager::SetSelectedCharacter(characterId);
  // The same id goes to the colour calls as to the character calls: with the default, 11 is
  // unlocked and selected in both.
  PlayerPrefsManager::SetColorState(characterId, ItemState::Unlock);
  PlayerPrefsManager::SetSelectedColor(characterId);
  // The wait runs on the game manager, so it goes on whatever hides this screen.
  if (!PersistentSequences::Start(CloseAfterTake())) StartSequence(CloseAfterTake());
}

// The wait can outlast the screen, so nothing of this object is touched after it except through
// the reference. When the persistent start returns false, Take runs this sequence on the screen
// itself.
engine::Sequence SocialScreen::CloseAfterTake() {
  const engine::ObjectRef<SocialScreen> self(this);
  co_await engine::WaitForSeconds(kCloseDelay);
  if (SocialScreen* screen = self.Get()) screen->Close();
}

void SocialScreen::Close() {
  // Raised while the screen is still active, and before BackButtonAction when the player dismisses
  // the prompt.
  CloseAction.Invoke(taken);
  GetGameObject()->SetActive(false);
}

void SocialScreen::OnClickBackButton() {
  // The delayed close is already on its way after a take; closing here as well would raise
  // CloseAction twice.
  if (taken) return;
  Close();
  // Left by its back control, as every screen tells its owner.
  BackButtonAction.Invoke();
}
