#pragma once

namespace engine {

// One owner's say in the game's time scale (a pause, a slow motion): the
// effective scale is the product of every active request, so an owner ending
// its request never undoes another's. A request that carries the fixed step
// also scales the physics step length by its own factor.
class TimeScaleRequest {
 public:
  enum class FixedStep { Keep, Follow };

  TimeScaleRequest() = default;
  explicit TimeScaleRequest(FixedStep fixedStep) : fixedStep_(fixedStep) {}
  // A copy belongs to a new owner and starts inactive.
  TimeScaleRequest(const TimeScaleRequest& other) : fixedStep_(other.fixedStep_) {}
  TimeScaleRequest& operator=(const TimeScaleRequest& other);
  ~TimeScaleRequest() { Release(); }

  // Activates the request or changes its factor. Values outside
  // [0, Time::kMaximumTimeScale] are logged and clamped; a value that is not a
  // number is logged and ignored.
  void Set(float scale);
  void Release();
  bool IsActive() const { return active_; }
  float Scale() const { return scale_; }
  bool FollowsFixedStep() const { return fixedStep_ == FixedStep::Follow; }

 private:
  friend class Time;

  FixedStep fixedStep_ = FixedStep::Keep;
  float scale_ = 1.0f;
  bool active_ = false;
  TimeScaleRequest* previous_ = nullptr;
  TimeScaleRequest* next_ = nullptr;
};

}  // namespace engine
