// Frame time of stage 1's match view drawn by the desktop renderer at
// 540 × 960, with the sea's effects (fog, waving surface and its soft edge,
// caustics, specks) and with them switched off, so the report shows what they
// cost; the fog and the soft edge are also measured one at a time. The view
// is held just under the surface, where every effect shows.
// Uses SDL's offscreen driver when SDL_VIDEODRIVER names no other; on a
// machine without a GPU the times are Mesa's software rasteriser's.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "OffscreenContext.h"

#if defined(SEAFEAST_HAVE_DESKTOP)
#include <epoxy/gl.h>

#include "app/scenes/MatchScene.h"
#include "backend/desktop/GlRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/camera/MainCamera.h"
#include "game/camera/ScrollUV_Caustics.h"
#include "game/camera/SubmergedEffect.h"
#include "game/camera/Water.h"
#include "game/camera/WaterFog.h"
#include "game/camera/WaterParticles.h"
#endif

#if defined(SEAFEAST_HAVE_DESKTOP)
namespace {

constexpr int kWidth = bench::OffscreenContext::kWidth;
constexpr int kHeight = bench::OffscreenContext::kHeight;
constexpr float kFrame = 1.0f / 60.0f;

struct MatchView : bench::OffscreenContext {
  // Which of the sea's effects stay on.
  enum class Effects { All = 1, None = 0, AllButFog = 2, FogAsAPass = 3, AllButEdgeBlend = 4 };

  bool Open(Effects effects) {
    if (!OffscreenContext::Open(true)) return false;
    engine::EffectShaders::Register();
    engine::Random::InitState(3);
    MatchScene::Register();
    MatchScene::Configure(1, false);
    engine::SceneManager::LoadScene(MatchScene::kName);
    // Into the match, so the view shows the sea with its creatures.
    for (int i = 0; i < 120; ++i) Frame();
    HoldUnderTheSurface();
    if (effects == Effects::None) SwitchEffectsOff();
    if (effects == Effects::AllButFog) {
      for (auto* fog : engine::FindObjectsOfType<WaterFog>()) fog->SetEnabled(false);
    }
    if (effects == Effects::AllButEdgeBlend) {
      for (auto* water : engine::FindObjectsOfType<Water>()) water->edgeBlend = false;
    }
    // Fogging the background too keeps the fog out of the scene's shaders:
    // the pass over the whole image runs, as it does on a back end that
    // cannot fog while it draws.
    if (effects == Effects::FogAsAPass) {
      for (auto* fog : engine::FindObjectsOfType<WaterFog>()) fog->excludeFarPixels = false;
    }
    for (int i = 0; i < 5; ++i) Frame();
    return true;
  }

  // The view a player has swimming up to the surface: the underside with its
  // soft edge, the specks and the fog all on screen. The camera stops
  // following, so every run draws the same picture.
  static void HoldUnderTheSurface() {
    for (auto* follow : engine::FindObjectsOfType<MainCamera>()) follow->SetEnabled(false);
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const auto* effect = camera->GetGameObject()->GetComponent<SubmergedEffect>();
    if (effect == nullptr) return;
    engine::Transform* lens = camera->GetTransform();
    const engine::Vector3 at = lens->Position();
    lens->SetPosition(engine::Vector3(at.x, effect->waterLevel - 2.0f, at.z));
    lens->SetRotation(engine::Quaternion::Euler(-12.0f, 0.0f, 0.0f));
  }

  static void SwitchEffectsOff() {
    for (auto* fog : engine::FindObjectsOfType<WaterFog>()) fog->SetEnabled(false);
    for (auto* water : engine::FindObjectsOfType<Water>()) water->GetGameObject()->SetActive(false);
    for (auto* caustics : engine::FindObjectsOfType<ScrollUV_Caustics>()) caustics->GetGameObject()->SetActive(false);
    for (auto* specks : engine::FindObjectsOfType<WaterParticles>()) specks->GetGameObject()->SetActive(false);
  }

  void Frame() {
    renderer->BeginFrame(kWidth, kHeight);
    engine::Runtime::Step(kFrame);
    glFinish();
  }
};

void BM_MatchViewFrame(benchmark::State& state) {
  const auto effects = static_cast<MatchView::Effects>(state.range(0));
  MatchView view;
  if (!view.Open(effects)) {
    state.SkipWithError(("no OpenGL context: " + view.error).c_str());
    return;
  }
  const std::size_t before = bench::Allocations();
  for (auto _ : state) view.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                          static_cast<double>(state.iterations()));
  state.counters["blits"] = benchmark::Counter(static_cast<double>(view.renderer->FrameStats().blits));
  state.counters["soft_edge_draws"] =
      benchmark::Counter(static_cast<double>(view.renderer->FrameStats().edgeBlendDraws));
  view.Close();
}
// effects: 1 all of them, 0 none, 2 all but the fog, 3 all with the fog as a
// pass over the image, 4 all but the water's soft edge.
BENCHMARK(BM_MatchViewFrame)
    ->ArgName("effects")
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace
#endif

BENCHMARK_MAIN();
