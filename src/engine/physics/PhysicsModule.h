#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

class PhysicsWorld;

// Hooks the physics world into the frame: it simulates each fixed step with
// the step's length and marks the frame's phase changes, after which queries
// take up the transform changes made in the phase before.
class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(PhysicsWorld& world) : world_(world) {}

  void OnInput() override;
  void OnBeforeFixedStep() override;
  void OnPhysicsStep(float fixedDeltaTime) override;
  void OnAfterUpdate() override;
  void OnLayout() override;

 private:
  PhysicsWorld& world_;
};

}  // namespace engine
