/*
 * Drives the settings page: a sound toggle, four links to social pages and two ways to close it.
 * Awake wires the buttons. The sound state is kept by PlayerPrefsManager, and the icon is painted
 * from it on each Show and each toggle. Update watches for a press on the blind and closes the
 * page through OnClickBackButton, the same path as the back button, so listeners get
 * BackButtonAction either way.
 */
#include "ui/menus/SettingsScreen.h"

#include "data/PlayerPrefsManager.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "services/PublishManager.h"
#include "ui/toolkit/ChildLookup.h"

SettingsScreen::SettingsScreen() = default;
// The references are copied by hand. A member left out of this list is default-initialised in a
// clone, so a new reference has to be added here as well.
SettingsScreen::SettingsScreen(const SettingsScreen& other)
    : ComponentClone(other),
      BackButton(other.BackButton),
      SoundButton(other.SoundButton),
      SoundImage(other.SoundImage),
      SoundOn(other.SoundOn),
      SoundOff(other.SoundOff),
      FacebookButton(other.FacebookButton),
      InstagramButton(other.InstagramButton),
      TwitterButton(other.TwitterButton),
      TikTokButton(other.TikTokButton) {}
SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::Awake() {
  const engine::GameObject& root = *GetGameObject();
  // The child name is only a fallback: a reference that is already set, for instance by the copy
  // constructor, is kept.
  if (BackButton == nullptr) BackButton = ChildLookup::Find<engine::Button>(root, "BackButton");
  if (SoundButton == nullptr) SoundButton = ChildLookup::Find<engine::Button>(root, "SoundButton");
  if (SoundImage == nullptr) SoundImage = ChildLookup::Find<engine::Image>(root, "SoundImage");
  if (FacebookButton == nullptr) FacebookButton = ChildLookup::Find<engine::Button>(root, "FacebookButton");
  if (InstagramButton == nullptr) InstagramButton = ChildLookup::Find<engine::Button>(root, "InstagramButton");
  if (TwitterButton == nullptr) TwitterButton = ChildLookup::Find<engine::Button>(root, "TwitterButton");
  if (TikTokButton == nullptr) TikTokButton = ChildLookup::Find<engine::Button>(root, "TikTokButton");
  if (BackButton != nullptr) Listen(BackButton->onClick, [this] { OnClickBackButton(); });
  if (SoundButton != nullptr) Listen(SoundButton->onClick, [this] { OnClickSoundButton(); });
  // Each opener shows the no-internet caution itself when it cannot open.
  if (FacebookButton != nullptr) Listen(FacebookButton->onClick, [] { PublishManager::OpenFacebookPage(); });
  if (InstagramButton != nullptr) Listen(InstagramButton->onClick, [] { PublishManager::OpenInstagramPage(); });
  if (TwitterButton != nullptr) Listen(TwitterButton->onClick, [] { PublishManager::OpenTwitterPage(); });
  if (TikTokButton != nullptr) Listen(TikTokButton->onClick, [] { PublishManager::OpenTikTokPage(); });
}

void SettingsScreen::Show() {
  GetGameObject()->SetActive(true);
  // Whatever changed the setting since the last visit, the icon tells the truth.
  ShowSoundIcon(PlayerPrefsManager::SoundState());
}

void SettingsScreen::OnClickBackButton() {
  // The page is hidden before the listeners run, so a listener that shows it again is not undone.
  GetGameObject()->SetActive(false);
  BackButtonAction.Invoke();
}

void SettingsScreen::OnClickSoundButton() {
  // Read once, before the write, so that the stored setting and the icon both get the same
  // opposite value.
  const bool on = PlayerPrefsManager::SoundState();
  PlayerPrefsManager::SetSoundState(!on);
  ShowSoundIcon(!on);
}

void SettingsScreen::ShowSoundIcon(bool on) {
  if (SoundImage != nullptr) SoundImage->SetSprite(on ? SoundOn : SoundOff);
}

void SettingsScreen::Update() {
  // Acts on the frame of the press alone, which also spares a raycast on all other frames.
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::EventSystem* events = engine::EventSystem::Current();
  if (events == nullptr) return;
  engine::PointerEventData pointer(events);
  pointer.position = engine::Input::MousePosition2D();
  std::vector<engine::RaycastResult>& hits = tapHits_.Get();
  // The list outlives this call, so hits from an earlier press must go before the raycast fills
  // it.
  hits.clear();
  events->RaycastAll(pointer, hits);
  // Only the first hit counts. When another object comes first, the page stays open even if the
  // blind is further down the list.
  if (!hits.empty() && hits.front().gameObject != nullptr && hits.front().gameObject->Name() == kBlindName) {
    OnClickBackButton();
  }
}
