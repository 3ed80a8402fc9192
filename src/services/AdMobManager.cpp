/*
 * Keeps adverts loaded ahead of need and translates a network's reports into the front end's
 * flags. Awake fixes the ad unit ids, Start initialises the network, and a sequence requests the
 * first adverts once the network has answered. Each request creates an advert object, hooks its
 * reports and loads it. The reports arrive through Update, so without that call neither
 * initialisation nor loading would finish. The loading flags keep a readiness question from
 * replacing an advert whose load is still running.
 */
#include "services/AdMobManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "services/HeadlessAdNetwork.h"

namespace {

using Advert = AdNetwork::Advert;

// A report is acted on only while its advert is still the current one.
bool IsCurrent(const std::weak_ptr<Advert>& reporter, const std::shared_ptr<Advert>& current) {
  // The expired test matters when the slot is empty: a dead reporter locks to null, and null would
  // equal the empty slot.
  return !reporter.expired() && reporter.lock() == current;
}

}  // namespace

AdMobManager::AdMobManager() : network_(std::make_shared<HeadlessAdNetwork>()) {}

void AdMobManager::SetNetwork(std::shared_ptr<AdNetwork> network) {
  network_ = network ? std::move(network) : std::make_shared<HeadlessAdNetwork>();
}

bool AdMobManager::LoadSettings(std::string_view path) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("AdMobManager: settings file \"" + std::string(path) + "\" not found");
    return false;
  }
  // With exceptions switched off, broken JSON comes back as a discarded value, tested next.
  const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Log::Error("AdMobManager: settings file \"" + std::string(path) + "\" is not a JSON object");
    return false;
  }
  // Ties each field name to the member it fills. A field that is absent or not text leaves its
  // member alone and the others are still read, so true means that the file was a JSON object, not
  // that every id was found.
  for (auto [field, out] : {std::pair{"AdAppID", &AdAppID}, std::pair{"AndroidAdBannerID", &AndroidAdBannerID},
                            std::pair{"AndroidAdInterstitialID", &AndroidAdInterstitialID},
                            std::pair{"AndroidAdRewardedID", &AndroidAdRewardedID},
                            std::pair{"adContorllerTextFile", &adContorllerTextFile}}) {
    const auto found = settings.find(field);
    if (found == settings.end()) continue;
    if (!found->is_string()) {
      engine::Log::Error("AdMobManager: \"" + std::string(path) + "\": \"" + field + "\" is not a text; keeping " +
                         field + " as it was");
      continue;
    }
    *out = found->get<std::string>();
  }
  return true;
}

void AdMobManager::Awake() {
  AdManager::Awake();
  if (Instance() != this) return;
  if (!settingsPath.empty()) LoadSettings(settingsPath);
  // Copied after the settings are read. Requests use these copies, so a later change to the public
  // ids does not reach them.
  bannerId_ = AndroidAdBannerID;
  interstitialId_ = AndroidAdInterstitialID;
  rewardedId_ = AndroidAdRewardedID;
}

void AdMobManager::Start() {
  if (Instance() != this) return;
  // AdManager::Start is not called, so the timing download is started here; doing both would fetch
  // the file twice.
  LoadAdTimingFile();
  initialized_ = false;
  // The network is shared and may outlive this object, hence the ObjectRef.
  network_->Initialize(AdAppID, [self = engine::ObjectRef<AdMobManager>(this)] {
    if (AdMobManager* manager = self.Get()) manager->initialized_ = true;
  });
  StartSequence(WaitInitAndRequestAds());
}

void AdMobManager::Update() {
  // Unscaled: adverts play on while the game is paused.
  network_->Update(engine::Time::UnscaledDeltaTime());
}

engine::Sequence AdMobManager::WaitInitAndRequestAds() {
  while (!initialized_) co_await engine::WaitForSeconds(1.0f);
  RequestInterstitial();
  RequestRewarded();
  RequestBanner();
}

void AdMobManager::RequestInterstitial() {
  interstitialAd_ = network_->Create(AdNetwork::Kind::Interstitial, interstitialId_);
  interstitialLoading_ = true;
  // Weak, because the handlers are stored in the advert itself: a shared pointer there would keep
  // it alive for good.
  const std::weak_ptr<Advert> advert = interstitialAd_;
  const engine::ObjectRef<AdMobManager> self(this);
  interstitialAd_->OnLoaded += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager != nullptr && IsCurrent(advert, manager->interstitialAd_)) manager->interstitialLoading_ = false;
  };
  interstitialAd_->OnLoadFailed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager != nullptr && IsCurrent(advert, manager->interstitialAd_)) manager->interstitialLoading_ = false;
  };
  interstitialAd_->OnShowFailed += [self, advert] {
    AdMobManager* manager = self.Get();
    // An advert that cannot show counts as closed, so its caller goes on.
    if (manager == nullptr || !IsCurrent(advert, manager->interstitialAd_)) return;
    manager->interstitialShowing_ = false;
    SetInterstitialAdClosed(true);
  };
  interstitialAd_->OnClosed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager == nullptr || !IsCurrent(advert, manager->interstitialAd_)) return;
    manager->interstitialShowing_ = false;
    SetInterstitialAdClosed(true);
    // Loads the same object again at once, so that the next interstitial can be ready in time. The
    // flag marks that load as running, which stops IsInterstitialReady from replacing the advert.
    manager->interstitialLoading_ = true;
    manager->interstitialAd_->Load();
  };
  interstitialAd_->Load();
}

