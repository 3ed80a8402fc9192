#pragma once

#include "services/AdNetwork.h"

// An advertising network without a network: nothing is ever ready unless a
// test makes it so, and the test then plays the user's side (watching to the
// end, closing) through the same flags a real network sets.
class HeadlessAdNetwork : public AdNetwork {
 public:
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  bool IsRewardedReady() override;
  void ShowRewarded() override;
  bool IsBannerReady() override;
  void ShowBanner() override;
  void HideBanner() override;

  // A ready interstitial or rewarded advert is used up when it is shown.
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
  void SetBannerReady(bool ready) { bannerReady_ = ready; }

  // The user's side of a shown advert.
  void CloseInterstitial();
  void EarnReward();
  void CloseRewarded();

  int InterstitialShows() const { return interstitialShows_; }
  int RewardedShows() const { return rewardedShows_; }
  int BannerShows() const { return bannerShows_; }
  int BannerReadyChecks() const { return bannerReadyChecks_; }
  bool BannerVisible() const { return bannerVisible_; }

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
