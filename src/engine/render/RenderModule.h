#pragma once

#include <functional>
#include <vector>

#include "engine/runtime/EngineModule.h"

namespace engine {

class Camera;

// The render phase of the frame: the visibility pass over all renderers, then
// each enabled camera in depth order between its pre-render and post-render
// callbacks. What happens in between is the back end's: the desktop back end
// sets a camera renderer that draws; headless frames draw nothing but still
// raise the callbacks. Joins the runtime with the first enabled camera or
// renderer (and again after a runtime reset).
class RenderModule : public EngineModule {
 public:
  using CameraRenderer = std::function<void(Camera&)>;

  // Makes sure the module takes part in the frame.
  static void Ensure();
  // Called for every camera between its callbacks; empty draws nothing.
  static void SetCameraRenderer(CameraRenderer renderer);

  // One render phase as the frame runs it: culling, then the cameras.
  static void RenderFrame();

  void OnRender() override;

 private:
  RenderModule() = default;
  static RenderModule& Instance();

  CameraRenderer renderer_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
