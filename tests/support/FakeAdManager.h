#pragma once

#include "engine/scene/ComponentClone.h"
#include "services/AdManager.h"

namespace adtest {

// An advert front end over a network a test plays by hand: nothing is ready
// until the test says so, a ready advert is used up when shown, and the test
// plays the user's side (watching to the end, closing) through the same
// flags a wrapper sets.
class FakeAdManager : public engine::ComponentClone<FakeAdManager, AdManager> {
 public:
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
  void SetBannerReady(bool ready) { bannerReady_ = ready; }

  void CloseInterstitial() { SetInterstitialAdClosed(true); }
  void EarnReward() { SetRewardEarned(true); }
  void CloseRewarded() { SetRewardedAdClosed(true); }

  int InterstitialShows() const { return interstitialShows_; }
  int RewardedShows() const { return rewardedShows_; }
  int BannerShows() const { return bannerShows_; }
  int BannerReadyChecks() const { return bannerReadyChecks_; }
  bool BannerVisible() const { return bannerVisible_; }

  // No timing file is fetched in tests.
  void Start() override {}

 protected:
  bool IsInterstitialReady() override { return interstitialReady_; }
  void ShowInterstitial() override {
    interstitialReady_ = false;
    ++interstitialShows_;
  }
  bool IsRewardedReady() override { return rewardedReady_; }
  void ShowRewarded() override {
    rewardedReady_ = false;
    ++rewardedShows_;
  }
  bool IsBannerReady() override {
    ++bannerReadyChecks_;
    return bannerReady_;
  }
  void ShowBanner() override {
    bannerVisible_ = true;
    ++bannerShows_;
  }
  void HideBanner() override { bannerVisible_ = false; }

 private:
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  bool bannerReady_ = false;
  bool bannerVisible_ = false;
  int interstitialShows_ = 0;
  int rewardedShows_ = 0;
  int bannerShows_ = 0;
  int bannerReadyChecks_ = 0;
};

}  // namespace adtest
