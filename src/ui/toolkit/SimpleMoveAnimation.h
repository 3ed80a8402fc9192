#pragma once

#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/SimpleAnimation.h"

// Moves an object by a fixed delta from or to its initial position; the
// running pass's end point and delta may be re-targeted while it plays.
class SimpleMoveAnimation : public engine::ComponentClone<SimpleMoveAnimation, SimpleAnimation> {
 public:
  engine::Sequence AnimationRoutine(bool reverse, engine::Action<> endAction) override;

  // InitPos and DeltaPos from the x and y of the vectors; nothing moves yet.
  void Init(const engine::Vector3& position, const engine::Vector3& delta);

  // The running pass writes both when it begins, reads CurDeltaPos on every
  // step and ToPos at its end.
  engine::Vector2 ToPos() const { return toPos_; }
  void SetToPos(engine::Vector2 position) { toPos_ = position; }
  engine::Vector2 CurDeltaPos() const { return curDeltaPos_; }
  void SetCurDeltaPos(engine::Vector2 delta) { curDeltaPos_ = delta; }

  // False: a pass runs from InitPos to InitPos + DeltaPos; true: from
  // InitPos - DeltaPos to InitPos.
  bool MoveToInitPos = false;
  engine::Vector2 DeltaPos;
  std::shared_ptr<engine::AnimationCurve> AnimCurve = std::make_shared<engine::AnimationCurve>();

 private:
  engine::Sequence MoveRoutine(bool reverse, engine::Action<> endAction);

  engine::Vector2 toPos_;
  engine::Vector2 curDeltaPos_;
};