void AdMobManager::RequestRewarded() {
  rewardedAd_ = network_->Create(AdNetwork::Kind::Rewarded, rewardedId_);
  rewardedLoading_ = true;
  const std::weak_ptr<Advert> advert = rewardedAd_;
  const engine::ObjectRef<AdMobManager> self(this);
  rewardedAd_->OnLoaded += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager != nullptr && IsCurrent(advert, manager->rewardedAd_)) manager->rewardedLoading_ = false;
  };
  rewardedAd_->OnLoadFailed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager != nullptr && IsCurrent(advert, manager->rewardedAd_)) manager->rewardedLoading_ = false;
  };
  rewardedAd_->OnShowFailed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager == nullptr || !IsCurrent(advert, manager->rewardedAd_)) return;
    // Closed without the reward: the caller hears at once instead of never.
    SetRewardEarned(false);
    SetRewardedAdClosed(true);
  };
  rewardedAd_->OnRewardEarned += [self, advert] {
    AdMobManager* manager = self.Get();
    // Has to be set before the close is seen, as the waiting routine reads it at that point.
    if (manager != nullptr && IsCurrent(advert, manager->rewardedAd_)) SetRewardEarned(true);
  };
  rewardedAd_->OnClosed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager == nullptr || !IsCurrent(advert, manager->rewardedAd_)) return;
    SetRewardedAdClosed(true);
    manager->rewardedLoading_ = true;
    manager->rewardedAd_->Load();
  };
  rewardedAd_->Load();
}

void AdMobManager::RequestBanner() {
  bannerLoaded_ = false;
  bannerView_ = network_->Create(AdNetwork::Kind::Banner, bannerId_);
  bannerLoading_ = true;
  const std::weak_ptr<Advert> advert = bannerView_;
  const engine::ObjectRef<AdMobManager> self(this);
  bannerView_->OnLoaded += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager == nullptr || !IsCurrent(advert, manager->bannerView_)) return;
    manager->bannerLoaded_ = true;
    manager->bannerLoading_ = false;
    manager->bannerRetry_ = kFirstBannerRetry;
    // bannerShown_ remembers that the banner was asked for, so one that loads later is shown
    // without a new request.
    if (manager->bannerShown_) manager->bannerView_->Show();
  };
  bannerView_->OnLoadFailed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager == nullptr || !IsCurrent(advert, manager->bannerView_)) return;
    // Asking again at once would hammer a network that has nothing to give.
    const float wait = manager->bannerRetry_;
    // Pauses run 1, 2, 4, 8, 16, 32 and then 60 s; a successful load starts again at 1.
    // bannerLoading_ stays true through the pause, which keeps IsBannerReady from asking early.
    manager->bannerRetry_ = std::min(wait * 2.0f, kLongestBannerRetry);
    if (manager->bannerReload_) manager->StopSequence(manager->bannerReload_);
    manager->bannerReload_ = manager->StartSequence(manager->ReloadBannerAfter(wait));
  };
  bannerView_->OnClosed += [self, advert] {
    AdMobManager* manager = self.Get();
    if (manager == nullptr || !IsCurrent(advert, manager->bannerView_)) return;
    manager->bannerLoading_ = true;
    manager->bannerView_->Load();
  };
  bannerView_->Load();
}

// Loads whichever banner object is current when the pause ends. Real time keeps the retry running
// while the game is paused.
engine::Sequence AdMobManager::ReloadBannerAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  if (bannerView_ != nullptr) bannerView_->Load();
}

bool AdMobManager::IsInterstitialReady() {
  // Replacing the advert on screen would drop its close report.
  if (!initialized_ || interstitialShowing_) return false;
  // A question can start a load: after a failed one the advert is neither loaded nor loading, so a
  // new object is requested. Its report comes in a later Update, so this call still answers no and
  // a later one can answer yes.
  if (interstitialAd_ == nullptr || (!interstitialAd_->IsLoaded() && !interstitialLoading_)) RequestInterstitial();
  return interstitialAd_->IsLoaded();
}

void AdMobManager::ShowInterstitial() {
  if (interstitialAd_ == nullptr) return;
  // Set before Show, so that a report clearing it cannot be overwritten.
  interstitialShowing_ = true;
  interstitialAd_->Show();
}

bool AdMobManager::IsRewardedReady() {
  if (!initialized_) return false;
  // There is no showing flag as for interstitials: ShowRewardedAd turns away a second request
  // while the first still waits, before this question is asked.
  if (rewardedAd_ == nullptr || (!rewardedAd_->IsLoaded() && !rewardedLoading_)) RequestRewarded();
  return rewardedAd_->IsLoaded();
}

void AdMobManager::ShowRewarded() {
  if (rewardedAd_ != nullptr) rewardedAd_->Show();
}

bool AdMobManager::IsBannerReady() {
  if (bannerLoaded_) return true;
  if (!initialized_) return false;
  // A load in flight or a pause before the next one: wait for it.
  if (!bannerLoading_ && !bannerReload_.IsRunning()) RequestBanner();
  return bannerLoaded_;
}

void AdMobManager::ShowBanner() {
  bannerShown_ = true;
  if (bannerView_ != nullptr) bannerView_->Show();
}

void AdMobManager::HideBanner() {
  // Cleared even without a banner object, or the next load would put the banner back on screen.
  bannerShown_ = false;
  if (bannerView_ != nullptr) bannerView_->Hide();
}
