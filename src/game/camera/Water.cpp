#include "game/camera/Water.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SystemInfo.h"

using engine::Vector3;

float Water::WaveHeightAt(float x, float z, float t, const Vector3& origin, float frequency, float height,
                          float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float dx = x - origin.x;
  const float dy = origin.y;
  const float dz = z - origin.z;
  float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  d = std::fmod(d, length);
  constexpr float kTwoPi = engine::Mathf::PI * 2.0f;
  return height * std::sin(frequency * (t * kTwoPi) + (d / length) * kTwoPi);
}

void Water::RegisterShaders() {
  using engine::ShaderProperty;
  using engine::ShaderPropertyType;
  using engine::Vector4;
  const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
  // Wide enough to soften where a wave meets the shore, narrow enough that
  // a creature breaking the surface still shows where it comes through.
  const Vector4 softness(0.6f, 0.0f, 0.0f, 0.0f);
  engine::Shader::Register(std::make_shared<engine::Shader>(
      kSurfaceShader,
      std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white},
                                  {"_MainTex", ShaderPropertyType::Texture, {}},
                                  {"_Metallic", ShaderPropertyType::Float, {}},
                                  {"_Glossiness", ShaderPropertyType::Float, Vector4(0.5f, 0.0f, 0.0f, 0.0f)},
                                  {"_EmissionColor", ShaderPropertyType::Color, Vector4(0, 0, 0, 1)},
                                  {kEdgeSoftnessProperty, ShaderPropertyType::Float, softness}},
      engine::Shader::TransparentQueue));
  engine::Shader::Register(std::make_shared<engine::Shader>(
      kUndersideShader,
      std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white},
                                  {"_MainTex", ShaderPropertyType::Texture, {}},
                                  {kEdgeSoftnessProperty, ShaderPropertyType::Float, softness}},
      engine::Shader::TransparentQueue));
}

void Water::RequestCameraDepth() const {
  if (engine::Camera* camera = engine::Camera::Main()) {
    camera->SetDepthTextureMode(camera->GetDepthTextureMode() | engine::DepthTextureMode::Depth);
  }
}

void Water::Start() {
  RequestCameraDepth();
  FlattenMesh();
}

void Water::Update() {
  AnimateWaves();
  UpdateEdgeBlend();
}

void Water::FlattenMesh() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (filter == nullptr || !filter->GetSharedMesh()) return;
  auto own = std::make_shared<engine::Mesh>(*filter->GetSharedMesh());
  own->Flatten();
  own->RecalculateBounds();
  own->RecalculateNormals();
  own->MarkDynamic();
  filter->SetSharedMesh(own);
  waterMesh = own;
  baseVertices = own->Vertices();
}

void Water::AnimateWaves() {
  if (!waterMesh) return;
  const float t = engine::Time::GameTime();
  for (Vector3& v : baseVertices) {
    v.y = WaveHeightAt(v.x, v.z, t, waveOrigin, waveFrequency, waveHeight, waveLength);
  }
  // Same length as before, so the mesh keeps its storage.
  waterMesh->SetVertices(baseVertices);
  waterMesh->RecalculateNormals();
  waterMesh->MarkDynamic();
}

void Water::UpdateEdgeBlend() {
  if (!engine::SystemInfo::SupportsDepthTextures()) edgeBlend = false;
  if (edgeBlend) {
    engine::Shader::EnableKeyword(kEdgeBlendKeyword);
    RequestCameraDepth();
  } else {
    engine::Shader::DisableKeyword(kEdgeBlendKeyword);
  }
}
