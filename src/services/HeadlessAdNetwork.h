#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdNetwork.h"

// The advert network of headless runs, scripted per run: for each kind of
// advert whether it loads, fails to load or never answers, whether showing
// it fails, and after how many frames or seconds it closes, with or without
// the reward. Nothing is drawn and nothing reaches a network.
//
// A script has one line per kind (later lines win; "#" starts a comment):
//   rewarded ready close 1s reward
//   interstitial ready close 30f
//   banner ready
//   rewarded not-ready          (loads never finish)
//   rewarded load-fails
//   rewarded show-fails
//   rewarded ready close 10f no-reward
class HeadlessAdNetwork : public AdNetwork {
 public:
  struct Behaviour {
    enum class Load { Ready, NotReady, Fails };
    Load load = Load::Ready;
    bool showFails = false;
    // Exactly one of the two is used: frames when set, else seconds.
    std::optional<int> closeFrames;
    float closeSeconds = 1.0f;
    bool reward = true;
  };

  struct Script {
    // Indexed by Kind. The default: always ready, closes after 1 s with the reward.
    std::array<Behaviour, 3> behaviours{};
  };

  struct ParseResult {
    std::optional<Script> script;
    // "line N: problem" when the script is malformed.
    std::string error;
  };
  static ParseResult ParseScript(std::string_view text);

  HeadlessAdNetwork() = default;
  explicit HeadlessAdNetwork(Script script) : script_(script) {}

  Behaviour& BehaviourOf(Kind kind) { return script_.behaviours[static_cast<std::size_t>(kind)]; }

  void Initialize(const std::string& appId, std::function<void()> onInitialized) override;
  std::shared_ptr<Advert> Create(Kind kind, const std::string& unitId) override;
  void Update(float realDelta) override;

  bool Initialized() const { return initialized_; }
  int Created(Kind kind) const { return created_[static_cast<std::size_t>(kind)]; }
  int Loads(Kind kind) const { return loads_[static_cast<std::size_t>(kind)]; }
  int Shows(Kind kind) const { return shows_[static_cast<std::size_t>(kind)]; }
  bool BannerVisible() const;
  // The advert showing full screen now, if any.
  Advert* Showing() const;
  // The user's side of the advert showing now, reported at the next Update:
  // watched to the end (with the reward), or closed early (without).
  void FinishShowing();
  void CloseShowingEarly();

 private:
  class ScriptedAdvert;

  Script script_;
  std::function<void()> onInitialized_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::vector<std::weak_ptr<ScriptedAdvert>> adverts_;
  std::array<int, 3> created_{};
  std::array<int, 3> loads_{};
  std::array<int, 3> shows_{};
};
