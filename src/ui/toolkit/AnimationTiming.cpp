#include "ui/toolkit/AnimationTiming.h"

#include "engine/core/Time.h"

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
