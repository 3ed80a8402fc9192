/*
 * Checks WaterFog first as plain arithmetic, then as a component on a camera. The arithmetic tests
 * hand ComputeParams a view and a scene's fog and compare the packed vectors, the pass number and
 * the frustum corners with tables. The camera tests share a fixture whose blit handler notes the
 * material and pass of the latest draw. Order matters there: shader and capabilities are set
 * first, one Runtime::Step starts the component, and then OnRenderImage or FoldIntoScene is called
 * directly. The failure cases run the same start-up with something lacking and look at the log and
 * the camera's effects.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFog.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/WaterFog.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::FogMode;
using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

// Seconds of game time per Runtime::Step. The fog tests step so that the component starts up or is
// destroyed; how much time passes does not matter to them.
constexpr float kStep = 0.02f;

// Compares within 1e-5 per component, because the expected values are themselves float products.
// The checks do not stop the test, so one failure still reports the other components.
void ExpectVector(const Vector4& actual, const Vector4& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
  EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}

// --- The scene's fog as the shader reads it -------------------------------------

struct SceneFogCase {
  // Doubles as the suffix of the generated test name, so it may hold letters, digits and
  // underscores and must be unique within its table.
  const char* name;
  FogMode mode;
  float density, start, end;
  // x and y scale with the density alone. For linear fog z is -1 / (end - start) and w is end /
  // (end - start): from 10 to 30 that gives -0.05 and 1.5, so z * d + w is 1 at distance 10 and 0
  // at distance 30. The exponential modes leave both at zero.
  Vector4 expected;
  float modeNumber;
};

class WaterFogSceneFogTest : public ::testing::TestWithParam<SceneFogCase> {};

TEST_P(WaterFogSceneFogTest, GivesTheShaderItsCurveFactors) {
  const SceneFogCase& c = GetParam();
  // No GameObject is needed here: the camera and the scene's fog come in as arguments, and the
  // rest are the component's default settings.
  WaterFog fog;
  WaterFog::SceneFog scene{c.density, c.start, c.end, c.mode};
  const WaterFog::Params params = fog.ComputeParams(WaterFog::View{}, scene);
  ExpectVector(params.sceneFogParams, c.expected, c.name);
  // The y component is the radial distance flag, zero here because that setting is off by default.
  ExpectVector(params.sceneFogMode, Vector4(c.modeNumber, 0.0f, 0.0f, 0.0f), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Fog, WaterFogSceneFogTest,
    ::testing::Values(
        SceneFogCase{"LinearTenToThirty", FogMode::Linear, 0.5f, 10.0f, 30.0f,
                     Vector4(0.5f * 1.2011224f, 0.5f * 1.442695f, -0.05f, 1.5f), 1.0f},
        // Start and end equal: no division by zero, the last two are zero.
        SceneFogCase{"LinearOfNoLength", FogMode::Linear, 0.5f, 20.0f, 20.0f,
                     Vector4(0.5f * 1.2011224f, 0.5f * 1.442695f, 0.0f, 0.0f), 1.0f},
        SceneFogCase{"Exponential", FogMode::Exponential, 0.006f, 10.0f, 30.0f,
                     Vector4(0.006f * 1.2011224f, 0.006f * 1.442695f, 0.0f, 0.0f), 2.0f},
        SceneFogCase{"ExponentialSquared", FogMode::ExponentialSquared, 0.012f, 0.0f, 300.0f,
                     Vector4(0.012f * 1.2011224f, 0.012f * 1.442695f, 0.0f, 0.0f), 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Height and distance settings --------------------------------------------------

struct HeightCase {
  const char* name;
  float cameraY;
  // y is the camera's height minus the fog's, so -3 gives -4 and 6 gives 5. z is 1 when that
  // difference is zero or less, which counts a camera exactly at the fog's height as inside. x and
  // w do not depend on the camera.
  Vector4 expected;  // with height 1 and density 2
};

class WaterFogHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(WaterFogHeightTest, TellsWhetherTheCameraIsInsideTheFog) {
  const HeightCase& c = GetParam();
  // Height and density are left at their defaults, so changing either default means changing the
  // table below as well.
  WaterFog fog;
  WaterFog::View view;
  view.position = Vector3(4.0f, c.cameraY, -2.0f);
  const WaterFog::Params params = fog.ComputeParams(view, WaterFog::SceneFog{});
  ExpectVector(params.heightParams, c.expected, c.name);
  ExpectVector(params.cameraWS, Vector4(4.0f, c.cameraY, -2.0f, 0.0f), c.name);
}

INSTANTIATE_TEST_SUITE_P(Fog, WaterFogHeightTest,
                         ::testing::Values(HeightCase{"Below", -3.0f, Vector4(1.0f, -4.0f, 1.0f, 1.0f)},
                                           HeightCase{"ExactlyAt", 1.0f, Vector4(1.0f, 0.0f, 1.0f, 1.0f)},
                                           HeightCase{"Above", 6.0f, Vector4(1.0f, 5.0f, 0.0f, 1.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DistanceCase {
  const char* name;
  float startDistance;
  bool excludeFarPixels;
  bool useRadialDistance;
  // x is the start distance negated after being held at zero or above: 12 becomes -12, while -5
  // becomes 0. y is 1 when far pixels are left out and 2 when they are fogged too.
  Vector4 expected;
  // Travels in the y component of the scene fog mode vector, not with the other distance settings.
  float radial;
};

class WaterFogDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(WaterFogDistanceTest, SendsTheStartAndTheFarPixelRule) {
  const DistanceCase& c = GetParam();
  WaterFog fog;
  fog.startDistance = c.startDistance;
  fog.excludeFarPixels = c.excludeFarPixels;
  fog.useRadialDistance = c.useRadialDistance;
  const WaterFog::Params params = fog.ComputeParams(WaterFog::View{}, WaterFog::SceneFog{});
  ExpectVector(params.distanceParams, c.expected, c.name);
  EXPECT_EQ(params.sceneFogMode.y, c.radial) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Fog, WaterFogDistanceTest,
    ::testing::Values(DistanceCase{"Defaults", 0.0f, true, false, Vector4(0.0f, 1.0f, 0.0f, 0.0f), 0.0f},
                      DistanceCase{"AStartDistance", 12.0f, true, false, Vector4(-12.0f, 1.0f, 0.0f, 0.0f), 0.0f},
                      DistanceCase{"ANegativeStartIsZero", -5.0f, true, false, Vector4(0.0f, 1.0f, 0.0f, 0.0f), 0.0f},
                      DistanceCase{"FarPixelsFogged", 0.0f, false, true, Vector4(0.0f, 2.0f, 0.0f, 0.0f), 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Both fogs on give pass 0, distance alone 1 and height alone 2. Both off has no row here, because
// the component then copies the image without using a pass; a test further down covers that.
struct PassCase {
  bool distanceFog, heightFog;
  int pass;
};

class WaterFogPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(WaterFogPassTest, ChoosesThePassOfTheFogsThatAreOn) {
  WaterFog fog;
  fog.distanceFog = GetParam().distanceFog;
  fog.heightFog = GetParam().heightFog;
  EXPECT_EQ(fog.ComputeParams(WaterFog::View{}, WaterFog::SceneFog{}).pass, GetParam().pass);
}

INSTANTIATE_TEST_SUITE_P(Fog, WaterFogPassTest,
                         ::testing::Values(PassCase{true, true, 0}, PassCase{true, false, 1},
                                           PassCase{false, true, 2}));

TEST(WaterFogCornersTest, RaysReachTheFarPlaneThroughTheCornersInTheirRows) {
  WaterFog fog;
  WaterFog::View view;
  // With a 90 degree field of view the half angle is 45 degrees, whose tangent is 1, so at the far
  // plane's distance of 10 the half height is 10. The aspect of 1 makes the half width 10 as well.
  view.nearClip = 1.0f;
  view.farClip = 10.0f;
  view.fieldOfView = 90.0f;
  view.aspect = 1.0f;
  const engine::Matrix4x4 m = fog.ComputeParams(view, WaterFog::SceneFog{}).frustumCorners;
  // Rows: top-left, top-right, bottom-right, bottom-left; each ends on the far plane (z = 10).
  const Vector4 expected[4] = {{-10.0f, 10.0f, 10.0f, 0.0f}, {10.0f, 10.0f, 10.0f, 0.0f},
                               {10.0f, -10.0f, 10.0f, 0.0f}, {-10.0f, -10.0f, 10.0f, 0.0f}};
  // Compared row by row, so the right four corners in a different order would still fail.
  for (int row = 0; row < 4; ++row) ExpectVector(m.GetRow(row), expected[row], "row " + std::to_string(row));
}

// --- On a camera -------------------------------------------------------------------

struct BlitRecord {
  const engine::Material* material = nullptr;
  // Starts at a value that no test expects, so a draw that never happened cannot pass for pass 0.
  int pass = -1;
  int count = 0;
};

class WaterFogComponentTest : public scenetest::EngineTest {
 protected:
  // Registering the shader comes before any test body runs, because the tests look it up by name
  // through Shader::Find.
  void SetUp() override {
    EngineTest::SetUp();
    WaterFog::RegisterShader();
    // Stands in for the real draw and ignores both textures. Material and pass are overwritten by
    // each call, so a test must look at them before it draws again; the count keeps growing.
    engine::Graphics::SetBlitHandler(
        [this](engine::RenderTexture*, engine::RenderTexture*, const engine::Material* material, int pass) {
          blit.material = material;
          blit.pass = pass;
          ++blit.count;
        });
    GameObject* object = GameObject::Create("Sea Camera");
    camera = object->AddComponent<engine::Camera>();
  }
  // The shader is assigned after the component is added but before the first step, which is when
  // start-up reads it. A null shader is allowed and leads to the missing shader path.
  WaterFog* AddFog(std::shared_ptr<engine::Shader> shader) {
    auto* fog = camera->GetGameObject()->AddComponent<WaterFog>();
    fog->fogShader = std::move(shader);
    return fog;
  }
  engine::Camera* camera = nullptr;
  BlitRecord blit;
  engine::RenderTexture source{8, 8};
};

TEST_F(WaterFogComponentTest, JoinsItsCameraAsksForDepthAndDrawsThroughItsMaterial) {
  WaterFog* fog = AddFog(engine::Shader::Find(WaterFog::kShaderName));
  engine::Runtime::Step(kStep);
  ASSERT_NE(fog->effectMaterial, nullptr);
  EXPECT_TRUE(fog->supported);
  ASSERT_EQ(camera->ImageEffects().size(), 1u);
  EXPECT_EQ(camera->ImageEffects()[0], static_cast<engine::ImageEffect*>(fog));
  EXPECT_TRUE(engine::HasFlag(camera->GetDepthTextureMode(), engine::DepthTextureMode::Depth));

  // The scene's fog is changed after start-up on purpose: the values must be picked up when the
  // image is drawn, not when the component starts.
  engine::RenderSettings::SetFogColor(engine::Color(0.0f, 0.29f, 0.74f, 1.0f));
  engine::RenderSettings::SetFogDensity(0.006f);
  fog->OnRenderImage(&source, nullptr);
  EXPECT_EQ(blit.material, fog->effectMaterial.get());
  EXPECT_EQ(blit.pass, 0);
  // The scene's fog is read afresh for every image.
  const Vector4 params = fog->effectMaterial->GetVector("_SceneFogParams");
  EXPECT_NEAR(params.x, 0.006f * 1.2011224f, 1e-6f);
  // Takes effect on the next image with no step in between, moving from pass 0 to the distance
  // pass.
  fog->heightFog = false;
  fog->OnRenderImage(&source, nullptr);
  EXPECT_EQ(blit.pass, 1);
}

// A back end that fogs while it draws gets the pass's own values; an
// effect that must fog the background too, or has no material, keeps its pass.
TEST_F(WaterFogComponentTest, FoldsIntoTheSceneWithThePassValues) {
  WaterFog* fog = AddFog(engine::Shader::Find(WaterFog::kShaderName));
  engine::Runtime::Step(kStep);
  // Moved after the step, so the fold has to read the transform at the moment it is called. At y
  // -4 with the fog at -1 the camera is 3 below the fog's height.
  camera->GetTransform()->SetPosition(Vector3(1.0f, -4.0f, -10.0f));
  fog->height = -1.0f;
  fog->startDistance = 3.0f;
  engine::RenderSettings::SetFogColor(engine::Color(0.0f, 0.29f, 0.74f, 1.0f));
  engine::RenderSettings::SetFogDensity(0.006f);
  engine::CameraFog folded;
  ASSERT_TRUE(fog->FoldIntoScene(*camera, folded));
  // Drawing is what fills the material's vectors. The settings have not changed since the fold, so
  // the two sets of values can be compared exactly.
  fog->OnRenderImage(&source, nullptr);
  const engine::Material& material = *fog->effectMaterial;
  EXPECT_EQ(folded.cameraPosition, Vector3(1.0f, -4.0f, -10.0f));
  EXPECT_EQ(folded.heightParams, material.GetVector("_HeightParams"));
  EXPECT_EQ(folded.distanceParams, material.GetVector("_DistanceParams"));
  EXPECT_EQ(folded.curveParams, material.GetVector("_SceneFogParams"));
  EXPECT_EQ(folded.curveMode, material.GetVector("_SceneFogMode"));
  EXPECT_EQ(folded.color, engine::Color(0.0f, 0.29f, 0.74f, 1.0f));
  EXPECT_TRUE(folded.distanceFog);
  EXPECT_TRUE(folded.heightFog);

  fog->heightFog = false;
  ASSERT_TRUE(fog->FoldIntoScene(*camera, folded));
  EXPECT_FALSE(folded.heightFog);
  // With far pixels included the background needs fogging as well, so the fold is refused.
  fog->excludeFarPixels = false;
  EXPECT_FALSE(fog->FoldIntoScene(*camera, folded));
  // Restored first, so that the missing material is the sole reason for the next refusal.
  fog->excludeFarPixels = true;
  fog->effectMaterial.reset();
  EXPECT_FALSE(fog->FoldIntoScene(*camera, folded));
}

TEST_F(WaterFogComponentTest, WithBothFogsOffTheImageIsCopied) {
  WaterFog* fog = AddFog(engine::Shader::Find(WaterFog::kShaderName));
  engine::Runtime::Step(kStep);
  fog->distanceFog = false;
  fog->heightFog = false;
  fog->OnRenderImage(&source, nullptr);
  // A null material is also the record's starting value, so the count is what proves that a plain
  // copy took place.
  EXPECT_EQ(blit.count, 1);
  EXPECT_EQ(blit.material, nullptr);
}

struct FailureCase {
  const char* name;
  bool imageEffects;
  bool depthTextures;
  // Takes precedence over shaderSupported, which is not read when no shader is built.
  bool shaderMissing;
  bool shaderSupported;
  std::vector<std::string> logged;
  // A missing shader switches the component off but leaves this true and logs no "has been
  // disabled" line; the other failures clear it.
  bool supportedAfter;
};

class WaterFogFailureTest : public WaterFogComponentTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WaterFogFailureTest, SwitchesOffWithItsMessages) {
  const FailureCase& c = GetParam();
  engine::SystemInfo::Capabilities caps;
  caps.imageEffects = c.imageEffects;
  caps.depthTextures = c.depthTextures;
  // Must happen before the step, since start-up is when the component checks what the system can
  // do.
  engine::SystemInfo::SetCapabilities(caps);
  std::shared_ptr<engine::Shader> shader;
  if (!c.shaderMissing) {
    // Built by hand rather than found by name, so that its support can be switched off. Its name
    // appears in the expected message.
    shader = std::make_shared<engine::Shader>("Test/Fog", std::vector<engine::ShaderProperty>{});
    shader->SetSupported(c.shaderSupported);
  }
  WaterFog* fog = AddFog(shader);
  // Opened before the step so that it catches what start-up logs.
  engine::LogCapture log;
  engine::Runtime::Step(kStep);
  EXPECT_FALSE(fog->Enabled());
  EXPECT_EQ(fog->supported, c.supportedAfter);
  // Switched off, it leaves its camera's chain of effects.
  EXPECT_TRUE(camera->ImageEffects().empty()) << c.name;
  for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(line)) << c.name << ": " << line;
  if (c.supportedAfter) {
    EXPECT_FALSE(log.Contains("has been disabled")) << c.name;
  }
}

TEST_F(WaterFogComponentTest, WithoutAMaterialEveryImageIsCopied) {
  WaterFog* fog = AddFog(nullptr);
  engine::LogCapture log;
  engine::Runtime::Step(kStep);
  // Start-up without a shader has switched the component off; turning it back on by hand must
  // still give a copied image rather than a draw with no material.
  fog->SetEnabled(true);
  fog->OnRenderImage(&source, nullptr);
  EXPECT_EQ(blit.count, 1);
  EXPECT_EQ(blit.material, nullptr);
}

// Contains the name of the fixture's camera object, so the two must change together.
const std::string kDisabled =
    "The image effect Sea Camera has been disabled as it's not supported on the current platform.";

INSTANTIATE_TEST_SUITE_P(
    Fog, WaterFogFailureTest,
    ::testing::Values(
        FailureCase{"NoImageEffects", false, true, false, true, {kDisabled}, false},
        FailureCase{"NoDepthTextures", true, false, false, true, {kDisabled}, false},
        FailureCase{"MissingShader", true, true, true, true, {"Missing shader in Sea Camera"}, true},
        FailureCase{"UnsupportedShader",
                    true,
                    true,
                    false,
                    false,
                    {"The shader Test/Fog on effect Sea Camera is not supported on this platform!", kDisabled},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterFogComponentTest, DestroyingItLetsGoOfTheMaterialsItMadeAndLeavesTheCamera) {
  WaterFog* fog = AddFog(engine::Shader::Find(WaterFog::kShaderName));
  engine::Runtime::Step(kStep);
  // A weak pointer watches the material without keeping it alive. The check that it has not yet
  // expired gives the later one its meaning.
  std::weak_ptr<engine::Material> made = fog->effectMaterial;
  ASSERT_FALSE(made.expired());
  engine::Destroy(fog);
  // Gives the runtime a step to carry out the destruction before the results are read.
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(made.expired());
  EXPECT_TRUE(camera->ImageEffects().empty());
}

}  // namespace
