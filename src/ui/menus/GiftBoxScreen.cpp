/*
 * Keeps the key and box counts of one bonus game and decides when it may end. Show starts the
 * count, and DecreaseKey must then be called once for each opened box. When the keys run out it
 * either offers the bottom bar or, after the last box, schedules Close. A closed advert leads
 * through OnOneMoreAdClosed to FillKeys, whose action tells listeners to renew their own keys.
 */
#include "ui/menus/GiftBoxScreen.h"

#include <string>
#include <utility>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/AdManager.h"
#include "ui/toolkit/ChildLookup.h"

void GiftBoxScreen::Awake() {
  engine::GameObject& self = *GetGameObject();
  for (int i = 0; i < kKeyCount; ++i) {
    keyImages[static_cast<std::size_t>(i)] = ChildLookup::Find<engine::Image>(self, ("Key" + std::to_string(i + 1)).c_str());
  }
  bottom = ChildLookup::FindObject(self, "Bottom");
  nextButton = ChildLookup::Find<engine::Button>(self, "NextButton");
  oneMoreButton = ChildLookup::Find<engine::Button>(self, "OneMoreButton");
  if (nextButton != nullptr) Listen(nextButton->onClick, [this] { Close(); });
  if (oneMoreButton != nullptr) Listen(oneMoreButton->onClick, [this] { OnClickOneMoreButton(); });
}

void GiftBoxScreen::Show(std::function<void(bool)> close, bool watched) {
  // The saved keys are spent on opening, so leaving early does not bring them back.
  PlayerPrefsManager::SetKeyNum(0);
  adWatched = watched;
  GetGameObject()->SetActive(true);
  if (bottom != nullptr) bottom->SetActive(false);
  keyCount = kKeyCount;
  openedCount = 0;
  UpdateKeyImages();
  closeAction = std::move(close);
}

void GiftBoxScreen::UpdateKeyImages() {
  for (int i = 0; i < kKeyCount; ++i) {
    engine::Image* key = keyImages[static_cast<std::size_t>(i)];
    // With keyCount 2, Key1 and Key2 are lit and Key3 is dark.
    if (key != nullptr) key->SetColor(i + 1 <= keyCount ? activateKeyColor : deactivateKeyColor);
  }
}

void GiftBoxScreen::DecreaseKey() {
  --keyCount;
  ++openedCount;
  UpdateKeyImages();
  if (keyCount != 0) return;
  // openedCount runs on across refills: the keys reach zero at 3, 6 and 9 boxes, and only at 9
  // does the screen close itself instead of showing the bar.
  if (openedCount >= kBoxCount) {
    SequenceUtil::InvokeDelayed(this, kCloseDelay, [this] { Close(); }, false);
  } else if (bottom != nullptr) {
    bottom->SetActive(true);
  }
}

void GiftBoxScreen::FillKeys() {
  keyCount = kKeyCount;
  UpdateKeyImages();
  FillKeysAction.Invoke();
}

void GiftBoxScreen::Close() {
  // Hidden before the handler runs; the other way round, a handler that shows this screen again
  // would see it switched off at once.
  GetGameObject()->SetActive(false);
  // A copy: the handler may open the next game and replace it.
  if (const std::function<void(bool)> action = closeAction) action(adWatched);
}

void GiftBoxScreen::OnClickOneMoreButton() {
  // The advert may outlast this screen, so the callback holds a reference it can test instead of a
  // bare this.
  const engine::ObjectRef<GiftBoxScreen> self(this);
  // The keys come back when the advert closes, earned or not.
  AdManager::ShowRewardedAd(nullptr, [self] {
    if (GiftBoxScreen* screen = self.Get()) screen->OnOneMoreAdClosed();
  });
}

void GiftBoxScreen::OnOneMoreAdClosed() {
  adWatched = true;
  FillKeys();
  if (bottom != nullptr) bottom->SetActive(false);
}
