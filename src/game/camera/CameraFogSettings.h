#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
}

// Switches the scene fog on or off while its camera alone renders.
class CameraFogSettings : public engine::ComponentClone<CameraFogSettings> {
 public:
  bool enableFog = true;
  bool previousFog = false;

  CameraFogSettings() = default;
  // A copy takes the setting only, not the subscription of the original.
  CameraFogSettings(const CameraFogSettings& other) : ComponentClone(other), enableFog(other.enableFog) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ObjectRef<engine::Camera> camera_;
  engine::ActionId preRender_{};
  engine::ActionId postRender_{};
};
