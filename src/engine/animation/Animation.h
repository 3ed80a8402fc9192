#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The scene data of a Animation, copied whole with it.
struct AnimationSettings {
  std::shared_ptr<AnimationClip> clip_;
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Once;
};

// Plays simple clips on its object without a state graph (a camera shake, a
// spinning coin): one clip at a time, by name or the default one, once or in
// a loop, with the clips' events sent as messages to the object's components.
// A clip loops when its own loop flag is set or the wrap mode is Loop; one
// that plays once holds its last pose and stops at its end.
class Animation : public ComponentClone<Animation>, protected AnimationSettings {
 public:
  Animation() = default;
  // A copy takes the clips and settings; it is not playing.
  Animation(const Animation& other);
  ~Animation() override;

  // The default clip (also added to the list under its name).
  const std::shared_ptr<AnimationClip>& GetClip() const { return clip_; }
  void SetClip(std::shared_ptr<AnimationClip> clip);
  // Adds the clip under newName (its own name when empty); a name already
  // there is replaced.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string newName = {});
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(clips_.size()); }
  std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

  // Play the default clip whenever the object becomes active.
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  WrapMode GetWrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Plays the default clip (false and a log line without one). A clip
  // already playing goes on where it is; any other stops.
  bool Play();
  // False with a log line when no clip has that name.
  bool Play(std::string_view name);
  // Stops where it stands; the pose stays.
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip.
  float PlaybackTime() const;

  // One step of deltaTime seconds (the frame step passes the frame's delta).
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Loops(const AnimationClip& clip) const { return clip.Loop() || wrapMode_ == WrapMode::Loop; }
  bool PlayClip(const std::shared_ptr<AnimationClip>& clip);

  std::shared_ptr<AnimationClip> playing_;
  double elapsed_ = 0.0;
  std::vector<const AnimationEvent*> pendingEvents_;
  // One past this component's place in AnimationModule's list; 0 while unlisted.
  friend class AnimationModule;
  NotCopied<std::size_t> moduleSlot_;
};

}  // namespace engine
