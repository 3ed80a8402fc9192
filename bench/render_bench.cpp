// Frame time of the demo scene drawn by the desktop renderer at 540 × 960
// with 500 extra lit meshes, and the heap allocations a steady frame makes
// (the renderer's own pass must make none); and the match view at the same
// size run for 20 simulated seconds as an offscreen run draws it, with its
// frames per second, the resident memory it ends with, how much of that is
// mapped from files (code) and how much is anonymous (the heap and the
// driver's memory). Uses SDL's offscreen driver when SDL_VIDEODRIVER names no
// other, so it runs without a display; on a machine without a GPU the times
// are Mesa's software rasteriser's.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"
#include "OffscreenContext.h"

#if defined(SEAFEAST_HAVE_DESKTOP)
#include <epoxy/gl.h>

#include "app/demo/DemoScene.h"
#include "app/scenes/MatchScene.h"
#include "backend/desktop/GlRenderer.h"
#include "backend/desktop/ResidentTrim.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#endif


#if defined(SEAFEAST_HAVE_DESKTOP)
namespace {

constexpr int kWidth = bench::OffscreenContext::kWidth;
constexpr int kHeight = bench::OffscreenContext::kHeight;
constexpr int kExtraMeshes = 500;
constexpr float kFrame = 1.0f / 60.0f;

// The demo scene plus 500 lit meshes (five shapes, each its own material
// colour) spread in front of its camera; everything the renderer needs.
struct RenderScene : bench::OffscreenContext {
  bool Open() {
    if (!OffscreenContext::Open(false)) return false;
    engine::Random::InitState(11);
    DemoScene::Register();
    engine::SceneManager::LoadScene(DemoScene::kName);
    const std::shared_ptr<engine::Mesh> shapes[] = {
        engine::ProceduralMesh::Sphere(0.3f, 16, 12), engine::ProceduralMesh::Box(engine::Vector3(0.4f, 0.4f, 0.4f)),
        engine::ProceduralMesh::Capsule(0.15f, 0.6f, 12, 4), engine::ProceduralMesh::Cylinder(0.2f, 0.5f, 16),
        engine::ProceduralMesh::Torus(0.25f, 0.08f, 20, 10)};
    for (int i = 0; i < kExtraMeshes; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Extra");
      object->GetTransform()->SetPosition(engine::Vector3(engine::Random::Range(-6.0f, 6.0f),
                                                          engine::Random::Range(-1.0f, 6.0f),
                                                          engine::Random::Range(2.0f, 30.0f)));
      object->GetTransform()->SetRotation(engine::Quaternion::Euler(engine::Random::Range(0.0f, 360.0f),
                                                                    engine::Random::Range(0.0f, 360.0f), 0.0f));
      object->AddComponent<engine::MeshFilter>()->SetSharedMesh(shapes[i % 5]);
      auto material = engine::Material::Create("Standard");
      material->SetColor(engine::Color::HSVToRGB(engine::Random::Value(), 0.6f, 0.9f));
      material->SetFloat("_Glossiness", engine::Random::Value());
      object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    // Warm-up: uploads, shader variants and every list at its working size.
    for (int i = 0; i < 5; ++i) Frame();
    return true;
  }

  void Frame() {
    renderer->BeginFrame(kWidth, kHeight);
    engine::Runtime::Step(kFrame);
    // Software rasterisers work behind the calls: count the drawing, not just the calls.
    glFinish();
  }
};

void Report(benchmark::State& state, std::size_t allocations, const RenderScene& scene) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(scene.renderer->FrameStats().drawCalls));
}

