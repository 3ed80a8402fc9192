#include "services/HeadlessAdNetwork.h"

#include "services/AdManager.h"

bool HeadlessAdNetwork::IsInterstitialReady() { return interstitialReady_; }

void HeadlessAdNetwork::ShowInterstitial() {
  interstitialReady_ = false;
  ++interstitialShows_;
}

bool HeadlessAdNetwork::IsRewardedReady() { return rewardedReady_; }

void HeadlessAdNetwork::ShowRewarded() {
  rewardedReady_ = false;
  ++rewardedShows_;
}

bool HeadlessAdNetwork::IsBannerReady() {
  ++bannerReadyChecks_;
  return bannerReady_;
}

void HeadlessAdNetwork::ShowBanner() {
  bannerVisible_ = true;
  ++bannerShows_;
}

void HeadlessAdNetwork::HideBanner() { bannerVisible_ = false; }

void HeadlessAdNetwork::CloseInterstitial() { AdManager::SetInterstitialAdClosed(true); }

void HeadlessAdNetwork::EarnReward() { AdManager::SetRewardEarned(true); }

void HeadlessAdNetwork::CloseRewarded() { AdManager::SetRewardedAdClosed(true); }
