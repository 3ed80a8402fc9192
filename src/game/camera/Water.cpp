#include "game/camera/Water.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/SystemInfo.h"

using engine::Vector3;

namespace {

constexpr float kTwoPi = engine::Mathf::PI * 2.0f;

bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Cross((b - a), (c - a)).Normalized() for each face, from its edges' x and
// z, the y part of their cross product and the edges' rises, part by part
// and in the same order of operations, so each normal comes out as the
// vector maths gives it. The lists never overlap: saying so lets the
// compiler take several faces a step.
void NormaliseCrossProducts(std::size_t count, const float* __restrict e1x, const float* __restrict e1z,
                            const float* __restrict e2x, const float* __restrict e2z,
                            const float* __restrict crossY, const float* __restrict dy1,
                            const float* __restrict dy2, float* __restrict nx, float* __restrict ny,
                            float* __restrict nz) {
  for (std::size_t f = 0; f < count; ++f) {
    const float x = dy1[f] * e2z[f] - e1z[f] * dy2[f];
    const float y = crossY[f];
    const float z = e1x[f] * dy2[f] - dy1[f] * e2x[f];
    const float magnitude = std::sqrt(x * x + y * y + z * z);
    // Too short to normalise: zero, as Normalized() gives. Every face divides
    // (by 1 when too short) and then picks, so no face takes a branch.
    const bool unit = magnitude > 1e-5f;
    const float divisor = unit ? magnitude : 1.0f;
    const float qx = x / divisor;
    const float qy = y / divisor;
    const float qz = z / divisor;
    nx[f] = unit ? qx : 0.0f;
    ny[f] = unit ? qy : 0.0f;
    nz[f] = unit ? qz : 0.0f;
  }
}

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
  const float phase = RingPhaseAt(x, z, origin, length);
  const float angle = frequency * (t * kTwoPi);
  return height * (std::sin(angle) * std::cos(phase) + std::cos(angle) * std::sin(phase));
}

void Water::RegisterShaders() {
  using engine::ShaderProperty;
  using engine::ShaderPropertyType;
  using engine::Vector4;
  const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
  // Wide enough to soften where a wave meets the shore, narrow enough that
  // a creature breaking the surface still shows where it comes through.
  const Vector4 softness(0.6f, 0.0f, 0.0f, 0.0f);
  // Still water until the surface's first frame feeds the waves.
  const Vector4 clock(0.0f, 1.0f, 0.0f, 0.0f);
  const Vector4 origin(0.0f, 0.0f, 0.0f, 0.0f);
  engine::Shader::Register(std::make_shared<engine::Shader>(
      kSurfaceShader,
      std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white},
                                  {"_MainTex", ShaderPropertyType::Texture, {}},
                                  {"_Metallic", ShaderPropertyType::Float, {}},
                                  {"_Glossiness", ShaderPropertyType::Float, Vector4(0.5f, 0.0f, 0.0f, 0.0f)},
                                  {"_EmissionColor", ShaderPropertyType::Color, Vector4(0, 0, 0, 1)},
                                  {kEdgeSoftnessProperty, ShaderPropertyType::Float, softness},
                                  {kWaveClockProperty, ShaderPropertyType::Vector, clock},
                                  {kWaveOriginProperty, ShaderPropertyType::Vector, origin}},
      engine::Shader::TransparentQueue));
  engine::Shader::Register(std::make_shared<engine::Shader>(
      kUndersideShader,
      std::vector<ShaderProperty>{{"_Color", ShaderPropertyType::Color, white},
                                  {"_MainTex", ShaderPropertyType::Texture, {}},
                                  {kEdgeSoftnessProperty, ShaderPropertyType::Float, softness},
                                  {kWaveClockProperty, ShaderPropertyType::Vector, clock},
                                  {kWaveOriginProperty, ShaderPropertyType::Vector, origin}},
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
  filter->SetSharedMesh(own);
  waterMesh = own;
  baseVertices = own->Vertices();
  pointOfVertex_.clear();
  covered_ = false;
  CoverWaves();
}

void Water::CoverWaves() {
  const float reach = waveLength > 0.0f ? std::fabs(waveHeight) : 0.0f;
  if (covered_ && reach == coveredHeight_) return;
  if (baseVertices.empty()) return;
  Vector3 low = baseVertices.front();
  Vector3 high = low;
  for (const Vector3& v : baseVertices) {
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
  }
  // Every corner is drawn at its wave height, whatever the mesh's own y.
  low.y = -reach;
  high.y = reach;
  waterMesh->SetBounds(engine::Bounds((low + high) * 0.5f, high - low));
  coveredHeight_ = reach;
  covered_ = true;
}

engine::Material* Water::WaveMaterial() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) return nullptr;
  const std::shared_ptr<engine::Material> shared = renderer->GetSharedMaterial();
  static const int kClockId = engine::Shader::PropertyToID(kWaveClockProperty);
  if (!shared || !shared->HasProperty(kClockId)) return nullptr;
  // A copy of its own: two surfaces sharing a material asset each wave by
  // their own origin, as they each move a mesh of their own.
  return renderer->GetMaterial();
}

bool Water::WavesOnGpu() { return WaveMaterial() != nullptr; }

