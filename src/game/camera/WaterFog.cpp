/*
 * Lays fog over the camera's image by distance, by the stretch of each view ray below a height
 * plane, or by both. OnEnable joins the camera's image effects and Start checks the platform and
 * prepares the material. For each image, ParamsFor reads the camera and the global fog settings,
 * ComputeParams packs them into vectors, and OnRenderImage hands those to the fog program.
 * FoldIntoScene offers the same values to a caller that applies the fog itself.
 */
#include "game/camera/WaterFog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFog.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;
using engine::Vector4;

namespace {

// The corner rays arrive as the rows of _FrustumCornersWS: top-left,
// top-right, bottom-right, bottom-left. Each reaches the far plane, so the
// ray through a pixel times its depth over the far distance is the offset
// from the camera to what the pixel shows.
constexpr const char* kFogProgram = R"(
uniform mat4 _FrustumCornersWS;
uniform vec4 _CameraWS;
uniform vec4 _HeightParams;
uniform vec4 _DistanceParams;
uniform vec4 _SceneFogParams;
uniform vec4 _SceneFogMode;
uniform vec4 _FogColor;

vec3 CornerRay(int row) {
  return vec3(_FrustumCornersWS[0][row], _FrustumCornersWS[1][row], _FrustumCornersWS[2][row]);
}

// Fog through the part of the ray that lies below the height plane.
float HalfSpaceFog(vec3 wsDir, vec3 wsPos) {
  float k = _HeightParams.z;
  float fDotC = _HeightParams.y;
  float fDotP = wsPos.y - _HeightParams.x;
  float fDotV = wsDir.y;
  float c1 = k * (fDotP + fDotC);
  float c2 = (1.0 - 2.0 * k) * fDotP;
  float g = min(c2, 0.0);
  return -length(_HeightParams.w * wsDir) * (c1 - g * g / abs(fDotV + 1.0e-5));
}

float DistanceFog(vec3 wsDir, float eyeDepth) {
  float dist = _SceneFogMode.y > 0.5 ? length(wsDir) : eyeDepth;
  return max(dist + _DistanceParams.x, 0.0);
}

float FogFactor(float coord) {
  float fog = 0.0;
  if (_SceneFogMode.x < 1.5) {
    fog = coord * _SceneFogParams.z + _SceneFogParams.w;
  } else if (_SceneFogMode.x < 2.5) {
    fog = exp2(-_SceneFogParams.y * coord);
  } else {
    float f = _SceneFogParams.x * coord;
    fog = exp2(-f * f);
  }
  return clamp(fog, 0.0, 1.0);
}

void main() {
  vec4 scene = texture(_MainTex, uv);
  float raw = texture(_CameraDepthTexture, uv).r;
  float eyeDepth = LinearEyeDepth(raw);
  vec3 bottom = mix(CornerRay(3), CornerRay(2), uv.x);
  vec3 top = mix(CornerRay(0), CornerRay(1), uv.x);
  vec3 ray = mix(bottom, top, uv.y);
  vec3 wsDir = ray * (eyeDepth * _ProjectionParams.w);
  vec3 wsPos = _CameraWS.xyz + wsDir;
  float g = 0.0;
#if PASS == 0 || PASS == 1
  g += DistanceFog(wsDir, eyeDepth);
#endif
#if PASS == 0 || PASS == 2
  g += HalfSpaceFog(wsDir, wsPos);
#endif
  float fog = FogFactor(max(g, 0.0));
  // Nothing drawn there: the sky or the clear colour stays as it is.
  if (_DistanceParams.y < 1.5 && raw >= 0.99999) fog = 1.0;
  fragColor = vec4(mix(_FogColor.rgb, scene.rgb, fog), scene.a);
}
)";

}  // namespace

// The shader and its program are registered under one name, which ties the material's properties
// to the code that reads them.
void WaterFog::RegisterShader() {
  using engine::ShaderProperty;
  using engine::ShaderPropertyType;
  engine::Shader::Register(std::make_shared<engine::Shader>(
      kShaderName, std::vector<ShaderProperty>{
                       {"_MainTex", ShaderPropertyType::Texture, {}},
                       {"_CameraWS", ShaderPropertyType::Vector, {}},
                       {"_HeightParams", ShaderPropertyType::Vector, {}},
                       {"_DistanceParams", ShaderPropertyType::Vector, {}},
                       {"_SceneFogParams", ShaderPropertyType::Vector, {}},
                       {"_SceneFogMode", ShaderPropertyType::Vector, {}},
                       {"_FogColor", ShaderPropertyType::Color, Vector4(0.5f, 0.5f, 0.5f, 1.0f)},
                   }));
  engine::Graphics::RegisterFullScreenShader(kShaderName, kFogProgram);
}

// Names the effect in log lines by its object, with a fixed fallback when it has none.
std::string WaterFog::ComponentName() const {
  const engine::GameObject* object = GetGameObject();
  return object != nullptr ? object->Name() : std::string("WaterFog");
}

// Clears supported as well as the enabled state, because CheckResources returns that flag as its
// verdict.
void WaterFog::SwitchOff() {
  SetEnabled(false);
  supported = false;
}

