#if defined(SEAFEAST_HAVE_DESKTOP)

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "backend/desktop/DesktopStageSeaView.h"
#include "backend/desktop/DesktopTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/MainCamera.h"
#include "game/camera/SubmergedEffect.h"
#include "game/camera/Water.h"

namespace {

using desktoptest::Rgb;
using engine::Color;
using engine::Quaternion;
using engine::Vector3;

constexpr int kLeftLayer = 8;
constexpr int kRightLayer = 9;
// Far enough apart that neither camera sees the other surface.
constexpr float kApart = 100.0f;

struct WaveCase {
  const char* name;
  // Raised by the sea's program, and the shader with the same lighting whose
  // surface is moved on the CPU.
  const char* seaShader;
  const char* cpuShader;
  bool turnedOver;  // the underside: turned over and seen from below
  float height, length;
  Vector3 origin;
  float seconds;
};

void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.name; }

// The same waving surface twice, side by side in the picture: on the left
// drawn by a water shader (the back end raises the corners and lights each
// face by its raised plane), on the right by the plain shader of the same
// lighting, its vertices and face normals moved by the component as the
// heights' own tests check them. Each half has its own camera placed alike,
// so the two halves must be the same picture.
class DesktopSeaWavesTest : public desktoptest::DesktopGlTest, public ::testing::WithParamInterface<WaveCase> {
 protected:
  static constexpr int kHalf = 96;

  void SetUp() override {
    DesktopGlTest::SetUp();
    if (IsSkipped()) return;
    engine::EffectShaders::Register();
    Water::RegisterShaders();
    display = std::make_shared<backend::desktop::DesktopDisplay>(2 * kHalf, kHalf);
    engine::Platform::SetDisplay(display);
  }

  void MakeView(int layer, float x, float rectX, bool fromBelow) {
    engine::Camera* camera = MakeCamera("Camera", Color(0.1f, 0.1f, 0.1f));
    camera->SetRect(engine::Rect(rectX, 0.0f, 0.5f, 1.0f));
    camera->SetCullingMask(1 << layer);
    camera->SetFieldOfView(50.0f);
    engine::Transform* lens = camera->GetTransform();
    lens->SetPosition(Vector3(x, fromBelow ? -5.0f : 5.0f, -5.0f));
    lens->SetRotation(Quaternion::Euler(fromBelow ? -42.0f : 42.0f, 0.0f, 0.0f));
  }

  Water* MakeSurface(const WaveCase& c, const char* shader, int layer, float x) {
    auto material = engine::Material::Create(shader);
    material->SetColor("_Color", Color(0.55f, 0.85f, 0.95f, 1.0f));
    material->SetFloat("_Glossiness", 0.5f);
    material->SetFloat("_Metallic", 0.0f);
    material->SetRenderQueue(engine::Shader::TransparentQueue);
    engine::GameObject* object =
        MakeObject("Sea", engine::ProceduralMesh::Plane(10.0f, 10.0f, 9, 9), material, Vector3(x, 0.0f, 0.0f), layer);
    if (c.turnedOver) object->GetTransform()->SetRotation(Quaternion::Euler(180.0f, 0.0f, 0.0f));
    auto* water = object->AddComponent<Water>();
    water->edgeBlend = false;
    water->waveOrigin = c.origin;
    water->waveFrequency = 0.22f;
    water->waveHeight = c.height;
    water->waveLength = c.length;
    return water;
  }
};

