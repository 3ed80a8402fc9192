// Per-frame cost of the sea's own components on their own: the waving
// surface over a stage-wide plane (as wide and finely faceted as stage 1's)
// and the cloud of specks round the view, with the heap allocations each
// frame makes (steady play must make none).

#include <cstddef>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"

#include "engine/artkit/ProceduralMesh.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/Water.h"
#include "game/camera/WaterParticles.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stage 1's surface: 220 wide, 22 deep, facets about 2.2 across; drawn with
// the sea's shader, as in a match, or with a plain one.
Water* MakeSurface(bool seaShader) {
  engine::GameObject* object = engine::GameObject::Create("WaterWaves");
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Plane(220.0f, 22.0f, 100, 10));
  Water::RegisterShaders();
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      engine::Material::Create(seaShader ? Water::kSurfaceShader : "Standard"));
  auto* water = object->AddComponent<Water>();
  water->waveOrigin = engine::Vector3(0.0f, 0.0f, 30.0f);
  water->waveFrequency = 0.22f;
  water->waveHeight = 0.45f;
  water->waveLength = 9.0f;
  return water;
}

void WaterWaves(benchmark::State& state, bool seaShader) {
  engine::StaticResets::ResetAll();
  Water* water = MakeSurface(seaShader);
  engine::Runtime::Step(kFrame);
  // A whole frame of a scene holding the surface alone, so the clock moves.
  bench::MeasureAllocations(state, [] { engine::Runtime::Step(kFrame); });
  state.SetItemsProcessed(state.iterations() * static_cast<long>(water->baseVertices.size()));
  engine::StaticResets::ResetAll();
}

void BM_WaterWaves(benchmark::State& state) { WaterWaves(state, true); }
BENCHMARK(BM_WaterWaves);

void BM_WaterWavesOnTheCpu(benchmark::State& state) { WaterWaves(state, false); }
BENCHMARK(BM_WaterWavesOnTheCpu);

// The match camera's specks: 400 at the start, topped up to 500 by emission.
void BM_WaterSpecks(benchmark::State& state) {
  engine::StaticResets::ResetAll();
  engine::Random::InitState(5);
  engine::GameObject* object = engine::GameObject::Create("WaterParticles");
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->SetPlayOnAwake(false);
  system->SetLoop(true);
  system->SetMaxParticles(500);
  system->SetEmissionRate(120.0f);
  system->SetStartLifetime(1.0e6f);
  system->SetStartSpeed(2.5f);
  auto* cloud = object->AddComponent<WaterParticles>();
  cloud->maxParticles = 400;
  cloud->range = 40.0f;
  cloud->distanceMove = 0.9f;
  cloud->fadeDistanceRatio = 0.45f;
  cloud->minVelocity = -0.3f;
  cloud->maxVelocity = 0.3f;
  system->Play();
  for (int i = 0; i < 120; ++i) engine::Runtime::Step(kFrame);
  engine::Transform* rig = object->GetTransform();
  float x = 0.0f;
  bench::MeasureAllocations(state, [&] {
    // The view drifts along the stage, so some specks fall behind and come back.
    x += 0.2f;
    rig->SetPosition(engine::Vector3(x, 0.0f, 0.0f));
    cloud->Update();
  });
  state.SetItemsProcessed(state.iterations() * system->ParticleCount());
  engine::StaticResets::ResetAll();
}
BENCHMARK(BM_WaterSpecks);

}  // namespace

BENCHMARK_MAIN();
