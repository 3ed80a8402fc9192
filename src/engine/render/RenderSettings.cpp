/*
 * Keeps the scene-wide look in one function-local Settings object that the static getters and
 * setters read and write directly, without checking values. The object is created on first use,
 * which also registers a callback with StaticResets that puts the defaults back.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/StaticResets.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

struct Settings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  std::shared_ptr<Material> skybox;
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

Settings& Current() {
  static Settings settings;
  // The lambda initialises a static, so the callback is registered once, on the first call, rather
  // than on each access.
  static const bool registered = [] {
    StaticResets::Register([] { RenderSettings::Reset(); });
    return true;
  }();
  (void)registered;
  return settings;
}

}  // namespace

bool RenderSettings::Fog() { return Current().fog; }
void RenderSettings::SetFog(bool enabled) { Current().fog = enabled; }
Color RenderSettings::FogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Current().fogColor = color; }
float RenderSettings::FogDensity() { return Current().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Current().fogDensity = density; }
FogMode RenderSettings::GetFogMode() { return Current().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { Current().fogMode = mode; }
float RenderSettings::FogStartDistance() { return Current().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { Current().fogStart = distance; }
float RenderSettings::FogEndDistance() { return Current().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { Current().fogEnd = distance; }
const std::shared_ptr<Material>& RenderSettings::Skybox() { return Current().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
  Current().skybox = std::move(material);
}
Color RenderSettings::AmbientLight() { return Current().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { Current().ambient = color; }

// Assigning a fresh Settings restores each default from the member initialisers and drops this
// reference to the skybox material; a field added to Settings is reset without a change here.
void RenderSettings::Reset() { Current() = Settings{}; }

}  // namespace engine
