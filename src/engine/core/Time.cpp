#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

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
  float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
  float timeScale = 1.0f;
  float maximumDeltaTime = Time::kDefaultMaximumDeltaTime;
  bool inFixedStep = false;
};

Clocks& State() {
  static Clocks clocks;
  static const bool registered = [] {
    StaticResets::Register([] { Time::ResetForTests(); }, StaticResets::kObjectsPriority + 1);
    return true;
  }();
  (void)registered;
  return clocks;
}

// Rounding in the sums must not skip a fixed step that the frames' lengths add
// up to exactly.
constexpr double kFixedStepTolerance = 1e-9;

}  // namespace

float Time::DeltaTime() {
  const auto& s = State();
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
  State().fixedDeltaTime = std::max(seconds, 0.0001f);
}

float Time::TimeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f || scale > kMaximumTimeScale) {
    Log::Error("Time.timeScale must be between 0 and 100, got " + std::to_string(scale));
    scale = std::isfinite(scale) ? std::clamp(scale, 0.0f, kMaximumTimeScale) : State().timeScale;
  }
  State().timeScale = scale;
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

void Time::ResetForTests() { State() = Clocks{}; }

void Time::BeginFrame(float realDelta) {
  auto& s = State();
  const double real = (std::isfinite(realDelta) && realDelta > 0.0f) ? realDelta : 0.0;
  s.frameCount += 1;
  s.inFixedStep = false;
  s.unscaledDeltaTime = real;
  s.unscaledTime += real;
  s.deltaTime = std::min(real, static_cast<double>(s.maximumDeltaTime)) * s.timeScale;
  s.time += s.deltaTime;
}

bool Time::BeginFixedStep() {
  auto& s = State();
  if (s.timeScale <= 0.0f) return false;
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
