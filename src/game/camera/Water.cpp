#include "game/camera/Water.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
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

namespace {

constexpr float kTwoPi = engine::Mathf::PI * 2.0f;

bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

float Water::RingPhaseAt(float x, float z, const Vector3& origin, float length) {
  const float dx = x - origin.x;
  const float dy = origin.y;
  const float dz = z - origin.z;
  float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  d = std::fmod(d, length);
  return (d / length) * kTwoPi;
}

float Water::WaveHeightAt(float x, float z, float t, const Vector3& origin, float frequency, float height,
                          float length) {
  if (!(length > 0.0f)) return 0.0f;
  return height * std::sin(frequency * (t * kTwoPi) + RingPhaseAt(x, z, origin, length));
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
  pointOfVertex_.clear();
}

void Water::PreparePhases() {
  const std::size_t count = baseVertices.size();
  pointOfVertex_.assign(count, 0);
  pointPhase_.clear();
  // Vertices in order of their (x, z); equal neighbours are one grid point.
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
    const Vector3& va = baseVertices[a];
    const Vector3& vb = baseVertices[b];
    return va.x != vb.x ? va.x < vb.x : va.z < vb.z;
  });
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& v = baseVertices[order[i]];
    const bool samePoint = i > 0 && baseVertices[order[i - 1]].x == v.x && baseVertices[order[i - 1]].z == v.z;
    if (!samePoint) pointPhase_.push_back(waveLength > 0.0f ? RingPhaseAt(v.x, v.z, waveOrigin, waveLength) : 0.0f);
    pointOfVertex_[order[i]] = static_cast<std::uint32_t>(pointPhase_.size() - 1);
  }
  pointHeight_.assign(pointPhase_.size(), 0.0f);
  const std::vector<std::int32_t>& triangles = waterMesh->Triangles();
  faceted_ = triangles.size() == count && count % 3 == 0;
  for (std::size_t i = 0; faceted_ && i < count; ++i) faceted_ = triangles[i] == static_cast<std::int32_t>(i);
  phaseOrigin_ = waveOrigin;
  phaseLength_ = waveLength;
}

void Water::AnimateWaves() {
  if (!waterMesh) return;
  if (pointOfVertex_.size() != baseVertices.size() || !SameBits(phaseOrigin_, waveOrigin) ||
      phaseLength_ != waveLength) {
    PreparePhases();
  }
  // The same sum WaveHeightAt takes, with the time part taken once.
  const float timeAngle = waveFrequency * (engine::Time::GameTime() * kTwoPi);
  const bool flat = !(waveLength > 0.0f);
  for (std::size_t p = 0; p < pointPhase_.size(); ++p) {
    pointHeight_[p] = flat ? 0.0f : waveHeight * std::sin(timeAngle + pointPhase_[p]);
  }
  for (std::size_t i = 0; i < baseVertices.size(); ++i) baseVertices[i].y = pointHeight_[pointOfVertex_[i]];
  // Same length as before, so the mesh keeps its storage.
  waterMesh->SetVertices(baseVertices);
  if (faceted_) {
    // Each corner belongs to one face only: its normal is the face's, worked
    // out once for the three of them.
    faceNormals_.resize(baseVertices.size());
    for (std::size_t i = 0; i + 2 < baseVertices.size(); i += 3) {
      const Vector3& a = baseVertices[i];
      const Vector3 n = Vector3::Cross(baseVertices[i + 1] - a, baseVertices[i + 2] - a).Normalized();
      faceNormals_[i] = faceNormals_[i + 1] = faceNormals_[i + 2] = n;
    }
    waterMesh->SetNormals(faceNormals_);
  } else {
    waterMesh->RecalculateNormals();
  }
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
