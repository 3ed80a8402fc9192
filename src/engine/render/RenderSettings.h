#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/FogMode.h"

namespace engine {

class Material;

// The scene-wide look that every camera shares: fog, sky and ambient light.
// Game code switches fog per camera and per water state; the renderer reads it.
class RenderSettings {
 public:
  RenderSettings() = delete;

  static bool Fog();
  static void SetFog(bool enabled);
  static Color FogColor();
  static void SetFogColor(const Color& color);
  static float FogDensity();
  static void SetFogDensity(float density);
  static FogMode GetFogMode();
  static void SetFogMode(FogMode mode);
  static float FogStartDistance();
  static void SetFogStartDistance(float distance);
  static float FogEndDistance();
  static void SetFogEndDistance(float distance);
  static const std::shared_ptr<Material>& Skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  static Color AmbientLight();
  static void SetAmbientLight(const Color& color);

  // Back to the values a new scene starts with (fog off, grey, exponential
  // squared, density 0.01, linear range 0 to 300, no sky, dark grey ambient).
  static void Reset();
};

}  // namespace engine
