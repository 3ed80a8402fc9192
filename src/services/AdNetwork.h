#pragma once

// What the advert front end needs of an advertising network: whether each kind
// of advert is ready, and showing it. A network reports closes and earned
// rewards by setting the front end's flags (AdManager).
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded() = 0;
  virtual bool IsBannerReady() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};
