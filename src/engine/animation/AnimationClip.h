#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationTrack.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;
class TrackBindings;

// A recorded motion: keyframe tracks on the transforms below an object, the
// events it raises on the way, its length and whether it loops. Clips are
// shared assets (std::shared_ptr) used by Animator states and by the legacy
// Animation component.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, float length = 0.0f, bool loop = false);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Seconds; negative lengths are raised to 0.
  float Length() const { return length_; }
  void SetLength(float seconds);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Sets one axis of a property's track, making the track if needed (axis 0..2 = x, y, z).
  void SetCurve(std::string_view path, AnimationProperty property, int axis, AnimationCurve curve);
  void AddTrack(AnimationTrack track);
  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
  void ClearTracks();
  // Moves on whenever the tracks change; unique over all clips.
  std::uint64_t TracksStamp() const { return tracksStamp_; }

  // Kept in time order; a time outside the clip is clamped into it.
  void AddEvent(float time, std::string functionName);
  const std::vector<AnimationEvent>& Events() const { return events_; }

  // Poses the transforms below root at the time (clamped into the clip). With
  // weight below 1 each value moves that far from its current one towards
  // the clip's. Paths that name no transform are skipped.
  void SampleAnimation(Transform& root, float time, float weight = 1.0f) const;
  // The same, with the tracks' transforms kept in bindings between samples.
  void SampleAnimation(Transform& root, float time, float weight, TrackBindings& bindings) const;
  // From now on the clip keeps what its curves give at the times it was last
  // sampled at, for every later sample at one of those times: animators woken
  // together play in step, so a shoal works each pose out once. Takes its
  // memory now (and when the tracks change), never while sampling.
  void ShareSamples();

  // Calls visit(event) for every event that playback passes when it moves
  // from elapsed time from to elapsed time to (seconds since the clip started,
  // counting every pass of a loop): each event once per pass, an event at the
  // start as the pass begins, one at the end of a clip that does not loop
  // when playback reaches it. Stops early when visit returns false.
  template <class F>
  void VisitEvents(double from, double to, bool loop, F&& visit) const;

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
  std::uint64_t tracksStamp_ = NextTracksStamp();

  // What one track gives at a time before it meets a transform.
  struct TrackSample {
    // The curves' values on the axes they key.
    Vector3 values;
    // Rotation tracks: the pose over a transform whose own angles are all 0.
    Quaternion pose;
  };

  static std::uint64_t NextTracksStamp();
  // Empties the kept samples, sized for the tracks when they are shared.
  void ResetSamples();
  // The kept sample of every track at the time, worked out now if it is not
  // kept yet; null while the clip does not share samples.
  const TrackSample* SharedSample(float time, std::uint32_t* segments) const;
  // Poses one track's target; time and weight are already clamped.
  // segments holds the track's three key search hints.
  static void Apply(const AnimationTrack& track, Transform& target, float time, float weight,
                    std::uint32_t* segments);
  // The same from the track's sample at that time.
  static void Apply(const AnimationTrack& track, Transform& target, const TrackSample& sample, float weight);

  bool sharesSamples_ = false;
  // Per kept time: its bits (or an empty mark), then one sample per track.
  mutable std::vector<std::uint32_t> sampleTimes_;
  mutable std::vector<TrackSample> samples_;
};

template <class F>
void AnimationClip::VisitEvents(double from, double to, bool loop, F&& visit) const {
  if (events_.empty() || !(to > from)) return;
  const double length = length_;
  if (!loop || length <= 0.0) {
    // One pass: [from, to), and the end itself once playback arrives there.
    for (const AnimationEvent& event : events_) {
      const double t = event.time;
      const bool passed = t >= from && t < to;
      const bool atEnd = t >= length && from < length && to >= length;
      if ((passed || atEnd) && !visit(event)) return;
    }
    return;
  }
  // A step longer than a few passes (a stall) fires the last passes only.
  constexpr double kMaxPasses = 4.0;
  if (to - from > kMaxPasses * length) from = to - kMaxPasses * length;
  double pass = std::floor(from / length) * length;
  for (; pass < to; pass += length) {
    for (const AnimationEvent& event : events_) {
      const double t = pass + event.time;
      if (t >= from && t < to && !visit(event)) return;
    }
  }
}

}  // namespace engine
