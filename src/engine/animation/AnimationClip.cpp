#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/animation/TrackBindings.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

Vector3 Evaluate(const AnimationTrack& track, float time, Vector3 current, std::uint32_t* segments) {
  if (track.x) current.x = track.x->Evaluate(time, segments[0]);
  if (track.y) current.y = track.y->Evaluate(time, segments[1]);
  if (track.z) current.z = track.z->Evaluate(time, segments[2]);
  return current;
}

// Whether the rotation's own angles on the axes the track leaves alone are
// all 0 without decomposing it. A turn about y alone (or z alone) decomposes
// to exactly 0 on the two other axes, so a track keyed on that axis, which
// leaves such a turn behind each sample, needs no decomposition at all.
bool OwnAnglesAreZero(const AnimationTrack& track, const Quaternion& rotation) {
  if (track.x && track.y && track.z) return true;
  // Not finite: the decomposition's own result (NaN) must stand.
  if (rotation.x == 0.0f && std::isfinite(rotation.y + rotation.z + rotation.w)) {
    const bool aboutYOnly = rotation.z == 0.0f;
    const bool aboutZOnly = rotation.y == 0.0f;
    if ((aboutYOnly && aboutZOnly) || (aboutYOnly && track.y) || (aboutZOnly && track.z)) return true;
  }
  return false;
}

// The rotation's own angles on the axes the track leaves alone.
Vector3 OwnAngles(const AnimationTrack& track, const Quaternion& rotation) {
  return OwnAnglesAreZero(track, rotation) ? Vector3::Zero() : rotation.EulerAngles();
}

// The values on the axes the track keys, the current ones on the others.
Vector3 Keyed(const AnimationTrack& track, const Vector3& keyed, Vector3 current) {
  if (track.x) current.x = keyed.x;
  if (track.y) current.y = keyed.y;
  if (track.z) current.z = keyed.z;
  return current;
}

// Times kept by a clip that shares its samples. Each time lands in one entry
// (by its bits), so a frame with more distinct times than entries only loses
// some sharing.
constexpr std::size_t kSampleEntries = 64;
// Never the bits of a sample time, which is finite.
constexpr std::uint32_t kNoTime = 0xffffffffu;

std::size_t SampleEntry(std::uint32_t timeBits) {
  static_assert((kSampleEntries & (kSampleEntries - 1)) == 0);
  return (timeBits * 2654435761u) >> (32 - std::countr_zero(kSampleEntries));
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(0.0f), loop_(loop) {
  SetLength(length);
}

void AnimationClip::SetLength(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Warning("AnimationClip '" + name_ + "': invalid length, using 0");
    seconds = 0.0f;
  }
  length_ = seconds;
}

void AnimationClip::SetCurve(std::string_view path, AnimationProperty property, int axis,
                             AnimationCurve curve) {
  if (axis < 0 || axis > 2) {
    Log::Warning("AnimationClip '" + name_ + "': curve axis " + std::to_string(axis) +
                 " is not 0, 1 or 2");
    return;
  }
  auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const AnimationTrack& t) {
    return t.path == path && t.property == property;
  });
  if (found == tracks_.end()) {
    tracks_.push_back(AnimationTrack{std::string(path), property, {}, {}, {}});
    found = tracks_.end() - 1;
  }
  std::optional<AnimationCurve>* slots[] = {&found->x, &found->y, &found->z};
  *slots[axis] = std::move(curve);
  tracksStamp_ = NextTracksStamp();
  ResetSamples();
}

void AnimationClip::AddTrack(AnimationTrack track) {
  tracks_.push_back(std::move(track));
  tracksStamp_ = NextTracksStamp();
  ResetSamples();
}

void AnimationClip::ClearTracks() {
  tracks_.clear();
  tracksStamp_ = NextTracksStamp();
  ResetSamples();
}

void AnimationClip::ShareSamples() {
  if (sharesSamples_) return;
  sharesSamples_ = true;
  ResetSamples();
}

void AnimationClip::ResetSamples() {
  if (!sharesSamples_ || tracks_.empty()) {
    sampleTimes_.clear();
    samples_.clear();
    return;
  }
  sampleTimes_.assign(kSampleEntries, kNoTime);
  samples_.resize(kSampleEntries * tracks_.size());
}

