#include "engine/render/RenderModule.h"

#include <new>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

RenderModule& RenderModule::Instance() {
  // Never destroyed: at exit the runtime's module list may already be gone,
  // and a module removes itself from it when destroyed.
  alignas(RenderModule) static unsigned char storage[sizeof(RenderModule)];
  static RenderModule* const instance = ::new (static_cast<void*>(storage)) RenderModule();
  return *instance;
}

void RenderModule::Ensure() { Runtime::AddModule(Instance()); }

void RenderModule::SetCameraRenderer(CameraRenderer renderer) {
  Instance().renderer_ = std::move(renderer);
}

void RenderModule::OnRender() { RenderFrame(); }

void RenderModule::RenderFrame() {
  RenderModule& module = Instance();
  Renderer::UpdateVisibility();
  Camera::CamerasInDrawOrder(module.cameras_);
  for (Camera* camera : module.cameras_) {
    // A callback may switch another camera off in this frame.
    if (camera->IsDestroyed() || !camera->IsActiveAndEnabled()) continue;
    camera->FirePreRender();
    if (module.renderer_) module.renderer_(*camera);
    camera->FirePostRender();
  }
}

}  // namespace engine
