#pragma once

namespace engine {

// A part of the engine that plugs into the frame at fixed points (physics,
// the UI canvas, animation, the back ends' input and drawing) without the
// runtime knowing it. Modules run in the order they were added; a module
// removes itself from the runtime when it is destroyed.
class EngineModule {
 public:
  EngineModule() = default;
  EngineModule(const EngineModule&) = delete;
  EngineModule& operator=(const EngineModule&) = delete;
  virtual ~EngineModule();

  // Start of the frame: read the platform's input.
  virtual void OnInput() {}
  // Each fixed step, before the FixedUpdate calls.
  virtual void OnBeforeFixedStep() {}
  // Each fixed step, after the FixedUpdate calls: simulate and send contacts.
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  // After the Update calls and the sequence resumption, before LateUpdate
  // (animation and audio).
  virtual void OnAfterUpdate() {}
  // After the LateUpdate calls.
  virtual void OnLayout() {}
  virtual void OnRender() {}
  // Last thing in the frame, before destroyed objects are freed.
  virtual void OnEndFrame() {}
};

}  // namespace engine
