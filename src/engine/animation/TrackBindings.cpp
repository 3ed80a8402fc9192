/*
 * Caches the transforms that a clip's tracks drive. Targets alone fills the cache, and does so
 * again only when the clip, its tracks, the root or the subtree differ.
 */
#include "engine/animation/TrackBindings.h"

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"

namespace engine {

// The source's pointers lead into its own hierarchy, so only the room is taken over. Capacity is
// used because size is still 0 in a source that was reserved but never bound.
TrackBindings::TrackBindings(const TrackBindings& other) {
  targets_.reserve(other.targets_.capacity());
  segments_.reserve(other.segments_.capacity());
}

TrackBindings& TrackBindings::operator=(const TrackBindings& other) {
  if (this == &other) return *this;
  clip_ = nullptr;
  root_ = nullptr;
  targets_.clear();
  targets_.reserve(other.targets_.capacity());
  segments_.clear();
  segments_.reserve(other.segments_.capacity());
  return *this;
}

void TrackBindings::Reserve(const AnimationClip& clip) {
  targets_.reserve(clip.Tracks().size());
  segments_.reserve(3 * clip.Tracks().size());
}

const std::vector<Transform*>& TrackBindings::Targets(const AnimationClip& clip, Transform& root) {
  // Stamps are unique over all clips and all transforms, so a clip or root
  // freed and another made at its address never matches.
  if (clip_ == &clip && tracksStamp_ == clip.TracksStamp() && root_ == &root &&
      subtreeStamp_ == root.SubtreeStamp()) {
    return targets_;
  }
  targets_.clear();
  for (const AnimationTrack& track : clip.Tracks()) {
    // A failed lookup still adds its null, so an index means the same track here and in the clip.
    targets_.push_back(track.path.empty() ? &root : root.Find(track.path));
  }
  // Old hints belong to the previous tracks' keys, so each starts again at 0.
  segments_.assign(3 * clip.Tracks().size(), 0);
  clip_ = &clip;
  tracksStamp_ = clip.TracksStamp();
  root_ = &root;
  subtreeStamp_ = root.SubtreeStamp();
  return targets_;
}

}  // namespace engine
