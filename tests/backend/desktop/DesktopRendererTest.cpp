/*
 * Draws small scenes with the desktop renderer and compares pixels read back from the frame with
 * colours worked out by hand. The tests go from cameras, fog, lights and materials through the
 * caches of uploaded meshes and textures to full-screen image effects. Cases that differ only in
 * their values are parameter tables. A colour channel of 0 to 1 is expected as that value times
 * 255, mostly within a small tolerance for rounding and blending. Image effects are handed to the
 * camera by address, so each test takes its effects off again before they go out of scope.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "backend/desktop/DesktopTestSupport.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DepthTextureMode.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Texture2D.h"

namespace {

using desktoptest::Near;
using desktoptest::Rgb;
using engine::Color;
using engine::Vector3;

class DesktopRendererTest : public desktoptest::DesktopGlTest {};

TEST_F(DesktopRendererTest, ACameraClearsToItsBackgroundAndDrawsWhatItSees) {
  MakeCamera("Camera", Color(0.2f, 0.4f, 0.6f));
  MakeObject("Square", Quad(2.0f), Colored("Unlit/Color", Color(1.0f, 0.0f, 0.0f)), Vector3(0.0f, 0.0f, 5.0f));
  RenderFrame();
  // The corner lies outside the square and shows the clear colour: 0.2, 0.4 and 0.6 times 255 are
  // 51, 102 and 153.
  EXPECT_TRUE(Near(At(0, 0), Rgb{51, 102, 153}, 1)) << At(0, 0);
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 1)) << Centre();
  EXPECT_EQ(renderer->FrameStats().cameras, 1);
}

TEST_F(DesktopRendererTest, WithoutACameraTheFrameIsBlack) {
  MakeObject("Square", Quad(2.0f), Colored("Unlit/Color", Color::White()), Vector3(0.0f, 0.0f, 5.0f));
  RenderFrame();
  // The white square stands where the cameras of the other tests would see it, so pure black shows
  // that nothing drew it.
  EXPECT_TRUE(Near(Centre(), Rgb{0, 0, 0}, 0)) << Centre();
}

TEST_F(DesktopRendererTest, ObjectsOffTheCullingMaskOrBehindTheCameraAreNotDrawn) {
  engine::Camera* camera = MakeCamera("Camera", Color::Black());
  // Bit n of the mask stands for layer n, so this camera sees layer 0 and not the square on layer
  // 3.
  camera->SetCullingMask(1 << 0);
  MakeObject("Hidden layer", Quad(2.0f), Colored("Unlit/Color", Color::White()), Vector3(0.0f, 0.0f, 5.0f), 3);
  MakeObject("Behind", Quad(2.0f), Colored("Unlit/Color", Color::White()), Vector3(0.0f, 0.0f, -5.0f));
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{0, 0, 0}, 0)) << Centre();
  camera->SetCullingMask(engine::Camera::EverythingMask);
  RenderFrame();
  // With every layer let through a square appears in the same place, so it was the mask that hid
  // it before.
  EXPECT_TRUE(Near(Centre(), Rgb{255, 255, 255}, 1)) << Centre();
}

// Two cameras: the first clears to red and sees layer 0, the second sees
// layer 8 (a green square) and clears as the case says. Whatever their
// creation order, they draw in increasing depth.
struct ClearCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // The camera with the lower depth draws first and the other one draws over it.
  float firstDepth;
  float secondDepth;
  engine::CameraClearFlags secondClear;
  // Read at (1, 1), which the green square does not cover, so it shows whose clear is left in the
  // end.
  Rgb corner;
  Rgb centre;
};

class DesktopCameraStackTest : public desktoptest::DesktopGlTest,
                               public ::testing::WithParamInterface<ClearCase> {};

TEST_P(DesktopCameraStackTest, CamerasDrawInDepthOrderWithTheirClearFlags) {
  const ClearCase& c = GetParam();
  // The second camera is made before the first, so wherever it has the higher depth, creation
  // order and drawing order disagree.
  engine::Camera* second = MakeCamera("Second", Color(0.0f, 0.0f, 1.0f), c.secondDepth);
  second->SetClearFlags(c.secondClear);
  second->SetCullingMask(1 << 8);
  engine::Camera* first = MakeCamera("First", Color(1.0f, 0.0f, 0.0f), c.firstDepth);
  first->SetCullingMask(1 << 0);
  MakeObject("Green", Quad(2.0f), Colored("Unlit/Color", Color(0.0f, 1.0f, 0.0f)), Vector3(0.0f, 0.0f, 5.0f), 8);
  RenderFrame();
  EXPECT_TRUE(Near(At(1, 1), c.corner, 1)) << At(1, 1);
  EXPECT_TRUE(Near(Centre(), c.centre, 1)) << Centre();
}

// Depth and Nothing keep the first camera's red in the corner, while a solid colour or an absent
// sky puts the second's blue there. In the last case the first camera has depth 2 and draws after
// the second at 1, so its own clear to red wipes out the green square.
INSTANTIATE_TEST_SUITE_P(
    Clears, DesktopCameraStackTest,
    ::testing::Values(
        ClearCase{"DepthOnlyOverTheFirst", 0.0f, 1.0f, engine::CameraClearFlags::Depth, {255, 0, 0}, {0, 255, 0}},
        ClearCase{"NothingOverTheFirst", 0.0f, 1.0f, engine::CameraClearFlags::Nothing, {255, 0, 0}, {0, 255, 0}},
        ClearCase{"SolidColourHidesTheFirst", 0.0f, 1.0f, engine::CameraClearFlags::SolidColor, {0, 0, 255},
                  {0, 255, 0}},
        ClearCase{"SkyboxWithoutSkyClearsToTheBackground", 0.0f, 1.0f, engine::CameraClearFlags::Skybox,
                  {0, 0, 255}, {0, 255, 0}},
        ClearCase{"TheDeeperFirstCameraPaintsOver", 2.0f, 1.0f, engine::CameraClearFlags::Depth, {255, 0, 0},
                  {255, 0, 0}}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return info.param.name; });

TEST_F(DesktopRendererTest, ACameraDrawsOnlyIntoItsRect) {
  engine::Camera* camera = MakeCamera("Left", Color(0.0f, 0.0f, 1.0f));
  camera->SetRect(engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
  RenderFrame();
  // The rect is the left half: x = 5 lies in it and x = 60 outside, where no camera clears and the
  // frame stays black.
  EXPECT_TRUE(Near(At(5, 32), Rgb{0, 0, 255}, 0)) << At(5, 32);
  EXPECT_TRUE(Near(At(60, 32), Rgb{0, 0, 0}, 0)) << At(60, 32);
}

// A white unlit square 10 units ahead, fogged towards black.
struct FogCase {
  const char* name;
  bool on;
  engine::FogMode mode;
  // Matters to the two exponential modes, while start and end matter to the linear one.
  float density;
  float start;
  float end;
  // Share of the white that is left at distance 10; as the fog is black, the red channel is this
  // share of 255.
  float expected;
};

class DesktopFogTest : public desktoptest::DesktopGlTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(DesktopFogTest, ForwardShadersFogByModeDensityAndRange) {
  const FogCase& c = GetParam();
  MakeCamera("Camera", Color::Black());
  engine::RenderSettings::SetFog(c.on);
  engine::RenderSettings::SetFogColor(Color::Black());
  engine::RenderSettings::SetFogMode(c.mode);
  engine::RenderSettings::SetFogDensity(c.density);
  engine::RenderSettings::SetFogStartDistance(c.start);
  engine::RenderSettings::SetFogEndDistance(c.end);
  MakeObject("Unlit", Quad(4.0f), Colored("Unlit/Color", Color::White()), Vector3(0.0f, 0.0f, 10.0f));
  RenderFrame();
  // A share of 0.5 gives 127.5, which is rounded to 128.
  const int expected = static_cast<int>(std::lround(c.expected * 255.0f));
  EXPECT_NEAR(Centre().r, expected, 2) << c.name;
}

// Linear fog leaves (end - distance) / (end - start), clamped to 0 and 1: (20 - 10) / 20 = 0.5,
// while a start of 12 gives 1 and an end of 8 gives 0. Exponential fog leaves e^-(0.1 * 10) =
// 0.368, and the squared form e^-(0.05 * 10)^2 = e^-0.25 = 0.779. The case with fog off has a
// range that would give 0.5, so full white proves that the switch counts.
INSTANTIATE_TEST_SUITE_P(
    Modes, DesktopFogTest,
    ::testing::Values(FogCase{"Off", false, engine::FogMode::Linear, 0.1f, 0.0f, 20.0f, 1.0f},
                      FogCase{"LinearHalfway", true, engine::FogMode::Linear, 0.0f, 0.0f, 20.0f, 0.5f},
                      FogCase{"LinearBeforeTheStart", true, engine::FogMode::Linear, 0.0f, 12.0f, 30.0f, 1.0f},
                      FogCase{"LinearPastTheEnd", true, engine::FogMode::Linear, 0.0f, 0.0f, 8.0f, 0.0f},
                      FogCase{"Exponential", true, engine::FogMode::Exponential, 0.1f, 0.0f, 0.0f,
                              0.36787944f},
                      FogCase{"ExponentialSquared", true, engine::FogMode::ExponentialSquared, 0.05f, 0.0f, 0.0f,
                              0.77880078f}),
    [](const ::testing::TestParamInfo<FogCase>& info) { return info.param.name; });

// A red "Standard" sphere lit head-on by a white directional light: the
// highlight in the middle is white on a plastic (metallic 0) and red on a
// metal; a rougher surface spreads it thinner.
struct LitCase {
  const char* name;
  float metallic;
  float glossiness;
  // The ball has no green of its own, so green in the middle measures the white part of the
  // highlight; both bounds are inclusive.
  int minGreen;
  int maxGreen;
};

class DesktopLitTest : public desktoptest::DesktopGlTest, public ::testing::WithParamInterface<LitCase> {};

TEST_P(DesktopLitTest, TheStandardShaderUsesMetallicAndGlossiness) {
  const LitCase& c = GetParam();
  MakeCamera("Camera", Color::Black());
  // Without ambient light the sun is the only source, so the bounds depend on the surface alone.
  engine::RenderSettings::SetAmbientLight(Color::Black());
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  // Shining along +z, away from the camera, onto the sphere's front.
  sun->GetTransform()->SetRotation(engine::Quaternion::Identity());
  auto material = Colored("Standard", Color(1.0f, 0.0f, 0.0f));
  material->SetFloat("_Metallic", c.metallic);
  material->SetFloat("_Glossiness", c.glossiness);
  // The ball is centred on the view axis: in the middle of the picture its surface faces both the
  // camera and the light, which puts the highlight there.
  MakeObject("Ball", engine::ProceduralMesh::Sphere(1.0f, 48, 32), material, Vector3(0.0f, 0.0f, 4.0f));
  RenderFrame();
  const Rgb centre = Centre();
  EXPECT_GE(centre.r, 200) << centre;
  EXPECT_GE(centre.g, c.minGreen) << centre;
  EXPECT_LE(centre.g, c.maxGreen) << centre;
  // Light falls off towards the rim, which faces away from the light.
  const Rgb rim = At(width / 2 + 11, height / 2);
  EXPECT_LT(rim.r, centre.r) << rim;
}

// The two glossy cases differ in metallic alone and the two plastic ones in glossiness alone, so
// each material value is tested by itself.
INSTANTIATE_TEST_SUITE_P(Surfaces, DesktopLitTest,
                         ::testing::Values(LitCase{"GlossyPlastic", 0.0f, 1.0f, 200, 255},
                                           LitCase{"GlossyMetal", 1.0f, 1.0f, 0, 5},
                                           LitCase{"RoughPlastic", 0.0f, 0.0f, 5, 60}),
                         [](const ::testing::TestParamInfo<LitCase>& info) { return info.param.name; });

TEST_F(DesktopRendererTest, LightsReachOnlyTheLayersOnTheirMask) {
  MakeCamera("Camera", Color::Black());
  engine::RenderSettings::SetAmbientLight(Color::Black());
  auto* light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  // Only bit 9 is set and the ball is on layer 0, so with no ambient light either it must stay
  // black.
  light->SetCullingMask(1 << 9);
  MakeObject("Unlit by it", engine::ProceduralMesh::Sphere(1.0f), Colored("Standard", Color::White()),
             Vector3(0.0f, 0.0f, 4.0f), 0);
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{0, 0, 0}, 1)) << Centre();
  // ~0 sets every bit, so the light now reaches layer 0 as well.
  light->SetCullingMask(~0);
  RenderFrame();
  EXPECT_GT(Centre().r, 150) << Centre();
}

TEST_F(DesktopRendererTest, APerObjectMaterialChangesThatObjectAlone) {
  MakeCamera("Camera", Color::Black());
  auto shared = Colored("Unlit/Color", Color(1.0f, 0.0f, 0.0f));
  engine::GameObject* left = MakeObject("Left", Quad(1.0f), shared, Vector3(-1.0f, 0.0f, 4.0f));
  MakeObject("Right", Quad(1.0f), shared, Vector3(1.0f, 0.0f, 4.0f));
  // GetMaterial gives this renderer a material of its own; setting the colour on shared instead
  // would turn both squares blue.
  left->GetComponent<engine::MeshRenderer>()->GetMaterial()->SetColor(Color(0.0f, 0.0f, 1.0f));
  RenderFrame();
  // At depth 4 the centres of the squares lie about 14 pixels to either side of the middle, so 9
  // pixels is still inside each.
  EXPECT_TRUE(Near(At(width / 2 - 9, height / 2), Rgb{0, 0, 255}, 1)) << At(width / 2 - 9, height / 2);
  EXPECT_TRUE(Near(At(width / 2 + 9, height / 2), Rgb{255, 0, 0}, 1)) << At(width / 2 + 9, height / 2);
}

TEST_F(DesktopRendererTest, VertexColoursAndTexturesMultiplyIntoTheColour) {
  MakeCamera("Camera", Color::Black());
  auto mesh = Quad(2.0f);
  // One colour for each of the four corners; as they are equal, the tint is even over the whole
  // square.
  mesh->SetColors32(std::vector<engine::Color32>(4, engine::Color32(0, 255, 255, 255)));
  auto texture = std::make_shared<engine::Texture2D>("half", 1, 1);
  const std::uint8_t grey[4] = {128, 128, 128, 255};
  // The four bytes are the red, green, blue and alpha of the single pixel. They are written before
  // the first upload, so no MarkChanged is needed.
  std::copy(grey, grey + 4, texture->Pixels().begin());
  auto material = engine::Material::Create("Unlit/Texture");
  material->SetMainTexture(texture);
  MakeObject("Tinted", mesh, material, Vector3(0.0f, 0.0f, 5.0f));
  RenderFrame();
  // Vertex colour times texture, channel by channel: 0 * 128 = 0 in red and 1 * 128 = 128 in green
  // and blue.
  EXPECT_TRUE(Near(Centre(), Rgb{0, 128, 128}, 2)) << Centre();
}

TEST_F(DesktopRendererTest, TransparentMaterialsBlendBackToFrontAndAdditiveOnesAdd) {
  // Called before the materials below ask for their shaders by name.
  engine::EffectShaders::Register();
  MakeCamera("Camera", Color::Black());
  // Drawn after the opaque pass whatever the order of creation.
  MakeObject("Glass", Quad(2.0f), Colored("Unlit/Transparent", Color(1.0f, 1.0f, 1.0f, 0.5f)),
             Vector3(0.0f, 0.0f, 4.0f));
  // Seen through the glass: half white over (0, 0, 255) gives (128, 128, 255).
  MakeObject("Wall", Quad(8.0f), Colored("Unlit/Color", Color(0.0f, 0.0f, 1.0f)), Vector3(0.0f, 0.0f, 6.0f));
  auto glow = Colored("Particles/Additive", Color(0.25f, 0.0f, 0.0f, 0.5f), "_TintColor");
  MakeObject("Glow A", Quad(1.0f), glow, Vector3(2.0f, 0.0f, 5.0f));
  // Both glows stand at x = 2, at depths 5 and 5.5, so their centres fall about 22 and 20 pixels
  // right of the middle and the probe at 21 meets both.
  MakeObject("Glow B", Quad(1.0f), glow, Vector3(2.0f, 0.0f, 5.5f));
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{128, 128, 255}, 2)) << Centre();
  // Two additive layers of (0.5 red × 1 alpha) add up over blue: full red.
  const Rgb glowed = At(width / 2 + 21, height / 2);
  EXPECT_GT(glowed.r, 240) << glowed;
  EXPECT_GT(glowed.b, 240) << glowed;
}

TEST_F(DesktopRendererTest, MeshesAndTexturesUploadAgainOnlyWhenTheyChange) {
  MakeCamera("Camera", Color::Black());
  auto mesh = Quad(2.0f);
  auto texture = std::make_shared<engine::Texture2D>("swatch", 1, 1);
  const std::uint8_t red[4] = {255, 0, 0, 255};
  std::copy(red, red + 4, texture->Pixels().begin());
  auto material = engine::Material::Create("Unlit/Texture");
  material->SetMainTexture(texture);
  MakeObject("Square", mesh, material, Vector3(0.0f, 0.0f, 5.0f));
  RenderFrame();
  // The second frame must reuse what the first one uploaded, which keeps the mesh count at 1.
  RenderFrame();
  const auto meshUploads = renderer->Meshes().UploadCount();
  const auto textureUploads = renderer->Textures().UploadCount();
  EXPECT_EQ(meshUploads, 1u);

  // Pixels written without MarkChanged are not seen; after it they are.
  const std::uint8_t green[4] = {0, 255, 0, 255};
  std::copy(green, green + 4, texture->Pixels().begin());
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 0)) << Centre();
  EXPECT_EQ(renderer->Textures().UploadCount(), textureUploads);
  texture->MarkChanged();
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{0, 255, 0}, 0)) << Centre();
  EXPECT_EQ(renderer->Textures().UploadCount(), textureUploads + 1);

  // Setting vertices counts as a change by itself, with no MarkChanged as for pixels written in
  // place.
  mesh->SetVertices({{-3, -3, 0}, {-3, 3, 0}, {3, 3, 0}, {3, -3, 0}});
  RenderFrame();
  EXPECT_EQ(renderer->Meshes().UploadCount(), meshUploads + 1);
}

TEST_F(DesktopRendererTest, SweepsKeepCopiesOfDroppedPixelsAndFreeCopiesOfGoneTextures) {
  backend::desktop::GpuTextureCache& cache = renderer->Textures();
  auto painted = std::make_shared<engine::Texture2D>("painted", 2, 2);
  painted->SetRepaint([](std::span<std::uint8_t> pixels) { std::fill(pixels.begin(), pixels.end(), 255); });
  auto plain = std::make_shared<engine::Texture2D>("plain", 2, 2);
  auto gone = std::make_shared<engine::Texture2D>("gone", 2, 2);
  // The list holds copies of the pointers only while the loop runs, so the reset of gone below
  // drops its last owner.
  for (const auto& texture : {painted, plain, gone}) cache.Get(*texture);
  EXPECT_FALSE(painted->HoldsPixels()) << "uploaded, and it can paint them again";
  EXPECT_TRUE(plain->HoldsPixels()) << "its pixels are the only copy";
  ASSERT_EQ(cache.ResidentCount(), 3);

  gone.reset();
  cache.NextFrame();
  // The argument is the number of frames a copy may go unused. Only one has passed, far below 10,
  // so it is the end of the texture that frees this copy.
  cache.Sweep(10);
  EXPECT_EQ(cache.ResidentCount(), 2) << "the copy of a texture that is gone goes at once";

  // Eleven more frames pass the limit of 10. The plain texture still holds its pixels and can be
  // uploaded again, while the painted one would first have to be painted anew.
  for (int frame = 0; frame < 11; ++frame) cache.NextFrame();
  cache.Sweep(10);
  EXPECT_EQ(cache.ResidentCount(), 1) << "an idle plain copy is freed, the painted one stays";
  const auto uploads = cache.UploadCount();
  cache.Get(*painted);
  EXPECT_EQ(cache.UploadCount(), uploads) << "kept: no painting and no upload when it is drawn again";

  painted.reset();
  // The painted copy was used a moment ago and no frame has passed since, so it goes because its
  // texture is gone, not because it is idle.
  cache.Sweep(10);
  EXPECT_EQ(cache.ResidentCount(), 0);
}

TEST_F(DesktopRendererTest, SkinnedMeshesDrawTheirMesh) {
  MakeCamera("Camera", Color::Black());
  engine::GameObject* creature = engine::GameObject::Create("Creature");
  creature->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  auto* skinned = creature->AddComponent<engine::SkinnedMeshRenderer>();
  // The test sets no bones, so the mesh is drawn in the shape it has.
  skinned->SetSharedMesh(Quad(2.0f));
  skinned->SetSharedMaterial(Colored("Unlit/Color", Color(1.0f, 1.0f, 0.0f)));
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{255, 255, 0}, 1)) << Centre();
}

// ---- Image effects -----------------------------------------------------

// A full-screen pass through a material, as game effects write them.
class BlitEffect : public engine::ImageEffect {
 public:
  explicit BlitEffect(std::shared_ptr<engine::Material> material) : material_(std::move(material)) {}
  // The source holds the camera's picture so far and the destination receives the result; the
  // counter lets a test see how often the renderer asked.
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override {
    ++calls;
    engine::Graphics::Blit(source, destination, material_.get(), pass);
  }
  int calls = 0;
  // May be changed between frames to pick another pass of the same material.
  int pass = 0;

 private:
  // Shared, so that the material lives at least as long as the effect, while Blit gets a bare
  // pointer.
  std::shared_ptr<engine::Material> material_;
};

// Registers a shader description with one float, _Strength, which is 1 unless a material sets it.
// The GLSL program is registered separately through RegisterFullScreenShader, and the equal name
// ties the two together.
std::shared_ptr<engine::Material> FullScreenMaterial(const char* name) {
  engine::Shader::Register(std::make_shared<engine::Shader>(
      name, std::vector<engine::ShaderProperty>{{"_Strength", engine::ShaderPropertyType::Float,
                                                 engine::Vector4(1.0f, 0.0f)}}));
  return engine::Material::Create(name);
}

class DesktopImageEffectTest : public desktoptest::DesktopGlTest {
 protected:
  void SetUp() override {
    DesktopGlTest::SetUp();
    // A skip in the base SetUp leaves only that function, so this one has to stop by itself before
    // it builds a scene.
    if (IsSkipped()) return;
    // mix returns the source at _Strength 0 and its inverse at 1: red (1, 0, 0) becomes (0, 1, 1).
    engine::Graphics::RegisterFullScreenShader("Test/Invert", R"(
      uniform float _Strength;
      void main() {
        vec4 c = texture(_MainTex, uv);
        fragColor = vec4(mix(c.rgb, 1.0 - c.rgb, _Strength), 1.0);
      })");
    // Pass 0: depth as grey over 20 units; pass 1: the source's red.
    engine::Graphics::RegisterFullScreenShader("Test/Depth", R"(
      void main() {
      #if PASS == 0
        float d = LinearEyeDepth(texture(_CameraDepthTexture, uv).r);
        fragColor = vec4(vec3(clamp(d / 20.0, 0.0, 1.0)), 1.0);
      #else
        fragColor = vec4(texture(_MainTex, uv).r, 0.0, 0.0, 1.0);
      #endif
      })");
    camera = MakeCamera("Camera", Color(0.0f, 0.0f, 1.0f));
    // Puts the empty background far beyond the 20 units of the depth pass, which clamps it to
    // white.
    camera->SetFarClipPlane(100.0f);
    MakeObject("Square", Quad(2.0f), Colored("Unlit/Color", Color(1.0f, 0.0f, 0.0f)), Vector3(0.0f, 0.0f, 10.0f));
  }

  engine::Camera* camera = nullptr;
};

TEST_F(DesktopImageEffectTest, AnEffectRedrawsTheCameraImageThroughItsMaterial) {
  BlitEffect invert(FullScreenMaterial("Test/Invert"));
  camera->AddImageEffect(&invert);
  RenderFrame();
  EXPECT_EQ(invert.calls, 1);
  EXPECT_TRUE(Near(Centre(), Rgb{0, 255, 255}, 1)) << Centre();
  // The blue background is inverted to yellow too, so the effect covers the whole picture and not
  // just the square.
  EXPECT_TRUE(Near(At(1, 1), Rgb{255, 255, 0}, 1)) << At(1, 1);
  EXPECT_EQ(renderer->FrameStats().blits, 1);
  camera->RemoveImageEffect(&invert);
}

TEST_F(DesktopImageEffectTest, MaterialValuesReachTheShader) {
  auto material = FullScreenMaterial("Test/Invert");
  // Without this line the default of 1 would apply and the centre would be cyan.
  material->SetFloat("_Strength", 0.0f);
  BlitEffect copy(material);
  camera->AddImageEffect(&copy);
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 1)) << Centre();
  camera->RemoveImageEffect(&copy);
}

TEST_F(DesktopImageEffectTest, EffectsChainEachReadingThePreviousOne) {
  BlitEffect first(FullScreenMaterial("Test/Invert"));
  BlitEffect second(FullScreenMaterial("Test/Invert"));
  camera->AddImageEffect(&first);
  camera->AddImageEffect(&second);
  RenderFrame();
  EXPECT_EQ(first.calls + second.calls, 2);
  // Two inversions cancel out; if the second effect read the camera's picture instead of the first
  // one's result, the centre would be cyan.
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 1)) << Centre();
  EXPECT_TRUE(Near(At(1, 1), Rgb{0, 0, 255}, 1)) << At(1, 1);
  camera->RemoveImageEffect(&first);
  camera->RemoveImageEffect(&second);
}

TEST_F(DesktopImageEffectTest, APassCanReadTheCameraDepthAndPassesAreChosenByNumber) {
  // Asks for the camera's depth as a texture, which pass 0 samples as _CameraDepthTexture.
  camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
  BlitEffect depth(FullScreenMaterial("Test/Depth"));
  camera->AddImageEffect(&depth);
  RenderFrame();
  // The square at 10 of 20 units is mid grey; nothing drawn is the far plane, past 20.
  EXPECT_NEAR(Centre().g, 128, 3) << Centre();
  EXPECT_TRUE(Near(At(1, 1), Rgb{255, 255, 255}, 1)) << At(1, 1);
  // The number selects the PASS branch of the program: the red square keeps its 255, while the
  // blue background has no red and turns black.
  depth.pass = 1;
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 1)) << Centre();
  EXPECT_TRUE(Near(At(1, 1), Rgb{0, 0, 0}, 1)) << At(1, 1);
  camera->RemoveImageEffect(&depth);
}

// An effect with a pass of its own through a render texture it made.
class TwoPassEffect : public engine::ImageEffect {
 public:
  explicit TwoPassEffect(std::shared_ptr<engine::Material> material) : material_(std::move(material)) {}
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override {
    // Inverts into the scratch texture, then copies that on without a material: two blits, but a
    // single inversion.
    engine::Graphics::Blit(source, &scratch_, material_.get());
    engine::Graphics::Blit(&scratch_, destination);
  }

 private:
  std::shared_ptr<engine::Material> material_;
  // A member, so it outlives a single call and is reused in each frame.
  engine::RenderTexture scratch_{64, 64};
};

TEST_F(DesktopImageEffectTest, AnEffectMayBlitThroughARenderTextureOfItsOwn) {
  TwoPassEffect effect(FullScreenMaterial("Test/Invert"));
  camera->AddImageEffect(&effect);
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{0, 255, 255}, 1)) << Centre();
  EXPECT_TRUE(Near(At(1, 1), Rgb{255, 255, 0}, 1)) << At(1, 1);
  EXPECT_EQ(renderer->FrameStats().blits, 2);
  camera->RemoveImageEffect(&effect);
}

TEST_F(DesktopImageEffectTest, AShaderWithoutAProgramIsLoggedAndCopied) {
  // The shader is known by name but has no program from RegisterFullScreenShader, so Blit finds
  // nothing to run for it.
  engine::Shader::Register(std::make_shared<engine::Shader>("Test/Unknown", std::vector<engine::ShaderProperty>{}));
  BlitEffect unknown(engine::Material::Create("Test/Unknown"));
  camera->AddImageEffect(&unknown);
  // Starts before the first frame so as to catch its message; one message from two frames shows
  // that it is not repeated for each blit.
  engine::LogCapture log;
  RenderFrame();
  RenderFrame();
  EXPECT_EQ(log.Count("No full-screen program for shader 'Test/Unknown'; the image is copied as it is"), 1);
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 1)) << Centre();
  camera->RemoveImageEffect(&unknown);
}

TEST_F(DesktopImageEffectTest, ADepthTextureAloneLeavesThePictureAsItIs) {
  // No effect is there to pass the picture on, so this checks that asking for depth alone still
  // brings it to the screen unchanged.
  camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
  RenderFrame();
  EXPECT_TRUE(Near(Centre(), Rgb{255, 0, 0}, 1)) << Centre();
  EXPECT_TRUE(Near(At(1, 1), Rgb{0, 0, 255}, 1)) << At(1, 1);
}

}  // namespace

#endif
