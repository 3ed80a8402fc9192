/*
 * Evaluates and edits a scalar curve held as a key list in rising time order. The constructors and
 * SetKeys pass the given list through SortKeys, while AddKey finds the sorted place itself and
 * refuses a taken time. Evaluate relies on that order: it clamps outside the keys, finds the two
 * keys around the time and leaves the value between them to Interpolate.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { SortKeys(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  // A zero span would divide by zero in the slope, so the curve becomes one key that reads
  // valueStart at every time.
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // With both inner tangents equal to the slope the cubic reduces to the straight line: from (0,
  // 0) to (2, 10) the slope is 5, and time 1 gives 5.
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope),
                        Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  // Zero inner tangents leave only the h00 and h01 terms of Interpolate: a quarter of the way in
  // time gives about 0.156 of the rise, halfway gives half.
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                        Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
  return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

float AnimationCurve::Evaluate(float time) const {
  std::uint32_t segment = 0;
  return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, std::uint32_t& segment) const {
  if (keys_.empty()) return time;
  // NaN fails both range tests below and would make the search end past the last key, so
  // Interpolate would read beyond the list.
  if (std::isnan(time)) return keys_.front().value;
  // Past these two tests time lies strictly between the first and last key, so there are at least
  // two keys and the search cannot return either end of the list.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // Key times rise strictly, so the segment holding time is the one the
  // search below would find.
  const std::size_t last = keys_.size() - 1;
  // The index is tested first, so a stale segment from a longer curve is not used to read keys_.
  const auto holds = [&](std::size_t at) { return at < last && keys_[at].time <= time && time < keys_[at + 1].time; };
  std::size_t at = segment;
  if (!holds(at)) {
    ++at;
    if (!holds(at)) {
      // The first key later than time closes the segment.
      const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                         [](float t, const Keyframe& k) { return t < k.time; });
      // With keys at 0, 1 and 3 and time 2, the search returns index 2, so the segment opens at
      // key 1.
      at = static_cast<std::size_t>(next - keys_.begin()) - 1;
    }
    segment = static_cast<std::uint32_t>(at);
  }
  return Interpolate(at, time);
}

float AnimationCurve::Interpolate(std::size_t at, float time) const {
  const Keyframe& k0 = keys_[at];
  const Keyframe& k1 = keys_[at + 1];
  const float span = k1.time - k0.time;
  // An infinite tangent is how a stepped key is written: hold the left value.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are in value per unit of time, while s runs from 0 to 1; multiplying by span converts
  // them.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value +
         h11 * span * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // A NaN or infinite time would break the order or the spans that the searches and Interpolate
  // depend on.
  if (!std::isfinite(key.time)) {
    Log::Warning("AnimationCurve.AddKey: the key's time is not a finite number");
    return -1;
  }
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  // lower_bound stops at the first key that is not earlier, so a key at the same time can only be
  // this one.
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) {
    Log::Warning("AnimationCurve.RemoveKey: no key at index " + std::to_string(index));
    return;
  }
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  SortKeys();
}

void AnimationCurve::SortKeys() {
  // A stable sort keeps keys of equal time in the order given, and unique keeps the first: values
  // 5 and 9 both at time 1 leave 5.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Two keys at one time would make a zero-length segment; the later one wins
  // nothing and is dropped so evaluation never divides by zero.
  const auto last = std::unique(keys_.begin(), keys_.end(),
                                [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
  if (last != keys_.end()) {
    Log::Warning("AnimationCurve: keys at the same time were dropped");
    keys_.erase(last, keys_.end());
  }
}

}  // namespace engine