void Water::PreparePhases() {
  const std::size_t count = baseVertices.size();
  pointOfVertex_.assign(count, 0);
  pointSin_.clear();
  pointCos_.clear();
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
    if (!samePoint) {
      const float phase = waveLength > 0.0f ? RingPhaseAt(v.x, v.z, waveOrigin, waveLength) : 0.0f;
      pointSin_.push_back(std::sin(phase));
      pointCos_.push_back(std::cos(phase));
    }
    pointOfVertex_[order[i]] = static_cast<std::uint32_t>(pointSin_.size() - 1);
  }
  pointHeight_.assign(pointSin_.size(), 0.0f);
  const std::vector<std::int32_t>& triangles = waterMesh->Triangles();
  faceted_ = triangles.size() == count && count % 3 == 0;
  for (std::size_t i = 0; faceted_ && i < count; ++i) faceted_ = triangles[i] == static_cast<std::int32_t>(i);
  const std::size_t faceCount = faceted_ ? count / 3 : 0;
  for (std::vector<float>* part : {&faces_.e1x, &faces_.e1z, &faces_.e2x, &faces_.e2z, &faces_.crossY, &faces_.dy1,
                                   &faces_.dy2, &faces_.nx, &faces_.ny, &faces_.nz}) {
    part->assign(faceCount, 0.0f);
  }
  for (std::size_t f = 0; f < faceCount; ++f) {
    const Vector3& a = baseVertices[3 * f];
    const Vector3& b = baseVertices[3 * f + 1];
    const Vector3& c = baseVertices[3 * f + 2];
    faces_.e1x[f] = b.x - a.x;
    faces_.e1z[f] = b.z - a.z;
    faces_.e2x[f] = c.x - a.x;
    faces_.e2z[f] = c.z - a.z;
    faces_.crossY[f] = faces_.e1z[f] * faces_.e2x[f] - faces_.e1x[f] * faces_.e2z[f];
  }
  phaseOrigin_ = waveOrigin;
  phaseLength_ = waveLength;
}

void Water::AnimateWaves() {
  if (!waterMesh) return;
  CoverWaves();
  if (engine::Material* material = WaveMaterial()) {
    static const int kClockId = engine::Shader::PropertyToID(kWaveClockProperty);
    static const int kOriginId = engine::Shader::PropertyToID(kWaveOriginProperty);
    // The clock's part of the angle, as WaveHeightAt takes it, leaves the
    // program only the ring's part, which is small and so exact enough in
    // any precision.
    const float timeAngle = waveFrequency * (engine::Time::GameTime() * kTwoPi);
    material->SetVector(kClockId, engine::Vector4(std::sin(timeAngle), std::cos(timeAngle), waveHeight, 1.0f));
    material->SetVector(kOriginId, engine::Vector4(waveOrigin.x, waveOrigin.y, waveOrigin.z, waveLength));
    return;
  }
  MoveVertices();
}

void Water::MoveVertices() {
  if (pointOfVertex_.size() != baseVertices.size() || !SameBits(phaseOrigin_, waveOrigin) ||
      phaseLength_ != waveLength) {
    PreparePhases();
  }
  // The same sum WaveHeightAt takes, with the clock's part taken once.
  const float timeAngle = waveFrequency * (engine::Time::GameTime() * kTwoPi);
  const float timeSin = std::sin(timeAngle);
  const float timeCos = std::cos(timeAngle);
  if (waveLength > 0.0f) {
    for (std::size_t p = 0; p < pointHeight_.size(); ++p) {
      pointHeight_[p] = waveHeight * (timeSin * pointCos_[p] + timeCos * pointSin_[p]);
    }
  } else {
    std::fill(pointHeight_.begin(), pointHeight_.end(), 0.0f);
  }
  // Written straight into the mesh; a mesh whose length was changed from
  // outside gets the whole surface back first.
  const std::size_t count = baseVertices.size();
  if (static_cast<std::size_t>(waterMesh->VertexCount()) != count) waterMesh->SetVertices(baseVertices);
  const std::span<Vector3> vertices = waterMesh->EditVertices();
  for (std::size_t i = 0; i < count; ++i) {
    Vector3& base = baseVertices[i];
    const float y = pointHeight_[pointOfVertex_[i]];
    // Built from the parts, not read back after the store: reading the whole
    // vector right after writing its middle stalls on every vertex.
    vertices[i] = Vector3(base.x, y, base.z);
    base.y = y;
  }
  if (faceted_) {
    WriteFaceNormals();
  } else {
    waterMesh->RecalculateNormals();
  }
  waterMesh->MarkDynamic();
}

void Water::WriteFaceNormals() {
  const std::size_t faceCount = faces_.e1x.size();
  if (waterMesh->Normals().size() != baseVertices.size()) waterMesh->RecalculateNormals();
  for (std::size_t f = 0; f < faceCount; ++f) {
    const float y0 = pointHeight_[pointOfVertex_[3 * f]];
    faces_.dy1[f] = pointHeight_[pointOfVertex_[3 * f + 1]] - y0;
    faces_.dy2[f] = pointHeight_[pointOfVertex_[3 * f + 2]] - y0;
  }
  NormaliseCrossProducts(faceCount, faces_.e1x.data(), faces_.e1z.data(), faces_.e2x.data(), faces_.e2z.data(),
                         faces_.crossY.data(), faces_.dy1.data(), faces_.dy2.data(), faces_.nx.data(),
                         faces_.ny.data(), faces_.nz.data());
  const std::span<Vector3> normals = waterMesh->EditNormals();
  for (std::size_t f = 0; f < faceCount; ++f) {
    const Vector3 n(faces_.nx[f], faces_.ny[f], faces_.nz[f]);
    normals[3 * f] = normals[3 * f + 1] = normals[3 * f + 2] = n;
  }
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
