#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "services/AdManager.h"
#include "services/AdNetwork.h"

// The advert front end's wrapper of our advertising network: it initialises
// the network, keeps one interstitial, one rewarded advert and one banner
// loaded, answers the readiness questions (asking for a fresh advert when
// the answer is no), shows and hides them, and reports closes and earned
// rewards through the front end's flags. Reports of an advert object it has
// since replaced are ignored; one load per kind is in flight at a time; a
// banner that fails to load is asked for again after a pause that doubles
// from 1 s up to a minute.
class AdMobManager : public engine::ComponentClone<AdMobManager, AdManager> {
 public:
  static constexpr std::string_view kDefaultSettingsPath = "Config/ads.json";
  static constexpr float kFirstBannerRetry = 1.0f;
  static constexpr float kLongestBannerRetry = 60.0f;

  std::string AdAppID;
  std::string AndroidAdBannerID;
  std::string AndroidAdInterstitialID;
  std::string AndroidAdRewardedID;
  // Which settings file Awake reads (empty reads none).
  std::string settingsPath{kDefaultSettingsPath};

  // Starts on the headless network with its default script.
  AdMobManager();

  AdNetwork& Network() const { return *network_; }
  // Before the start step; null puts a fresh headless network back.
  void SetNetwork(std::shared_ptr<AdNetwork> network);

  // Reads the ids and the timing file's name; a missing or broken file, and
  // each bad field, is logged and leaves what it concerns unchanged.
  bool LoadSettings(std::string_view path);

  bool Initialized() const { return initialized_; }
  bool BannerLoaded() const { return bannerLoaded_; }
  float NextBannerRetry() const { return bannerRetry_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  bool IsRewardedReady() override;
  void ShowRewarded() override;
  bool IsBannerReady() override;
  void ShowBanner() override;
  void HideBanner() override;

 private:
  void RequestInterstitial();
  void RequestRewarded();
  void RequestBanner();
  engine::Sequence WaitInitAndRequestAds();
  engine::Sequence ReloadBannerAfter(float seconds);

  std::shared_ptr<AdNetwork> network_;
  std::string bannerId_;
  std::string interstitialId_;
  std::string rewardedId_;
  bool initialized_ = false;
  std::shared_ptr<AdNetwork::Advert> bannerView_;
  bool bannerLoaded_ = false;
  bool bannerLoading_ = false;
  bool bannerShown_ = false;
  float bannerRetry_ = kFirstBannerRetry;
  engine::SequenceHandle bannerReload_;
  std::shared_ptr<AdNetwork::Advert> interstitialAd_;
  bool interstitialLoading_ = false;
  bool interstitialShowing_ = false;
  std::shared_ptr<AdNetwork::Advert> rewardedAd_;
  bool rewardedLoading_ = false;
};
