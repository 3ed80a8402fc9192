#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AnimationClip;
class Transform;

// The transform each track of a clip drives below one root, found by path
// once and again only when the clip's tracks or the names and order of the
// transforms below the root change: a per-frame search by path compares
// names all the way down on every sample.
class TrackBindings {
 public:
  TrackBindings() = default;
  // A copy starts unbound, with the same room, so binding it takes no memory in play.
  TrackBindings(const TrackBindings& other);
  TrackBindings& operator=(const TrackBindings& other);

  // Makes room for the clip's tracks ahead of play.
  void Reserve(const AnimationClip& clip);
  // One entry per track of the clip, in track order; null where the path
  // names no transform below root.
  const std::vector<Transform*>& Targets(const AnimationClip& clip, Transform& root);
  // Three key search hints per track (x, y, z), for AnimationCurve::Evaluate;
  // valid after Targets for the same clip.
  std::uint32_t* Segments() { return segments_.data(); }

 private:
  const AnimationClip* clip_ = nullptr;
  std::uint64_t tracksStamp_ = 0;
  const Transform* root_ = nullptr;
  std::uint64_t subtreeStamp_ = 0;
  std::vector<Transform*> targets_;
  std::vector<std::uint32_t> segments_;
};

}  // namespace engine