// Clears any earlier failure and looks the camera up again; without a camera nothing is registered
// and OnRenderImage only copies.
void WaterFog::OnEnable() {
  supported = true;
  camera_ = GetComponent<engine::Camera>();
  if (camera_ != nullptr) camera_->AddImageEffect(this);
}

// The pointer is kept here; OnDestroy drops it.
void WaterFog::OnDisable() {
  if (camera_ != nullptr) camera_->RemoveImageEffect(this);
}

void WaterFog::OnDestroy() {
  if (camera_ != nullptr) camera_->RemoveImageEffect(this);
  camera_ = nullptr;
  ownedMaterials.clear();
  effectMaterial.reset();
}

void WaterFog::Start() { CheckResources(); }

// Judges afresh on every call. Lacking image effects, or depth textures when they are needed,
// switches the effect off; the HDR and compute results are only recorded and don't change the
// answer.
bool WaterFog::CheckPlatformSupport(bool needDepth) {
  supported = true;
  hdrTexturesAvailable = engine::SystemInfo::SupportsHalfFloatTextures();
  computeAvailable = engine::SystemInfo::GraphicsShaderLevel() >= 50 && engine::SystemInfo::SupportsComputeShaders();
  if (!engine::SystemInfo::SupportsImageEffects()) {
    SwitchOff();
    return false;
  }
  if (needDepth && !engine::SystemInfo::SupportsDepthTextures()) {
    SwitchOff();
    return false;
  }
  if (needDepth) {
    if (auto* camera = GetComponent<engine::Camera>()) {
      // Joined with the present mode by OR, so whatever other depth modes the camera was asked for
      // stay on.
      camera->SetDepthTextureMode(camera->GetDepthTextureMode() | engine::DepthTextureMode::Depth);
    }
  }
  return true;
}

// Returns the given material if it already uses this shader, a new one if not, or null when the
// shader is absent or unsupported. After null, OnRenderImage falls back to a plain copy.
std::shared_ptr<engine::Material> WaterFog::PrepareMaterial(const std::shared_ptr<engine::Shader>& shader,
                                                            const std::shared_ptr<engine::Material>& material) {
  if (!shader) {
    engine::Log::Error("Missing shader in " + ComponentName());
    SetEnabled(false);
    return nullptr;
  }
  // Reuse keeps repeated resource checks from adding another entry to ownedMaterials each time.
  if (shader->IsSupported() && material && material->GetShader() == shader) return material;
  if (shader->IsSupported()) {
    auto made = std::make_shared<engine::Material>(shader);
    ownedMaterials.push_back(made);
    return made;
  }
  SwitchOff();
  engine::Log::Error("The shader " + shader->Name() + " on effect " + ComponentName() +
                    " is not supported on this platform!");
  return nullptr;
}

bool WaterFog::CheckResources() {
  CheckPlatformSupport(true);
  // This can clear supported too, so the flag is read only afterwards.
  effectMaterial = PrepareMaterial(fogShader, effectMaterial);
  if (!supported) {
    engine::Log::Warning("The image effect " + ComponentName() +
                         " has been disabled as it's not supported on the current platform.");
  }
  return supported;
}

