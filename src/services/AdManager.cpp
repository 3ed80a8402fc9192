/*
 * Turns advert requests into callbacks by polling. A show call checks the instance and the
 * wrapper's readiness, clears the flags of that kind, has the wrapper show the advert and starts a
 * sequence. The sequence watches the flags, which the wrapper raises, and runs the caller's
 * actions once the advert has closed or the wait has run out. The flags are one set for the whole
 * program, outside the instance. Separately, the played-match count and a downloaded interval
 * decide when an interstitial is due.
 */
#include "services/AdManager.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "data/DataManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "services/PublishManager.h"

namespace {

struct AdFlags {
  bool interstitialAdClosed = false;
  bool rewardEarned = false;
  bool rewardedAdClosed = false;
};

AdFlags& Flags() {
  static AdFlags flags;
  // The comma gives Register a value to initialise a static with, so the reset is registered once,
  // on the first use of the flags.
  static const bool registered = (engine::StaticResets::Register([] { AdManager::ResetForTests(); }), true);
  (void)registered;
  return flags;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

AdManager* AdManager::Instance() { return engine::Singleton<AdManager>::Instance(); }

void AdManager::Awake() { engine::Singleton<AdManager>::ClaimInstance(this); }

void AdManager::Start() {
  if (Instance() == this) LoadAdTimingFile();
}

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

bool AdManager::RewardedRequestPending() const { return rewardedCloseCheck_.IsRunning(); }

void AdManager::ShowRewardedAd(engine::Action<> onReward, engine::Action<> onClosed) {
  AdManager* instance = Instance();
  if (instance == nullptr) {
    onClosed.Invoke();
    return;
  }
  if (instance->RewardedRequestPending()) {
    // Replacing the waiting request would leave its caller without any answer.
    engine::Log::Warning("ShowRewardedAd: a rewarded advert is already showing; this request closes unrewarded");
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowRewardedAd A");
  if (!instance->IsRewardedReady()) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowRewardedAd B");
  // Cleared before the show: a close left over from the last advert would end the new wait at
  // once, and clearing later could wipe a report made during the show.
  SetRewardedAdClosed(false);
  SetRewardEarned(false);
  instance->ShowRewarded();
  // The routine takes the close action first, the reverse of this method's order; both have the
  // same type, so a swap would still compile. The kept handle is what RewardedRequestPending
  // reads.
  instance->rewardedCloseCheck_ =
      instance->StartSequence(instance->CheckRewardedAdCloseRoutine(std::move(onClosed), std::move(onReward)));
}

// Takes its actions by value because the sequence outlives the call that started it.
engine::Sequence AdManager::CheckRewardedAdCloseRoutine(engine::Action<> onClosed, engine::Action<> onReward) {
  float waited = 0.0f;
  while (!RewardedAdClosed() && waited < kCloseTimeout) {
    co_await engine::NextFrame();
    // Unscaled time, so the limit also runs while the game is paused.
    waited += engine::Time::UnscaledDeltaTime();
  }
  const bool closed = RewardedAdClosed();
  if (!closed) engine::Log::Warning("CheckRewardedAdCloseRoutine: no close after 60 s; counted as closed");
  // The request is over before its callbacks run, so they may ask again.
  rewardedCloseCheck_ = engine::SequenceHandle{};
  Flow("CheckRewardedAdCloseRoutine A");
  onClosed.Invoke();
  // A reward needs a reported close: after a timeout it is withheld even if RewardEarned is
  // already set.
  if (closed && RewardEarned()) {
    Flow("CheckRewardedAdCloseRoutine B");
    onReward.Invoke();
  }
}

// Keeps no handle, unlike the rewarded path. Overlap is left to the wrapper: AdMobManager answers
// not ready while its interstitial is on screen, so a second caller gets onClosed at once.
void AdManager::ShowInterstitialAd(engine::Action<> onClosed) {
  AdManager* instance = Instance();
  if (instance == nullptr) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowInterstitialAd A");
  if (!instance->IsInterstitialReady()) {
    onClosed.Invoke();
    return;
  }
  instance->Flow("ShowInterstitialAd B");
  SetInterstitialAdClosed(false);
  instance->ShowInterstitial();
  instance->StartSequence(instance->CheckInterstitialAdFinishRoutine(std::move(onClosed)));
}

engine::Sequence AdManager::CheckInterstitialAdFinishRoutine(engine::Action<> onClosed) {
  float waited = 0.0f;
  while (!InterstitialAdClosed() && waited < kCloseTimeout) {
    co_await engine::NextFrame();
    waited += engine::Time::UnscaledDeltaTime();
  }
  if (!InterstitialAdClosed()) engine::Log::Warning("CheckInterstitialAdFinishRoutine: no close after 60 s");
  Flow("CheckInterstitialAdFinishRoutine");
  // Runs after a timeout too, so the caller goes on either way.
  onClosed.Invoke();
}

void AdManager::ShowBannerAd() {
  AdManager* instance = Instance();
  if (instance == nullptr) return;
  instance->Flow("ShowBannerAd");
  // One asking loop is enough, however often the banner is asked for.
  if (instance->bannerRoutine_) instance->StopSequence(instance->bannerRoutine_);
  instance->bannerRoutine_ = instance->StartSequence(instance->ShowBannerAdRoutine());
}

engine::Sequence AdManager::ShowBannerAdRoutine() {
  while (!IsBannerReady()) co_await engine::WaitForSeconds(1.0);
  Flow("ShowBannerAdRoutine");
  ShowBanner();
}

void AdManager::HideBannerAd() {
  AdManager* instance = Instance();
  if (instance == nullptr) return;
  // Stopped first, or a loop still waiting for a banner would show it after it was hidden.
  if (instance->bannerRoutine_) instance->StopSequence(instance->bannerRoutine_);
  instance->HideBanner();
}

bool AdManager::AdTiming() {
  const AdManager* instance = Instance();
  // An interval of 0 is caught here, before it can become a divisor.
  if (instance == nullptr || instance->adPlayStageNum == 0) return false;
  // In 64 bits, so that a count of INT_MIN over an interval of -1 stays defined.
  return static_cast<std::int64_t>(PlayerPrefsManager::PlayNum()) % instance->adPlayStageNum == 0;
}

bool AdManager::Disable() {
#if SEAFEAST_DEV_TOOLS
  const AdManager* instance = Instance();
  return instance != nullptr && instance->disable;
#else
  return false;
#endif
}

std::optional<int> AdManager::ParseAdTiming(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto tab = line.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  std::string_view field = line.substr(tab + 1);
  field = field.substr(0, field.find('\t'));
  field = Trim(field);
  // from_chars accepts a minus sign but no plus.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The end check refuses trailing text: "3x" parses as 3 but stops before the x.
  if (field.empty() || error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  // Widened first because the absolute value of INT_MIN does not fit an int. -1000 and 1000 pass,
  // 1001 does not.
  if (std::abs(static_cast<std::int64_t>(value)) > kMaxAdPlayStageNum) return std::nullopt;
  return value;
}

void AdManager::LoadAdTimingFile() {
  const std::string url = PublishManager::Domain() + "/" + PublishManager::GameFolder() + "/" + adContorllerTextFile;
  // Without a domain nothing is fetched and adPlayStageNum keeps its value.
  if (PublishManager::Domain().empty()) return;
  // The manager may be gone when the text arrives, so the callback holds an ObjectRef and checks
  // it.
  StartSequence(DataManager::LoadWebTextAndParseRoutine(url, [self = engine::ObjectRef<AdManager>(this)](
                                                                  const std::string& text) {
    AdManager* manager = self.Get();
    if (manager == nullptr) return;
    // Tests for presence, not value: a 0 in the file is stored and turns AdTiming off.
    if (const std::optional<int> interval = ParseAdTiming(text)) {
      manager->adPlayStageNum = *interval;
    } else {
      engine::Log::Warning("AdManager: the advert-timing file's first line holds no interval; keeping " +
                           std::to_string(manager->adPlayStageNum));
    }
  }));
}
