/*
 * Runs one clip at a time: Play picks it, Advance moves its clock, poses the transforms and sends
 * its events, and Stop forgets it. OnEnable lists the component with AnimationModule; OnDisable
 * and the destructor take it off. The playing clip has a pointer of its own, so replacing its list
 * entry does not end it.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationModule.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Animation::Animation(const Animation& other) : ComponentClone<Animation>(other), AnimationSettings(other) {}

Animation::~Animation() { AnimationModule::Remove(*this); }

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  // A name already listed keeps its clip, so Play() and Play(name) can then start different ones.
  if (clip_ && !FindClip(clip_->Name())) AddClip(clip_);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string newName) {
  if (!clip) {
    Log::Warning("Animation.AddClip: no clip given");
    return;
  }
  if (newName.empty()) newName = clip->Name();
  for (auto& [name, existing] : clips_) {
    if (name == newName) {
      existing = std::move(clip);
      return;
    }
  }
  clips_.emplace_back(std::move(newName), std::move(clip));
}

void Animation::RemoveClip(std::string_view name) {
  const auto found =
      std::find_if(clips_.begin(), clips_.end(), [&](const auto& entry) { return entry.first == name; });
  if (found == clips_.end()) return;
  // Compared by clip, not by name, so this also stops one started as the default. The default clip
  // itself stays set.
  if (playing_ == found->second) Stop();
  clips_.erase(found);
}

std::shared_ptr<AnimationClip> Animation::FindClip(std::string_view name) const {
  for (const auto& [clipName, clip] : clips_) {
    if (clipName == name) return clip;
  }
  return nullptr;
}

bool Animation::PlayClip(const std::shared_ptr<AnimationClip>& clip) {
  if (playing_ == clip) return true;
  playing_ = clip;
  elapsed_ = 0.0;
  return true;
}

bool Animation::Play() {
  if (!clip_) {
    Log::Warning("Animation on '" + (GetGameObject() ? GetGameObject()->Name() : std::string()) +
                 "' has no default clip to play");
    return false;
  }
  return PlayClip(clip_);
}

bool Animation::Play(std::string_view name) {
  auto clip = FindClip(name);
  if (!clip) {
    Log::Warning("The animation state " + std::string(name) +
                 " could not be played because it couldn't be found!");
    return false;
  }
  return PlayClip(clip);
}

void Animation::Stop() {
  playing_.reset();
  elapsed_ = 0.0;
}

bool Animation::IsPlaying(std::string_view name) const {
  // The first test keeps an unknown name, whose lookup gives null, from matching while nothing
  // plays.
  return playing_ && FindClip(name) == playing_;
}

float Animation::PlaybackTime() const {
  if (!playing_) return 0.0f;
  const double length = playing_->Length();
  if (length <= 0.0) return 0.0f;
  // elapsed_ counts every pass of a loop: 5 seconds into a 2-second clip gives 1. The cap matters
  // when looping is switched off mid-play with elapsed_ already past the end.
  return static_cast<float>(Loops(*playing_) ? std::fmod(elapsed_, length) : std::min(elapsed_, length));
}

void Animation::Advance(float deltaTime) {
  if (!playing_) return;
  // Held here so a handler that stops or swaps the clip cannot free it mid-step.
  const std::shared_ptr<AnimationClip> clip = playing_;
  const bool loops = Loops(*clip);
  const double before = elapsed_;
  // A zero, negative or non-finite step adds no time, but the pose is still applied.
  if (std::isfinite(deltaTime) && deltaTime > 0.0f) elapsed_ += deltaTime;
  const double length = clip->Length();
  const bool finished = !loops && elapsed_ >= length;
  if (finished) elapsed_ = length;

  pendingEvents_.clear();
  clip->VisitEvents(before, elapsed_, loops, [&](const AnimationEvent& event) {
    pendingEvents_.push_back(&event);
    return true;
  });
  if (Transform* root = GetTransform()) {
    const double time = length <= 0.0 ? 0.0 : loops ? std::fmod(elapsed_, length) : elapsed_;
    clip->SampleAnimation(*root, static_cast<float>(time));
  }
  // Stopped before the messages go out, so a clip that a handler plays, even this one again,
  // starts from 0 and is not cut short.
  if (finished) Stop();

  GameObject* object = GetGameObject();
  for (const AnimationEvent* event : pendingEvents_) {
    // Checked before each message, as a handler may destroy or disable the component; the
    // remaining events are then dropped.
    if (IsDestroyed() || !IsActiveAndEnabled() || !object) break;
    object->SendMessage(event->functionName);
  }
  pendingEvents_.clear();
}

void Animation::OnEnable() {
  AnimationModule::Add(*this);
  if (playAutomatically_ && clip_) {
    // Play leaves a running clip where it is, so Stop comes first to begin at 0.
    Stop();
    Play();
  }
}

void Animation::OnDisable() {
  AnimationModule::Remove(*this);
  Stop();
}

}  // namespace engine
