#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/RectTransform.h"

// The base of the small move, scale and rotate animations that work on any
// object, plain or UI: shared timing settings, the initial position and
// scale, and the start operation.
class SimpleAnimation : public engine::Behaviour {
 public:
  SimpleAnimation() = default;

  // Only while the object is active in the hierarchy: replaces the running
  // pass (whose end action then never runs) and runs the first step at once.
  void StartAnimation(bool reverse, engine::Action<> endAction);

  // A new, not yet started pass.
  virtual engine::Sequence AnimationRoutine(bool reverse, engine::Action<> endAction) = 0;

  // The anchored position (x, y) for a UI element, else the full local position.
  void SetPosition(const engine::Vector3& position);
  void SetScale(const engine::Vector3& scale);

  // Captured when the object is first activated, unless written before.
  engine::Vector2 InitPos() const { return initPos_; }
  void SetInitPos(engine::Vector2 position);
  engine::Vector3 InitScale() const { return initScale_; }
  void SetInitScale(const engine::Vector3& scale);
  // True from a start until the pass ends.
  bool Animating() const { return animating_; }
  void SetAnimating(bool animating) { animating_ = animating; }

  void Awake() override;
  void OnEnable() override;

  bool AnimateOnEnable = false;
  float AnimTime = 0.0f;
  float DelayTime = 0.0f;
  // The delay and every frame step in unscaled time; false: game time.
  bool UseRealTime = false;
  bool HideUntilDelay = false;
  engine::SequenceHandle animationRoutine;
  engine::Ref<engine::Transform> cachedTransform;
  engine::Ref<engine::RectTransform> rectTransform;

 protected:
  void RunPass(engine::Sequence pass);
  // Invokes the end action, then clears Animating unless that action started
  // this component again.
  void EndPass(const engine::Action<>& endAction);
  engine::Transform* Cached();

 private:
  engine::Vector2 initPos_;
  engine::Vector3 initScale_ = engine::Vector3::One();
  bool animating_ = false;
  bool initPosWritten_ = false;
  bool initScaleWritten_ = false;
  std::uint32_t startCount_ = 0;
};
