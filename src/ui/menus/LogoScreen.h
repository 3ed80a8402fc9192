#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"

// The start-up splash on the common canvas: it stays up for a fixed real
// time, then hides itself and tells its listeners that the game may begin.
class LogoScreen : public engine::ComponentClone<LogoScreen> {
 public:
  // Seconds of real time the logo stays up; the time scale does not stretch it.
  float showTime = 2.0f;
  // Run once, after the logo has hidden itself.
  engine::Action<> DeactivateAction;

  static LogoScreen* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence ShowRoutine();
};
