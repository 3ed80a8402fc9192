#pragma once

#include "engine/runtime/EngineModule.h"

namespace engine {

class PhysicsWorld;

// Hooks the physics world into the frame: it simulates each fixed step with
// the step's length, and tells the world when the Update calls are over, so
// that queries in LateUpdate take up the transform changes made in Update
// (the world sees the other phase changes from the clocks).
class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(PhysicsWorld& world) : world_(world) {}

  void OnPhysicsStep(float fixedDeltaTime) override;
  void OnAfterUpdate() override;

 private:
  PhysicsWorld& world_;
};

}  // namespace engine
