#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Action.h"

// Our own advertising network, as the advert wrapper sees it: initialise,
// then advert objects per ad unit id that load, show and report back. Every
// report comes on the main thread from Update, which the wrapper calls once
// per frame, never from inside the call that caused it.
class AdNetwork {
 public:
  enum class Kind { Banner, Interstitial, Rewarded };

  // One advert object. A shown interstitial or rewarded advert is used up
  // (no longer loaded) until it is loaded again; a banner stays loaded.
  class Advert {
   public:
    explicit Advert(Kind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}
    virtual ~Advert() = default;

    Kind GetKind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Interstitial and rewarded: full screen until closed. Banner: visible.
    virtual void Show() = 0;
    // Banner only: out of sight, still loaded.
    virtual void Hide() {}

    engine::Action<> OnLoaded;
    engine::Action<> OnLoadFailed;
    engine::Action<> OnShowFailed;
    // A rewarded advert reports the reward before its close.
    engine::Action<> OnRewardEarned;
    engine::Action<> OnClosed;

   private:
    Kind kind_;
    std::string unitId_;
  };

  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& appId, std::function<void()> onInitialized) = 0;
  virtual std::shared_ptr<Advert> Create(Kind kind, const std::string& unitId) = 0;
  // Delivers what became due; realDelta is the frame's unscaled time.
  virtual void Update(float realDelta) = 0;
};