TEST_P(DesktopSeaWavesTest, RaisedByTheProgramTheSeaLooksAsWhenMovedOnTheCpu) {
  const WaveCase& c = GetParam();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(Color(1.0f, 0.95f, 0.85f));
  sun->GetTransform()->SetRotation(Quaternion::Euler(c.turnedOver ? -35.0f : 35.0f, 40.0f, 0.0f));
  MakeView(kLeftLayer, 0.0f, 0.0f, c.turnedOver);
  MakeView(kRightLayer, kApart, 0.5f, c.turnedOver);
  Water* sea = MakeSurface(c, c.seaShader, kLeftLayer, 0.0f);
  Water* cpu = MakeSurface(c, c.cpuShader, kRightLayer, kApart);
  RenderFrame(0.02f);
  while (engine::Time::GameTime() + 0.01f < c.seconds)
    RenderFrame(std::min(0.3f, c.seconds - engine::Time::GameTime()));
  ASSERT_TRUE(sea->WavesOnGpu());
  ASSERT_FALSE(cpu->WavesOnGpu());
  EXPECT_EQ(renderer->FrameStats().seaDraws, 1);

  const Rgb background = desktoptest::ToRgb(Color(0.1f, 0.1f, 0.1f));
  int seaPixels = 0;
  int different = 0;
  long long totalGap = 0;
  std::set<std::tuple<int, int, int>> shades;
  for (int y = 0; y < kHalf; ++y) {
    for (int x = 0; x < kHalf; ++x) {
      const Rgb left = At(x, y);
      const Rgb right = At(x + kHalf, y);
      const int gap = std::max({std::abs(left.r - right.r), std::abs(left.g - right.g), std::abs(left.b - right.b)});
      totalGap += gap;
      if (gap > 6) ++different;
      if (!desktoptest::Near(left, background, 2)) {
        ++seaPixels;
        shades.insert({left.r, left.g, left.b});
      }
    }
  }
  const int pixelCount = kHalf * kHalf;
  ASSERT_GT(seaPixels, pixelCount / 3) << "the surface fills most of the view";
  // Only pixels on a facet's edge may fall the other way.
  EXPECT_LT(different, pixelCount / 100) << "mean gap " << static_cast<double>(totalGap) / pixelCount;
  EXPECT_LT(static_cast<double>(totalGap) / pixelCount, 0.5);
  // Faceted and lit, the faces differ from one another.
  if (std::string(c.seaShader) == Water::kSurfaceShader && c.length > 0.0f) {
    EXPECT_GT(shades.size(), 20u);
  }
}

// The sea's shaders beside the plain ones of the same lighting.
constexpr const char* kSeaLit = Water::kSurfaceShader;
constexpr const char* kSeaUnlit = Water::kUndersideShader;

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopSeaWavesTest,
    ::testing::Values(
        WaveCase{"LitFromAbove", kSeaLit, "Standard", false, 0.9f, 4.0f, {1.0f, 0.0f, 6.0f}, 1.7f},
        WaveCase{"LitLaterWithTheOriginAbove", kSeaLit, "Standard", false, 0.7f, 3.0f, {-2.0f, 1.5f, -1.0f}, 23.4f},
        WaveCase{"UnlitFromAbove", kSeaUnlit, "Unlit/Color", false, 0.9f, 4.0f, {1.0f, 0.0f, 6.0f}, 2.9f},
        WaveCase{"LitTurnedOverFromBelow", kSeaLit, "Standard", true, -0.9f, 4.0f, {0.0f, 0.0f, 30.0f}, 3.3f},
        WaveCase{"UnlitTurnedOverFromBelow", kSeaUnlit, "Unlit/Color", true, -0.9f, 4.0f, {0.0f, 0.0f, 30.0f}, 5.1f},
        WaveCase{"FlatWithoutAWaveLength", kSeaLit, "Standard", false, 0.9f, 0.0f, {1.0f, 0.0f, 6.0f}, 1.1f}),
    [](const ::testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

// The first stage's match: its sea is drawn by the waving program, every
// frame, while its mesh is never uploaded again.
class DesktopMatchSeaTest : public desktoptest::DesktopGlTest {};

TEST_F(DesktopMatchSeaTest, TheStageSeaIsRaisedByItsProgram) {
  const auto platform = backend::headless::HeadlessPlatform::Install();
  engine::Platform::SetDisplay(display);
  SubmergedEffect* effect = desktoptest::HoldCameraAboveTheStageSea([this] { RenderFrame(); });
  ASSERT_NE(effect, nullptr);
  RenderFrame();
  const auto surfaces = engine::FindObjectsOfType<Water>();
  ASSERT_FALSE(surfaces.empty());
  Water* surface = surfaces.front();
  const std::uint64_t version = surface->waterMesh->Version();
  const std::uint64_t uploads = renderer->Meshes().UploadCount();
  for (int i = 0; i < 3; ++i) {
    RenderFrame();
    EXPECT_GE(renderer->FrameStats().seaDraws, 1);
  }
  EXPECT_EQ(surface->waterMesh->Version(), version);
  // Other meshes may upload (trails, effects); the sea's never does, so a
  // whole surface's worth of uploads a frame would show here.
  EXPECT_LT(renderer->Meshes().UploadCount() - uploads, 3u);
  MatchScene::ConfigureHud(true, false);
}

}  // namespace

#endif
