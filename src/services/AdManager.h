#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "services/AdNetwork.h"

// The one entry through which the game asks for adverts: a rewarded advert
// before a reward, an interstitial between matches and the bottom banner.
// It turns the network's close and reward reports into the caller's
// callbacks and decides when an interstitial is due.
class AdManager : public engine::ComponentClone<AdManager> {
 public:
  // An interstitial is due after every adPlayStageNum-th completed match; 0 never.
  int adPlayStageNum = 2;
  // Development switch; no advert request consults it.
  bool disable = false;
  // Writes the flow log lines.
  bool showFlow = false;

  // Starts on the headless network: nothing is ready.
  AdManager();

  static AdManager* Instance();

  AdNetwork& Network() const { return *network_; }
  // Null puts a fresh headless network back.
  void SetNetwork(std::shared_ptr<AdNetwork> network);

  // Shows a rewarded advert when one is ready and, once it has closed, calls
  // onClosed and then, if the reward was earned, onReward. Without an advert
  // onClosed is called at once. A newer request cancels a pending one, whose
  // callbacks are then never called.
  static void ShowRewardedAd(engine::Action<> onReward, engine::Action<> onClosed);
  // Shows an interstitial when one is ready and calls onClosed when it
  // closes; at once when none is ready.
  static void ShowInterstitialAd(engine::Action<> onClosed);
  // Shows the banner as soon as the network has one, asking once a second of game time.
  static void ShowBannerAd();
  // Whether an interstitial is due at the end of this match.
  static bool AdTiming();

  // Set by the network; cleared right before an advert of that kind is shown.
  static bool InterstitialAdClosed();
  static void SetInterstitialAdClosed(bool closed);
  static bool RewardEarned();
  static void SetRewardEarned(bool earned);
  static bool RewardedAdClosed();
  static void SetRewardedAdClosed(bool closed);

  void Awake() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  engine::Sequence CheckRewardedAdCloseRoutine(engine::Action<> onClosed, engine::Action<> onReward);
  engine::Sequence CheckInterstitialAdFinishRoutine(engine::Action<> onClosed);
  engine::Sequence ShowBannerAdRoutine();
  void Flow(const char* line) const;

  std::shared_ptr<AdNetwork> network_;
  engine::SequenceHandle rewardedCloseCheck_;
};