// A whole frame: the runtime's step (scripts, UI layout, culling) and the drawing.
void BM_DemoFrameWith500Meshes(benchmark::State& state) {
  RenderScene scene;
  if (!scene.Open()) {
    state.SkipWithError(("no OpenGL context: " + scene.error).c_str());
    return;
  }
  const std::size_t before = bench::Allocations();
  for (auto _ : state) scene.Frame();
  Report(state, bench::Allocations() - before, scene);
  scene.Close();
}
BENCHMARK(BM_DemoFrameWith500Meshes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The renderer's pass alone over the same scene: every camera, the overlay UI.
void BM_RendererPassWith500Meshes(benchmark::State& state) {
  RenderScene scene;
  if (!scene.Open()) {
    state.SkipWithError(("no OpenGL context: " + scene.error).c_str());
    return;
  }
  engine::Camera* camera = engine::Camera::Main();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    scene.renderer->BeginFrame(kWidth, kHeight);
    scene.renderer->RenderCamera(*camera);
    scene.renderer->OnEndFrame();
    glFinish();
  }
  Report(state, bench::Allocations() - before, scene);
  scene.Close();
}
BENCHMARK(BM_RendererPassWith500Meshes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Resident memory of the process in MiB, and its peak, from the kernel's account.
void ReadResident(double& current, double& peak) {
  current = 0.0;
  peak = 0.0;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    double kib = 0.0;
    if (key == "VmRSS:" && status >> kib) current = kib / 1024.0;
    if (key == "VmHWM:" && status >> kib) peak = kib / 1024.0;
  }
}

// Of the resident memory, the part mapped from files (the program's and the
// libraries' code and data; before the runner's trim, the software driver's
// compiler is most of it) and the anonymous rest (the heap, the driver's
// copies and its compiled shaders), in MiB.
void ReadFileBackedAndAnonymous(double& fileBacked, double& anonymous) {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string key;
  double rss = 0.0;
  double anonymousKiB = 0.0;
  while (rollup >> key) {
    double kib = 0.0;
    if (key == "Rss:" && rollup >> kib) rss = kib;
    if (key == "Anonymous:" && rollup >> kib) anonymousKiB = kib;
  }
  fileBacked = (rss - anonymousKiB) / 1024.0;
  anonymous = anonymousKiB / 1024.0;
}

// The match scene on stage 1 drawn frame by frame for 20 simulated seconds,
// each frame ended as the desktop runner ends it: presented to the window
// and swapped, or, offscreen, waited for, and then the runner's trim of idle
// code pages after the warm-up.
void RunMatchView(benchmark::State& state, bool windowed) {
  constexpr int kFrames = static_cast<int>(20.0f / kFrame);
  double fps = 0.0;
  double resident = 0.0;
  double peak = 0.0;
  double fileBacked = 0.0;
  double anonymous = 0.0;
  for (auto _ : state) {
    bench::OffscreenContext view;
    if (!view.Open(true)) {
      state.SkipWithError(("no OpenGL context: " + view.error).c_str());
      return;
    }
    backend::desktop::GlRenderer* renderer = view.renderer.get();
    engine::Random::InitState(1);
    MatchScene::Register();
    MatchScene::Configure(1, false);
    engine::SceneManager::LoadScene(MatchScene::kName);
    backend::desktop::ResidentTrim trim;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      renderer->BeginFrame(kWidth, kHeight);
      engine::Runtime::Step(kFrame);
      if (windowed) {
        renderer->Present(kWidth, kHeight);
        view.window->Swap();
        renderer->EndSwappedFrame();
      } else {
        renderer->FinishOffscreenFrame();
      }
      trim.AfterFrame();
    }
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    fps = seconds > 0.0 ? kFrames / seconds : 0.0;
    ReadResident(resident, peak);
    ReadFileBackedAndAnonymous(fileBacked, anonymous);
    view.Close();
  }
  state.counters["fps"] = fps;
  state.counters["resident_mib"] = resident;
  state.counters["peak_resident_mib"] = peak;
  state.counters["file_backed_mib"] = fileBacked;
  state.counters["anonymous_mib"] = anonymous;
}
void BM_MatchViewOffscreen20s(benchmark::State& state) { RunMatchView(state, false); }
BENCHMARK(BM_MatchViewOffscreen20s)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MatchViewWindow20s(benchmark::State& state) { RunMatchView(state, true); }
BENCHMARK(BM_MatchViewWindow20s)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
#endif

BENCHMARK_MAIN();
