/*
 * Plays adverts from a script, with nothing drawn. Load and Show raise no events themselves; the
 * network's Update delivers them and passes the elapsed time to each advert still alive, so a
 * caller must keep calling Update and hold the pointer Create returned. Adverts read their
 * behaviour and add to the counters through a reference to the network, which therefore has to
 * outlive their use. ParseScript builds the behaviours, one per kind, that steer all this.
 */
#include "services/HeadlessAdNetwork.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

// What an advert does next, delivered at the following Update.
enum class Pending { None, Loaded, LoadFailed, ShowFailed };

}  // namespace

// pending_ holds the report for the next Update and showing_ marks a full-screen showing in
// progress. Banners use visible_ instead, so they never close by themselves.
class HeadlessAdNetwork::ScriptedAdvert : public AdNetwork::Advert {
 public:
  ScriptedAdvert(HeadlessAdNetwork& network, Kind kind, std::string unitId)
      : Advert(kind, std::move(unitId)), network_(network) {}

  void Load() override {
    ++network_.loads_[Index()];
    switch (Behaviour().load) {
      case Behaviour::Load::Ready: pending_ = Pending::Loaded; break;
      case Behaviour::Load::Fails: pending_ = Pending::LoadFailed; break;
      // Nothing is queued, so neither OnLoaded nor OnLoadFailed follows this request.
      case Behaviour::Load::NotReady: pending_ = Pending::None; break;
    }
  }
  bool IsLoaded() const override { return loaded_; }

  void Show() override {
    ++network_.shows_[Index()];
    // A banner shown before its load was delivered stays hidden and reports no failure; it must be
    // shown again after OnLoaded.
    if (GetKind() == Kind::Banner) {
      visible_ = loaded_;
      return;
    }
    if (!loaded_ || Behaviour().showFails) {
      pending_ = Pending::ShowFailed;
      return;
    }
    // A load is good for one showing: the next Show fails unless another load has been delivered.
    loaded_ = false;
    showing_ = true;
    frames_ = 0;
    seconds_ = 0.0f;
  }
  void Hide() override { visible_ = false; }

  void Update(float realDelta) {
    // The slot is emptied before the event fires, so a Load or Show made by a handler queues its
    // report for the next Update.
    const Pending pending = std::exchange(pending_, Pending::None);
    if (pending == Pending::Loaded) {
      loaded_ = true;
      OnLoaded.Invoke();
    } else if (pending == Pending::LoadFailed) {
      OnLoadFailed.Invoke();
    } else if (pending == Pending::ShowFailed) {
      OnShowFailed.Invoke();
    }
    if (!showing_) return;
    // A requested close goes ahead of the scripted time and carries its own reward choice.
    if (closeRequest_) {
      Close(*std::exchange(closeRequest_, std::nullopt));
      return;
    }
    ++frames_;
    seconds_ += realDelta;
    const HeadlessAdNetwork::Behaviour& behaviour = Behaviour();
    // Summed float steps can land just under the target, hence the tolerance: sixty steps of 1/60
    // may add up to slightly less than 1 and still close a 1s advert.
    const bool due = behaviour.closeFrames ? frames_ >= *behaviour.closeFrames
                                           : seconds_ + 1e-4f >= behaviour.closeSeconds;
    if (due) Close(behaviour.reward);
  }

  void Close(bool rewarded) {
    if (!showing_) return;
    // Cleared before the events, so a handler already finds this advert gone from the screen and
    // may load or show it again. The reward comes before OnClosed.
    showing_ = false;
    if (rewarded && GetKind() == Kind::Rewarded) OnRewardEarned.Invoke();
    OnClosed.Invoke();
  }

  // The user's side, delivered at the next Update.
  void RequestClose(bool rewarded) { closeRequest_ = rewarded; }
  bool Showing() const { return showing_; }
  bool Visible() const { return visible_; }

 private:
  std::size_t Index() const { return static_cast<std::size_t>(GetKind()); }
  const HeadlessAdNetwork::Behaviour& Behaviour() const { return network_.script_.behaviours[Index()]; }

  HeadlessAdNetwork& network_;
  Pending pending_ = Pending::None;
  bool loaded_ = false;
  bool showing_ = false;
  bool visible_ = false;
  int frames_ = 0;
  float seconds_ = 0.0f;
  std::optional<bool> closeRequest_;
};

