#include "ui/toolkit/AnimationTiming.h"

#include "engine/core/Time.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"

engine::Sequence AnimationTiming::Delay(float seconds, bool realTime) {
  if (realTime) {
    co_await engine::WaitForSecondsRealtime(seconds);
  } else {
    co_await engine::WaitForSeconds(seconds);
  }
}

float AnimationTiming::FrameTime(bool realTime) {
  return realTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

float AnimationTiming::CurveValue(const std::shared_ptr<engine::AnimationCurve>& curve, float u) {
  // A curve without keys evaluates to its argument, which is the linear case.
  return curve ? curve->Evaluate(u) : u;
}

bool AnimationTiming::HasKeys(const std::shared_ptr<engine::AnimationCurve>& curve) {
  return curve && curve->Length() > 0;
}
