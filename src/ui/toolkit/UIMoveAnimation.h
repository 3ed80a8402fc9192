#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/UIAnimation.h"

// Slides a UI element's anchored position by a fixed delta, forwards or
// backwards, optionally from where it stands now or bent by a second curve
// on one axis.
class UIMoveAnimation : public engine::ComponentClone<UIMoveAnimation, UIAnimation> {
 public:
  engine::Sequence AnimationRoutine(bool reverse, bool fromCurState, engine::Action<> endAction) override;
  // The anchored position equals InitPos (squared distance below 1e-10).
  bool CheckInitState() override;

  // The slide of StartAnimation(false, false, ...) with axisCurve driving the
  // x axis (xAxis) or the y axis instead of animCurve. Only while active.
  void StartAnimationWithAdditionalCurve(bool xAxis, std::shared_ptr<engine::AnimationCurve> axisCurve,
                                         engine::Action<> endAction);
  // Points deltaPos.x right (true) or left (false); a running pass keeps its path.
  void SetMoveDirection(bool right);
  // Puts the element back at InitPos and InitScale; a running pass goes on.
  void Init();

  // Captured when the object is first activated, unless written before.
  engine::Vector2 InitPos() const { return initPos_; }
  void SetInitPos(engine::Vector2 position);
  engine::Vector3 InitScale() const { return initScale_; }
  void SetInitScale(const engine::Vector3& scale);

  void Awake() override;

  // False: a forward pass runs from InitPos to InitPos + deltaPos; true: from
  // InitPos - deltaPos to InitPos.
  bool moveToInitPos = false;
  engine::Vector2 deltaPos;
  std::shared_ptr<engine::AnimationCurve> animCurve = std::make_shared<engine::AnimationCurve>();
  engine::Ref<engine::RectTransform> rectTransform;

 private:
  engine::Sequence MoveRoutine(bool reverse, bool fromCurState, engine::Action<> endAction);
  engine::Sequence AdditionalCurveRoutine(bool xAxis, std::shared_ptr<engine::AnimationCurve> axisCurve,
                                          engine::Action<> endAction);
  engine::Vector2 Position() const;
  void SetPosition(engine::Vector2 position);

  engine::Vector2 initPos_;
  engine::Vector3 initScale_ = engine::Vector3::One();
  bool initPosWritten_ = false;
  bool initScaleWritten_ = false;
};
