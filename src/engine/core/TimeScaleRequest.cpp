#include "engine/core/TimeScaleRequest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TimeScaleRequest& TimeScaleRequest::operator=(const TimeScaleRequest& other) {
  if (this != &other) {
    Release();
    fixedStep_ = other.fixedStep_;
  }
  return *this;
}

void TimeScaleRequest::Set(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f || scale > Time::kMaximumTimeScale) {
    Log::Error("Time.timeScale must be between 0 and 100, got " + std::to_string(scale));
    if (!std::isfinite(scale)) return;
    scale = std::clamp(scale, 0.0f, Time::kMaximumTimeScale);
  }
  scale_ = scale;
  if (!active_) Time::Link(*this);
  Time::RecomputeScale();
}

void TimeScaleRequest::Release() {
  if (!active_) return;
  Time::Unlink(*this);
  scale_ = 1.0f;
  Time::RecomputeScale();
}

}  // namespace engine