// Works only from its arguments and the component's settings, touching neither the camera nor the
// global state. The meaning of each vector's parts must match what the fog program reads.
WaterFog::Params WaterFog::ComputeParams(const View& view, const SceneFog& fog) const {
  Params params;
  const float n = view.nearClip;
  const float f = view.farClip;
  // The field of view is in degrees: 60 gives the tangent of 30 degrees, about 0.577, as half the
  // view's height at distance 1.
  const float h = std::tan(view.fieldOfView * 0.5f * 0.017453292f);
  const Vector3 toRight = view.right * (n * h * view.aspect);
  const Vector3 toTop = view.up * (n * h);
  const Vector3 centre = view.forward * n;
  Vector3 topLeft = centre - toRight + toTop;
  // Stretches the corner from the near plane to the far one. With near 1, far 100, a 90 degree
  // view and aspect 1, the corner is 1.732 long and the scale 173.2, which reaches depth 100. The
  // four corners are equally long, so one scale serves all. A near distance of 0 gives zero rays
  // instead of a division by zero.
  const float scale = n > 0.0f ? topLeft.Magnitude() * f / n : 0.0f;
  topLeft = topLeft.Normalized() * scale;
  const Vector3 topRight = (centre + toRight + toTop).Normalized() * scale;
  const Vector3 bottomRight = (centre + toRight - toTop).Normalized() * scale;
  const Vector3 bottomLeft = (centre - toRight - toTop).Normalized() * scale;
  params.frustumCorners = engine::Matrix4x4::Identity();
  // CornerRay picks rows by number, so this order and the calls in the program's main must change
  // together.
  const Vector3 rows[4] = {topLeft, topRight, bottomRight, bottomLeft};
  for (int row = 0; row < 4; ++row) {
    params.frustumCorners(row, 0) = rows[row].x;
    params.frustumCorners(row, 1) = rows[row].y;
    params.frustumCorners(row, 2) = rows[row].z;
    params.frustumCorners(row, 3) = 0.0f;
  }

  const Vector3& p = view.position;
  const float fDotC = p.y - height;
  params.cameraWS = Vector4(p.x, p.y, p.z, 0.0f);
  // The third part is 1 with the camera at or below the plane, and the last is half the density.
  // With the camera 6 below and a point 2 below, c1 is -8 and g is 0, so the fog is density times
  // ray length times 4, the mean depth. With both above, c1 and g are 0 and there is no height
  // fog.
  params.heightParams = Vector4(height, fDotC, fDotC <= 0.0f ? 1.0f : 0.0f, heightDensity * 0.5f);
  // Negated because the program adds it: a start of 5 turns distance 12 into 7, and distance 3
  // into 0 after its max. The second part is tested against 1.5, where 1 leaves undrawn pixels
  // clear.
  params.distanceParams = Vector4(-std::max(startDistance, 0.0f), excludeFarPixels ? 1.0f : 2.0f, 0.0f, 0.0f);

  const bool linear = fog.mode == engine::FogMode::Linear;
  const float diff = linear ? fog.endDistance - fog.startDistance : 0.0f;
  // Start and end distances that nearly meet give 0 here instead of a huge or infinite slope.
  const float inv = std::fabs(diff) > 0.0001f ? 1.0f / diff : 0.0f;
  // The first two factors are 1/sqrt(ln 2) and 1/ln 2, which let exp2 give the natural exponential
  // curves. For linear fog from 10 to 60, inv is 0.02 and the last two parts are -0.02 and 1.2, so
  // a distance of 35 keeps 0.5 of the scene's colour.
  params.sceneFogParams = linear ? Vector4(fog.density * 1.2011224f, fog.density * 1.442695f, -inv, fog.endDistance * inv)
                                 : Vector4(fog.density * 1.2011224f, fog.density * 1.442695f, 0.0f, 0.0f);
  // The program tells the modes apart at 1.5 and 2.5, so the enum's numeric values matter here.
  params.sceneFogMode = Vector4(static_cast<float>(static_cast<int>(fog.mode)), useRadialDistance ? 1.0f : 0.0f, 0.0f, 0.0f);
  // Pass 0 adds both fogs, 1 is distance only and 2 height only. With both off this also gives 2,
  // but OnRenderImage returns before using it.
  params.pass = distanceFog && heightFog ? 0 : (distanceFog ? 1 : 2);
  return params;
}

// Reads the fog settings on every call, so a density changed by SubmergedEffect shows in the next
// image. A camera without a transform leaves the view's axes and position at their defaults.
WaterFog::Params WaterFog::ParamsFor(const engine::Camera& camera) const {
  View view;
  view.nearClip = camera.NearClipPlane();
  view.farClip = camera.FarClipPlane();
  view.fieldOfView = camera.FieldOfView();
  view.aspect = camera.Aspect();
  if (const engine::Transform* transform = camera.GetTransform()) {
    view.right = transform->Right();
    view.up = transform->Up();
    view.forward = transform->Forward();
    view.position = transform->Position();
  }
  SceneFog fog;
  fog.density = engine::RenderSettings::FogDensity();
  fog.startDistance = engine::RenderSettings::FogStartDistance();
  fog.endDistance = engine::RenderSettings::FogEndDistance();
  fog.mode = engine::RenderSettings::GetFogMode();
  return ComputeParams(view, fog);
}

void WaterFog::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  // The image must still reach the destination when there is no fog to draw, hence the copy.
  if ((!distanceFog && !heightFog) || !effectMaterial || camera_ == nullptr) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  const Params params = ParamsFor(*camera_);
  engine::Material& material = *effectMaterial;
  material.SetMatrix("_FrustumCornersWS", params.frustumCorners);
  material.SetVector("_CameraWS", params.cameraWS);
  material.SetVector("_HeightParams", params.heightParams);
  material.SetVector("_DistanceParams", params.distanceParams);
  material.SetVector("_SceneFogParams", params.sceneFogParams);
  material.SetVector("_SceneFogMode", params.sceneFogMode);
  material.SetColor("_FogColor", engine::RenderSettings::FogColor());
  engine::Graphics::Blit(source, destination, &material, params.pass);
}

// False means nothing was written to fog. The corner rays and pass number aren't handed over; the
// two flags say which fogs to add, and both may be false.
bool WaterFog::FoldIntoScene(const engine::Camera& camera, engine::CameraFog& fog) {
  // Without its material the effect only copies; the back end's own path does that.
  if (!effectMaterial || !excludeFarPixels) return false;
  const Params params = ParamsFor(camera);
  fog.cameraPosition = Vector3(params.cameraWS.x, params.cameraWS.y, params.cameraWS.z);
  fog.heightParams = params.heightParams;
  fog.distanceParams = params.distanceParams;
  fog.curveParams = params.sceneFogParams;
  fog.curveMode = params.sceneFogMode;
  fog.color = engine::RenderSettings::FogColor();
  fog.distanceFog = distanceFog;
  fog.heightFog = heightFog;
  return true;
}
