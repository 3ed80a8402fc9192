#include "services/AdManager.h"

#include <cstdint>
#include <utility>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "services/HeadlessAdNetwork.h"

namespace {

struct AdFlags {
  bool interstitialAdClosed = false;
  bool rewardEarned = false;
  bool rewardedAdClosed = false;
};

AdFlags& Flags() {
  static AdFlags flags;
  static const bool registered = (engine::StaticResets::Register([] { AdManager::ResetForTests(); }), true);
  (void)registered;
  return flags;
}

}  // namespace

AdManager::AdManager() : network_(std::make_shared<HeadlessAdNetwork>()) {}

AdManager* AdManager::Instance() { return engine::Singleton<AdManager>::Instance(); }

void AdManager::SetNetwork(std::shared_ptr<AdNetwork> network) {
  network_ = network ? std::move(network) : std::make_shared<HeadlessAdNetwork>();
}

void AdManager::Awake() { engine::Singleton<AdManager>::ClaimInstance(this); }

void AdManager::OnDestroy() { engine::Singleton<AdManager>::ReleaseInstance(this); }

bool AdManager::InterstitialAdClosed() { return Flags().interstitialAdClosed; }
void AdManager::SetInterstitialAdClosed(bool closed) { Flags().interstitialAdClosed = closed; }
bool AdManager::RewardEarned() { return Flags().rewardEarned; }
void AdManager::SetRewardEarned(bool earned) { Flags().rewardEarned = earned; }
bool AdManager::RewardedAdClosed() { return Flags().rewardedAdClosed; }
void AdManager::SetRewardedAdClosed(bool closed) { Flags().rewardedAdClosed = closed; }

void AdManager::ResetForTests() { Flags() = AdFlags{}; }

void AdManager::Flow(const char* line) const {
  if (showFlow) engine::Log::Info(line);
}

void AdManager::ShowRewardedAd(engine::Action<> onReward, engine::Action<> onClosed) {
  AdManager* instance = Instance();
  if (instance == nullptr) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowRewardedAd A");
  if (!instance->network_->IsRewardedReady()) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowRewardedAd B");
  SetRewardedAdClosed(false);
  SetRewardEarned(false);
  instance->network_->ShowRewarded();
  SequenceUtil::RunInSlot(instance, instance->rewardedCloseCheck_,
                          instance->CheckRewardedAdCloseRoutine(std::move(onClosed), std::move(onReward)));
}

engine::Sequence AdManager::CheckRewardedAdCloseRoutine(engine::Action<> onClosed, engine::Action<> onReward) {
  while (!RewardedAdClosed()) co_await engine::NextFrame();
  Flow("CheckRewardedAdCloseRoutine A");
  onClosed.Invoke();
  if (RewardEarned()) {
    Flow("CheckRewardedAdCloseRoutine B");
    onReward.Invoke();
  }
}

void AdManager::ShowInterstitialAd(engine::Action<> onClosed) {
  AdManager* instance = Instance();
  if (instance == nullptr) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowInterstitialAd A");
  if (!instance->network_->IsInterstitialReady()) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowInterstitialAd B");
  SetInterstitialAdClosed(false);
  instance->network_->ShowInterstitial();
  instance->StartSequence(instance->CheckInterstitialAdFinishRoutine(std::move(onClosed)));
}

engine::Sequence AdManager::CheckInterstitialAdFinishRoutine(engine::Action<> onClosed) {
  while (!InterstitialAdClosed()) co_await engine::NextFrame();
  Flow("CheckInterstitialAdFinishRoutine");
  onClosed.Invoke();
}

void AdManager::ShowBannerAd() {
  AdManager* instance = Instance();
  if (instance == nullptr) return;
  instance->Flow("ShowBannerAd");
  instance->StartSequence(instance->ShowBannerAdRoutine());
}

engine::Sequence AdManager::ShowBannerAdRoutine() {
  while (!network_->IsBannerReady()) co_await engine::WaitForSeconds(1.0);
  Flow("ShowBannerAdRoutine");
  network_->ShowBanner();
}

bool AdManager::AdTiming() {
  const AdManager* instance = Instance();
  if (instance == nullptr || instance->adPlayStageNum == 0) return false;
  // In 64 bits, so that a count of INT_MIN over an interval of -1 stays defined.
  return static_cast<std::int64_t>(PlayerPrefsManager::PlayNum()) % instance->adPlayStageNum == 0;
}