const AnimationClip::TrackSample* AnimationClip::SharedSample(float time, std::uint32_t* segments) const {
  if (sampleTimes_.empty()) return nullptr;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(time);
  const std::size_t entry = SampleEntry(bits);
  TrackSample* row = samples_.data() + entry * tracks_.size();
  if (sampleTimes_[entry] == bits) return row;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    const AnimationTrack& track = tracks_[i];
    TrackSample& sample = row[i];
    sample.values = Evaluate(track, time, Vector3::Zero(), segments + 3 * i);
    if (track.property == AnimationProperty::LocalRotation) sample.pose = Quaternion::Euler(sample.values);
  }
  sampleTimes_[entry] = bits;
  return row;
}

std::uint64_t AnimationClip::NextTracksStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

void AnimationClip::AddEvent(float time, std::string functionName) {
  if (!std::isfinite(time)) time = 0.0f;
  time = std::clamp(time, 0.0f, length_);
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, std::move(functionName)});
}

void AnimationClip::SampleAnimation(Transform& root, float time, float weight) const {
  if (!(weight > 0.0f)) return;
  weight = std::min(weight, 1.0f);
  time = std::clamp(std::isfinite(time) ? time : 0.0f, 0.0f, length_);
  for (const AnimationTrack& track : tracks_) {
    Transform* target = track.path.empty() ? &root : root.Find(track.path);
    std::uint32_t segments[3] = {0, 0, 0};
    if (target) Apply(track, *target, time, weight, segments);
  }
}

void AnimationClip::SampleAnimation(Transform& root, float time, float weight, TrackBindings& bindings) const {
  if (!(weight > 0.0f)) return;
  weight = std::min(weight, 1.0f);
  time = std::clamp(std::isfinite(time) ? time : 0.0f, 0.0f, length_);
  const std::vector<Transform*>& targets = bindings.Targets(*this, root);
  std::uint32_t* segments = bindings.Segments();
  if (const TrackSample* shared = SharedSample(time, segments)) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
      if (targets[i]) Apply(tracks_[i], *targets[i], shared[i], weight);
    }
    return;
  }
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    if (targets[i]) Apply(tracks_[i], *targets[i], time, weight, segments + 3 * i);
  }
}

void AnimationClip::Apply(const AnimationTrack& track, Transform& target, float time, float weight,
                          std::uint32_t* segments) {
  switch (track.property) {
    case AnimationProperty::LocalPosition: {
      const Vector3 current = target.LocalPosition();
      target.SetLocalPosition(Vector3::LerpUnclamped(current, Evaluate(track, time, current, segments), weight));
      break;
    }
    case AnimationProperty::LocalScale: {
      const Vector3 current = target.LocalScale();
      target.SetLocalScale(Vector3::LerpUnclamped(current, Evaluate(track, time, current, segments), weight));
      break;
    }
    case AnimationProperty::LocalRotation: {
      const Quaternion current = target.LocalRotation();
      // The transform's own angles fill only the axes without a curve.
      const Quaternion pose = Quaternion::Euler(Evaluate(track, time, OwnAngles(track, current), segments));
      // A track holding still leaves the subtree unmarked: the transform
      // keeps a rotation it already holds without marking anything.
      target.SetLocalRotation(weight >= 1.0f ? pose : Quaternion::Slerp(current, pose, weight));
      break;
    }
  }
}

void AnimationClip::Apply(const AnimationTrack& track, Transform& target, const TrackSample& sample, float weight) {
  // Each case gives the very bits the sampling above does.
  switch (track.property) {
    case AnimationProperty::LocalPosition: {
      const Vector3 current = target.LocalPosition();
      target.SetLocalPosition(Vector3::LerpUnclamped(current, Keyed(track, sample.values, current), weight));
      break;
    }
    case AnimationProperty::LocalScale: {
      const Vector3 current = target.LocalScale();
      target.SetLocalScale(Vector3::LerpUnclamped(current, Keyed(track, sample.values, current), weight));
      break;
    }
    case AnimationProperty::LocalRotation: {
      const Quaternion current = target.LocalRotation();
      const Quaternion pose = OwnAnglesAreZero(track, current)
                                  ? sample.pose
                                  : Quaternion::Euler(Keyed(track, sample.values, current.EulerAngles()));
      target.SetLocalRotation(weight >= 1.0f ? pose : Quaternion::Slerp(current, pose, weight));
      break;
    }
  }
}

}  // namespace engine
