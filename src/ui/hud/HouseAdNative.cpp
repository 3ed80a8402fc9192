/*
 * Shows an advert panel whose video may still be loading. Init chooses between hidden, loading and
 * showing, and runs again when the manager reports its data loaded. ShowAd fills the panel and
 * starts PlayVideoRoutine, which takes the video out of the panel, polls until it is prepared and
 * has AttachVideo put it back. AttachVideo relies on the layout that Awake recorded.
 */
#include "ui/hud/HouseAdNative.h"

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/HouseAdManager.h"
#include "services/PublishManager.h"
#include "ui/toolkit/SetShown.h"

namespace {

engine::RectTransform* RectOf(engine::VideoPlayer* video) {
  return video != nullptr ? video->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Only the base parts are copied; the members declared in this class start from their own
// defaults.
HouseAdNative::HouseAdNative(const HouseAdNative& other)
    : ComponentClone<HouseAdNative>(other), HouseAdNativeSettings(other) {}

void HouseAdNative::Awake() {
  if (engine::RectTransform* rect = RectOf(video.Get())) {
    // Must be read while the video still has its scene layout, before PlayVideoRoutine first
    // detaches it. Only the x scale is kept, and AttachVideo applies it to all three axes.
    videoAnchoredPosition_ = rect->AnchoredPosition();
    videoScale_ = rect->LocalScale().x;
  }
  if (button != nullptr) Listen(button->onClick, [this] { OnClickButton(); });
  Listen(HouseAdManager::LoadNativeDataEndAction, [this] { Init(); });
}

void HouseAdNative::Init() {
  // An earlier call may have hidden the panel, and ShowAd does nothing while it is inactive.
  GetGameObject()->SetActive(true);
  SetShown(ad, false);
  SetShown(noAd, false);
  SetShown(loadingImage, false);
  SetShown(commingSoonText, false);
  if (!HouseAdManager::HaveToShowNativeBoost() && !HouseAdManager::HaveToShowNativeNormal()) {
    GetGameObject()->SetActive(false);
    return;
  }
  if (!HouseAdManager::LoadedNativeData()) {
    // The manager's end of download calls Init again.
    SetShown(loadingImage, true);
    return;
  }
  SetShown(ad, true);
  ShowAd();
}

void HouseAdNative::ShowAd() {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  // Another panel has moved the shared rotation on since this one loaded.
  if (shownIndex_ != PlayerPrefsManager::NativeIndex()) needLoad_ = true;
  std::string title;
  std::string column7;
  shownIndex_ =
      HouseAdManager::LoadNativeData(video.Get(), image.Get(), storeUrl_, title, column7, needLoad_);
  if (!title.empty() && gameName != nullptr) gameName->SetText(title);
  SetShown(video, true);
  // The slot holds one routine, so a repeated Init replaces a poll still running instead of adding
  // a second.
  SequenceUtil::RunInSlot(this, playVideoRoutine_, PlayVideoRoutine());
  PlayerPrefsManager::SetNativeShowNum(PlayerPrefsManager::NativeShowNum() + 1);
}

engine::Sequence HouseAdNative::PlayVideoRoutine() {
  SetShown(loadingImage, true);
  engine::VideoPlayer* player = video.Get();
  if (player == nullptr) co_return;
  player->GetTransform()->SetParent(nullptr, true);
  player->Play();
  for (;;) {
    // Fetched anew after each wait, since the video may have been destroyed in the meantime.
    player = video.Get();
    if (player == nullptr) co_return;
    if (player->IsPrepared()) {
      SetShown(loadingImage, false);
      AttachVideo();
      player->SetPlaybackSpeed(1.0f);
      co_return;
    }
    player->Play();
    // Real time keeps the check going even when game time is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(kVideoCheckInterval);
  }
}

void HouseAdNative::AttachVideo() {
  engine::VideoPlayer* player = video.Get();
  // At teardown the advert area may go before the panel.
  if (!engine::IsAlive(player) || !engine::IsAlive(ad.Get())) return;
  // Both the routine and OnDisable come here, so the video may already be in place; then only its
  // layout is written again.
  if (player->GetTransform()->Parent() != ad->GetTransform()) player->GetTransform()->SetParent(ad->GetTransform(), false);
  if (engine::RectTransform* rect = RectOf(player)) {
    rect->SetAnchoredPosition(videoAnchoredPosition_);
    rect->SetLocalScale(engine::Vector3(videoScale_, videoScale_, videoScale_));
  }
}

void HouseAdNative::OnDisable() {
  // A video still loading when its screen closes would otherwise stay out
  // of the panel, playing unseen.
  AttachVideo();
}

void HouseAdNative::OnClickButton() {
  // While the no-advert view is showing, a click is neither recorded nor opens the store.
  if (noAd != nullptr && noAd->ActiveInHierarchy()) return;
  PlayerPrefsManager::SetNativeClicked(true);
  PublishManager::OpenStoreAddress(storeUrl_);
}
