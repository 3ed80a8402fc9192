/*
 * Keeps the game's clocks: a real one, a scaled one and a fixed-step one that catches up with the
 * scaled one. BeginFrame moves the first two on, then BeginFixedStep is called until it returns
 * false, with EndFixedStep after each step that ran. Active time scale requests form a linked
 * list, and RecomputeScale turns their product into the time scale and the fixed step length. The
 * clocks add up in double and are narrowed to float only when read, so small steps are not lost in
 * a long session.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TimeScaleRequest.h"

namespace engine {
namespace {

struct Clocks {
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double levelLoadTime = 0.0;
  std::uint64_t frameCount = 0;
  float baseFixedDeltaTime = Time::kDefaultFixedDeltaTime;
  float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
  float timeScale = 1.0f;
  float maximumDeltaTime = Time::kDefaultMaximumDeltaTime;
  bool inFixedStep = false;
};

Clocks& State() {
  static Clocks clocks;
  static const bool registered = [] {
    // Runs just after the object world's reset and before the services' resets, as lower
    // priorities go first.
    StaticResets::Register([] { Time::ResetForTests(); }, StaticResets::kObjectsPriority + 1);
    return true;
  }();
  (void)registered;
  return clocks;
}

// The active requests, newest first. A plain pointer so that an owner released
// during shutdown never finds the list already destroyed.
constinit TimeScaleRequest* firstRequest = nullptr;

constexpr float kMinimumFixedDeltaTime = 0.0001f;

// Rounding in the sums must not skip a fixed step that the frames' lengths add
// up to exactly.
constexpr double kFixedStepTolerance = 1e-9;

}  // namespace

float Time::DeltaTime() {
  const auto& s = State();
  // Code shared by frame and fixed updates can read one delta: inside a fixed step it is the
  // step's length, and GameTimeAsDouble switches clocks in the same way.
  return s.inFixedStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
}

float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }

float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }

double Time::GameTimeAsDouble() {
  const auto& s = State();
  return s.inFixedStep ? s.fixedTime : s.time;
}

float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::UnscaledTimeAsDouble() { return State().unscaledTime; }
// A sum of frame lengths, so it stands still within a frame.
float Time::RealtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }

float Time::TimeSinceLevelLoad() {
  const auto& s = State();
  return static_cast<float>(GameTimeAsDouble() - s.levelLoadTime);
}

float Time::FixedTime() { return static_cast<float>(State().fixedTime); }
std::uint64_t Time::FrameCount() { return State().frameCount; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    Log::Error("Time.fixedDeltaTime must be above 0, got " + std::to_string(seconds));
    return;
  }
  // Stores the unscaled length; the one in use is derived from it and from the active requests, so
  // it has to be recomputed here.
  State().baseFixedDeltaTime = seconds;
  RecomputeScale();
}

float Time::TimeScale() { return State().timeScale; }

// Puts the request at the head of the list. The scale stays as it was until RecomputeScale runs.
void Time::Link(TimeScaleRequest& request) {
  request.previous_ = nullptr;
  request.next_ = firstRequest;
  if (firstRequest != nullptr) firstRequest->previous_ = &request;
  firstRequest = &request;
  request.active_ = true;
}

// The request must be linked. One that is not has null neighbours and would be taken for the head,
// which would empty the whole list.
void Time::Unlink(TimeScaleRequest& request) {
  if (request.previous_ != nullptr) {
    request.previous_->next_ = request.next_;
  } else {
    firstRequest = request.next_;
  }
  if (request.next_ != nullptr) request.next_->previous_ = request.previous_;
  request.previous_ = request.next_ = nullptr;
  request.active_ = false;
}

void Time::RecomputeScale() {
  auto& s = State();
  double scale = 1.0;
  double fixedFactor = 1.0;
  for (const TimeScaleRequest* r = firstRequest; r != nullptr; r = r->next_) {
    scale *= r->scale_;
    // Requests of 0.5 that follow the fixed step and 2 that do not give a time scale of 1 but a
    // factor of 0.5, so a set step of 0.02 becomes 0.01.
    if (r->FollowsFixedStep()) fixedFactor *= r->scale_;
  }
  s.timeScale = static_cast<float>(std::min(scale, static_cast<double>(kMaximumTimeScale)));
  fixedFactor = std::min(fixedFactor, static_cast<double>(kMaximumTimeScale));
  // A carrying factor of 0 stops the game clock, so no step runs at all; the
  // set length stays in place for when it moves again.
  const double fixed = fixedFactor > 0.0 ? s.baseFixedDeltaTime * fixedFactor : s.baseFixedDeltaTime;
  // The lower bound keeps the step above 0; with a step of 0, BeginFixedStep would never catch up
  // and its caller would loop forever.
  s.fixedDeltaTime = std::max(static_cast<float>(fixed), kMinimumFixedDeltaTime);
}

float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    Log::Error("Time.maximumDeltaTime must be above 0, got " + std::to_string(seconds));
    return;
  }
  State().maximumDeltaTime = seconds;
}

bool Time::InFixedStep() { return State().inFixedStep; }

void Time::ResetForTests() {
  // Owners that outlive the reset find their requests inactive.
  while (firstRequest != nullptr) Unlink(*firstRequest);
  // The list is empty by now, which matches the fresh time scale of 1, so nothing needs
  // recomputing.
  State() = Clocks{};
}

void Time::BeginFrame(float realDelta) {
  auto& s = State();
  // A negative, infinite or NaN delta counts as 0, since one such value would spoil the running
  // sums for good.
  const double real = (std::isfinite(realDelta) && realDelta > 0.0f) ? realDelta : 0.0;
  s.frameCount += 1;
  s.inFixedStep = false;
  s.unscaledDeltaTime = real;
  s.unscaledTime += real;
  // The cap comes before the scale and spares the unscaled clock. With a maximum of 0.1 and a
  // scale of 0.5, a frame of 0.5 seconds adds 0.05 to game time and 0.5 to unscaled time.
  s.deltaTime = std::min(real, static_cast<double>(s.maximumDeltaTime)) * s.timeScale;
  s.time += s.deltaTime;
}

bool Time::BeginFixedStep() {
  auto& s = State();
  if (s.timeScale <= 0.0f) return false;
  // A step runs only if it ends within game time. At game time 0.07 with steps of 0.02, a fixed
  // time of 0.04 moves to 0.06; the next step would end at 0.08 and waits for a later frame.
  if (s.fixedTime + s.fixedDeltaTime > s.time + kFixedStepTolerance) return false;
  s.fixedTime += s.fixedDeltaTime;
  s.inFixedStep = true;
  return true;
}

void Time::EndFixedStep() { State().inFixedStep = false; }

void Time::MarkLevelLoaded() {
  auto& s = State();
  s.levelLoadTime = s.time;
}

}  // namespace engine
