#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

// The one entry through which the game asks for adverts: a rewarded advert
// before a reward, an interstitial between matches and the bottom banner.
// It turns the wrapper's close and reward reports (three shared flags) into
// the caller's callbacks, checked once per frame, and decides when an
// interstitial is due from the played matches and an interval it downloads
// once per run. The wrapper of an advertising network implements the seven
// operations.
class AdManager : public engine::Behaviour {
 public:
  // The advert-timing file in the game's web folder.
  std::string adContorllerTextFile = "AdController.txt";
  // An interstitial is due after every adPlayStageNum-th completed match; 0 never.
  int adPlayStageNum = 2;
#if SEAFEAST_DEV_TOOLS
  // Development switch; no advert request consults it. Release builds have
  // none, so there adverts are always on for whoever asks.
  bool disable = false;
#endif
  // Writes the flow log lines.
  bool showFlow = false;

  // Seconds of real time a close check waits before it gives up on an
  // advert that never reports its close (it then counts as closed unrewarded).
  static constexpr float kCloseTimeout = 60.0f;
  // The interval the timing file may set, either sign.
  static constexpr int kMaxAdPlayStageNum = 1000;

  static AdManager* Instance();

  // Shows a rewarded advert when one is ready and, once it has closed, calls
  // onClosed and then, if the reward was earned, onReward. Without an advert
  // onClosed is called at once. While one request waits for its advert a
  // second is refused: its onClosed runs at once, without the reward.
  static void ShowRewardedAd(engine::Action<> onReward, engine::Action<> onClosed);
  // Shows an interstitial when one is ready and calls onClosed when it
  // closes; at once when none is ready.
  static void ShowInterstitialAd(engine::Action<> onClosed);
  // Shows the banner as soon as the network has one, asking once a second of game time.
  static void ShowBannerAd();
  static void HideBannerAd();
  // Whether an interstitial is due at the end of this match.
  static bool AdTiming();
  // False without an instance, and always in release builds.
  static bool Disable();

  // Set by the wrapper; cleared right before an advert of that kind is shown.
  static bool InterstitialAdClosed();
  static void SetInterstitialAdClosed(bool closed);
  static bool RewardEarned();
  static void SetRewardEarned(bool earned);
  static bool RewardedAdClosed();
  static void SetRewardedAdClosed(bool closed);

  // The interval in field 1 of the first line of the advert-timing text, or
  // nothing when that line does not hold a bounded whole number there.
  static std::optional<int> ParseAdTiming(std::string_view text);
  bool RewardedRequestPending() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void ResetForTests();

 protected:
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void ShowRewarded() = 0;
  virtual bool IsBannerReady() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

  // Starts the download of the advert-timing file.
  void LoadAdTimingFile();
  void Flow(const char* line) const;

 private:
  engine::Sequence CheckRewardedAdCloseRoutine(engine::Action<> onClosed, engine::Action<> onReward);
  engine::Sequence CheckInterstitialAdFinishRoutine(engine::Action<> onClosed);
  engine::Sequence ShowBannerAdRoutine();

  engine::SequenceHandle rewardedCloseCheck_;
  engine::SequenceHandle bannerRoutine_;
};
