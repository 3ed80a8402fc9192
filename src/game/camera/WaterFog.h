#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/FogMode.h"
#include "engine/render/ImageEffect.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class Camera;
class Material;
class Shader;
}  // namespace engine

// Redraws its camera's image through a fog shader that fades pixels into the
// scene's fog colour by their distance from the camera and their height
// against a horizontal plane.
class WaterFog : public engine::ComponentClone<WaterFog>, public engine::ImageEffect {
 public:
  // The name of the shader the game registers for this effect.
  static constexpr const char* kShaderName = "Effects/Water Fog";

  // What the camera's view and the scene's fog make of the settings: the
  // values the shader reads and the pass it runs.
  struct Params {
    engine::Matrix4x4 frustumCorners;
    engine::Vector4 cameraWS;
    engine::Vector4 heightParams;
    engine::Vector4 distanceParams;
    engine::Vector4 sceneFogParams;
    engine::Vector4 sceneFogMode;
    int pass = 0;
  };
  // The camera's view as the parameters need it.
  struct View {
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    engine::Vector3 right{1.0f, 0.0f, 0.0f};
    engine::Vector3 up{0.0f, 1.0f, 0.0f};
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Vector3 position;
  };
  // The scene's fog as it is read for every image.
  struct SceneFog {
    float density = 0.01f;
    float startDistance = 0.0f;
    float endDistance = 300.0f;
    engine::FogMode mode = engine::FogMode::ExponentialSquared;
  };

  bool hdrTexturesAvailable = true;
  bool computeAvailable = false;
  bool supported = true;
  bool distanceFog = true;
  bool excludeFarPixels = true;
  bool useRadialDistance = false;
  bool heightFog = true;
  float height = 1.0f;
  float heightDensity = 2.0f;
  float startDistance = 0.0f;
  std::shared_ptr<engine::Shader> fogShader;
  std::shared_ptr<engine::Material> effectMaterial;
  std::vector<std::shared_ptr<engine::Material>> ownedMaterials;

  // Registers the effect's shader and its three passes (both fogs, distance
  // only, height only) with the engine; repeating it is harmless.
  static void RegisterShader();

  Params ComputeParams(const View& view, const SceneFog& fog) const;

  virtual bool CheckResources();
  bool Dx11Support() const { return computeAvailable; }

  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
  // The same fog for a back end that fogs while it draws; not when the fog
  // must also cover what nothing was drawn on (excludeFarPixels off).
  bool FoldIntoScene(const engine::Camera& camera, engine::CameraFog& fog) override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  bool CheckPlatformSupport(bool needDepth);
  std::shared_ptr<engine::Material> PrepareMaterial(const std::shared_ptr<engine::Shader>& shader,
                                                    const std::shared_ptr<engine::Material>& material);

 private:
  void SwitchOff();
  std::string ComponentName() const;
  // The parameters for the camera's view and the scene's fog of this moment.
  Params ParamsFor(const engine::Camera& camera) const;

  engine::Camera* camera_ = nullptr;
};
