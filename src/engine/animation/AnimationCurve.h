#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

// A scalar function of time made of keys joined by cubic Hermite segments:
// easing tables of scene data and the tracks of animation clips.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line through (timeStart, valueStart) and (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends, so the value eases in and out.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The value at time; times before the first key or after the last one read
  // that key's value. A curve without keys is the identity (returns time) and
  // a single key is a constant.
  float Evaluate(float time) const;
  // The same value, starting the key search from segment (the index of the
  // key that opened the segment the last call found, kept by the caller
  // between calls): playback moves forward, so it is mostly that segment or
  // the next. Any value is checked before use; a stale one only costs a search.
  float Evaluate(float time, std::uint32_t& segment) const;

  // Inserts the key in time order and returns its index; a key at a time
  // already taken is refused with -1.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }

  const std::vector<Keyframe>& Keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int Length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

 private:
  void SortKeys();
  // The curve between keys at and at + 1, at a time inside that segment.
  float Interpolate(std::size_t at, float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