HeadlessAdNetwork::ParseResult HeadlessAdNetwork::ParseScript(std::string_view text) {
  ParseResult result;
  Script script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  // Leaves the script unset, so a malformed text never yields a half-read one.
  const auto fail = [&](const std::string& problem) {
    result.error = "line " + std::to_string(number) + ": " + problem;
    return result;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    std::size_t index = 0;
    if (kind == "banner") {
      index = static_cast<std::size_t>(Kind::Banner);
    } else if (kind == "interstitial") {
      index = static_cast<std::size_t>(Kind::Interstitial);
    } else if (kind == "rewarded") {
      index = static_cast<std::size_t>(Kind::Rewarded);
    } else {
      return fail("\"" + kind + "\" is not banner, interstitial or rewarded");
    }
    // Each line starts from the defaults, so a later line replaces an earlier one of its kind
    // whole: "rewarded not-ready" after "rewarded ready close 30f" also drops the 30 frames.
    Behaviour behaviour;
    std::string state;
    if (!(words >> state)) return fail("missing ready, not-ready, load-fails or show-fails");
    if (state == "ready") {
    } else if (state == "not-ready") {
      behaviour.load = Behaviour::Load::NotReady;
    } else if (state == "load-fails") {
      behaviour.load = Behaviour::Load::Fails;
    } else if (state == "show-fails") {
      behaviour.showFails = true;
    } else {
      return fail("\"" + state + "\" is not ready, not-ready, load-fails or show-fails");
    }
    std::string word;
    while (words >> word) {
      if (word == "reward") {
        behaviour.reward = true;
      } else if (word == "no-reward") {
        behaviour.reward = false;
      } else if (word == "close") {
        std::string amount;
        if (!(words >> amount) || amount.size() < 2) return fail("close needs a time such as 30f or 1.5s");
        const char unit = amount.back();
        const std::string_view digits(amount.data(), amount.size() - 1);
        if (unit == 'f') {
          int frames = 0;
          const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), frames);
          // The number must use up all the digits: for 1.5f the parse stops at the point, so the
          // amount is refused.
          if (error != std::errc{} || end != digits.data() + digits.size() || frames < 1 || frames > 1000000) {
            return fail("\"" + amount + "\" is not a number of frames from 1f");
          }
          behaviour.closeFrames = frames;
        } else if (unit == 's') {
          double seconds = 0.0;
          const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
          // from_chars accepts nan, which would pass both range comparisons, so finiteness is
          // checked as well.
          if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(seconds) ||
              seconds < 0.0 || seconds > 86400.0) {
            return fail("\"" + amount + "\" is not a number of seconds");
          }
          // Frames win over seconds when set, so an earlier count is cleared: "close 30f close 2s"
          // ends after 2 seconds.
          behaviour.closeFrames.reset();
          behaviour.closeSeconds = static_cast<float>(seconds);
        } else {
          return fail("\"" + amount + "\" needs f (frames) or s (seconds) at its end");
        }
      } else {
        return fail("unknown word \"" + word + "\"");
      }
    }
    script.behaviours[index] = behaviour;
  }
  result.script = script;
  return result;
}

void HeadlessAdNetwork::Initialize(const std::string& /*appId*/, std::function<void()> onInitialized) {
  onInitialized_ = std::move(onInitialized);
  initializing_ = true;
}

std::shared_ptr<AdNetwork::Advert> HeadlessAdNetwork::Create(Kind kind, const std::string& unitId) {
  ++created_[static_cast<std::size_t>(kind)];
  auto advert = std::make_shared<ScriptedAdvert>(*this, kind, unitId);
  // Only weak pointers are held here; entries of dropped adverts are swept out at the next Create.
  std::erase_if(adverts_, [](const std::weak_ptr<ScriptedAdvert>& weak) { return weak.expired(); });
  adverts_.push_back(advert);
  return advert;
}

void HeadlessAdNetwork::Update(float realDelta) {
  if (initializing_) {
    // The state is settled before the callback runs, so it sees Initialized() as true. Adverts it
    // creates are in the copy taken below and get their update in this same pass.
    initializing_ = false;
    initialized_ = true;
    if (const std::function<void()> done = std::exchange(onInitialized_, nullptr)) done();
  }
  // A copy: a report may create or drop adverts.
  const std::vector<std::weak_ptr<ScriptedAdvert>> adverts = adverts_;
  for (const auto& weak : adverts) {
    // The lock keeps the advert alive through its update even if a handler drops the last outside
    // pointer.
    if (const auto advert = weak.lock()) advert->Update(realDelta);
  }
}

bool HeadlessAdNetwork::BannerVisible() const {
  for (const auto& weak : adverts_) {
    if (const auto advert = weak.lock(); advert && advert->Visible()) return true;
  }
  return false;
}

AdNetwork::Advert* HeadlessAdNetwork::Showing() const {
  for (const auto& weak : adverts_) {
    if (const auto advert = weak.lock(); advert && advert->Showing()) return advert.get();
  }
  return nullptr;
}

void HeadlessAdNetwork::FinishShowing() {
  for (const auto& weak : adverts_) {
    if (const auto advert = weak.lock(); advert && advert->Showing()) advert->RequestClose(true);
  }
}

void HeadlessAdNetwork::CloseShowingEarly() {
  for (const auto& weak : adverts_) {
    if (const auto advert = weak.lock(); advert && advert->Showing()) advert->RequestClose(false);
  }
}
