#include "engine/scene/TransformWatch.h"

#include "engine/scene/Transform.h"

namespace engine {

void TransformWatch::Watch(Transform& transform) {
  if (watched_ == &transform) return;
  Stop();
  watched_ = &transform;
  next_ = transform.watches_;
  transform.watches_ = this;
}

void TransformWatch::Stop() {
  if (watched_ == nullptr) return;
  // A transform has a handful of watches at most (its body and colliders).
  for (TransformWatch** at = &watched_->watches_; *at != nullptr; at = &(*at)->next_) {
    if (*at == this) {
      *at = next_;
      break;
    }
  }
  watched_ = nullptr;
  next_ = nullptr;
}

std::uint64_t TransformWatch::PeekStamp(const Transform& transform) { return transform.changeStamp_; }

}  // namespace engine
