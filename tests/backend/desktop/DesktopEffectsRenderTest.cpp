/*
 * Renders particles, trails, scene text and lens flares with the desktop renderer and judges them
 * by the pixels read back and by the frame statistics. Each test builds a small scene, calls
 * RenderFrame and then reads single pixels, or the whole picture through the fixture's counter.
 * The camera looks along +z, and one unit at depth 5 covers about 11 pixels, so a probe 22 pixels
 * left of the middle hits what stands at x = -2. A change to the scene shows up only after another
 * RenderFrame.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <memory>

#include "backend/desktop/DesktopTestSupport.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/EmitParams.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Font.h"

namespace {

using desktoptest::Near;
using desktoptest::Rgb;
using engine::Color;
using engine::Vector3;

class DesktopEffectsRenderTest : public desktoptest::DesktopGlTest {
 protected:
  // A pixel counts once as soon as one of its channels is strictly above the level, so coloured
  // text counts as well as white.
  int CountBrighterThan(int level) const {
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Rgb c = At(x, y);
        count += (c.r > level || c.g > level || c.b > level) ? 1 : 0;
      }
    }
    return count;
  }
};

TEST_F(DesktopEffectsRenderTest, ParticlesAreDrawnAsCameraFacingQuadsInOneInstancedDraw) {
  MakeCamera("Camera", Color::Black());
  engine::GameObject* object = engine::GameObject::Create("Sparks");
  auto* system = object->AddComponent<engine::ParticleSystem>();
  // With playing on awake off, the particles in the picture are the four that Emit places.
  system->SetPlayOnAwake(false);
  system->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  engine::EmitParams at;
  at.position = Vector3(0.0f, 0.0f, 5.0f);
  at.velocity = Vector3::Zero();
  at.startSize = 1.0f;
  at.startLifetime = 10.0f;
  at.startColor = engine::Color32(255, 255, 255, 255);
  system->Emit(at, 3);
  at.position = Vector3(-2.0f, 0.0f, 5.0f);
  system->Emit(at, 1);
  RenderFrame();
  EXPECT_EQ(renderer->FrameStats().particles, 4);
  // The soft disc is brightest in its middle and gone at its corners.
  EXPECT_GT(Centre().r, 200) << Centre();
  // A single particle sits here, while three lie over each other in the middle, hence the lower
  // bound.
  EXPECT_GT(At(width / 2 - 22, height / 2).r, 100) << At(width / 2 - 22, height / 2);
  EXPECT_TRUE(Near(At(width / 2, height / 2 + 12), Rgb{0, 0, 0}, 2)) << At(width / 2, height / 2 + 12);
  const int drawsWithParticles = renderer->FrameStats().drawCalls;
  system->Clear();
  RenderFrame();
  // Four particles cost one draw call: clearing them lowers the count by exactly one.
  EXPECT_EQ(renderer->FrameStats().drawCalls, drawsWithParticles - 1);
}

TEST_F(DesktopEffectsRenderTest, ParticlesUseTheMaterialOfARendererOnTheirObject) {
  engine::EffectShaders::Register();
  MakeCamera("Camera", Color::Black());
  engine::GameObject* object = engine::GameObject::Create("Bubbles");
  object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  auto* system = object->AddComponent<engine::ParticleSystem>();
  system->SetPlayOnAwake(false);
  auto material = Colored("Particles/Additive", Color(0.5f, 0.0f, 0.0f, 0.5f), "_TintColor");
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  engine::EmitParams at;
  at.position = Vector3::Zero();  // local space: the system's own position
  at.velocity = Vector3::Zero();
  at.startSize = 2.0f;
  at.startLifetime = 10.0f;
  system->Emit(at, 1);
  RenderFrame();
  const Rgb centre = Centre();
  EXPECT_GT(centre.r, 200) << centre;
  // A green value near zero shows that the red tint of the renderer's material reached the
  // particle.
  EXPECT_LT(centre.g, 10) << centre;
}

TEST_F(DesktopEffectsRenderTest, ATrailRibbonFollowsThePathItsObjectTook) {
  engine::EffectShaders::Register();
  MakeCamera("Camera", Color::Black());
  engine::GameObject* object = engine::GameObject::Create("Comet");
  auto* trail = object->AddComponent<engine::TrailRenderer>();
  // Long enough for the first points to outlive the nine frames below.
  trail->SetTime(10.0f);
  trail->SetStartWidth(0.5f);
  trail->SetEndWidth(0.5f);
  trail->SetSharedMaterial(Colored("Unlit/Transparent", Color(0.0f, 1.0f, 0.0f, 1.0f)));
  // Across the view from left to right, one frame per step.
  for (int i = 0; i <= 8; ++i) {
    // x runs from -2 to 2 in steps of 0.5; the frame after each move lets the trail take up the
    // new position.
    object->GetTransform()->SetPosition(Vector3(-2.0f + 0.5f * static_cast<float>(i), 0.0f, 5.0f));
    RenderFrame();
  }
  ASSERT_GT(trail->PositionCount(), 4);
  EXPECT_TRUE(Near(At(width / 2 - 15, height / 2), Rgb{0, 255, 0}, 2)) << At(width / 2 - 15, height / 2);
  EXPECT_TRUE(Near(At(width / 2 + 15, height / 2), Rgb{0, 255, 0}, 2)) << At(width / 2 + 15, height / 2);
  // 12 pixels are about 1.1 units at this depth, well outside a ribbon that reaches 0.25 to either
  // side of the path.
  EXPECT_TRUE(Near(At(width / 2, height / 2 + 12), Rgb{0, 0, 0}, 0)) << At(width / 2, height / 2 + 12);
}

TEST_F(DesktopEffectsRenderTest, TextMeshesDrawTheirTextInTheScene) {
  MakeCamera("Camera", Color::Black());
  engine::GameObject* object = engine::GameObject::Create("Gold");
  object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  auto* text = object->AddComponent<engine::TextMesh>();
  // The glyphs come from the default font, so without one there is nothing to measure.
  if (!engine::Font::GetDefault()) GTEST_SKIP() << "no default font on this machine";
  text->SetText("888");
  text->SetFontSize(20);
  text->SetAnchor(engine::TextAnchor::MiddleCenter);
  text->SetColor(Color(1.0f, 0.8f, 0.0f));
  object->AddComponent<engine::MeshRenderer>();
  RenderFrame();
  EXPECT_GT(CountBrighterThan(150), 30);
  text->SetText("");
  RenderFrame();
  // The background is black, so empty text must leave no lit pixel behind.
  EXPECT_EQ(CountBrighterThan(10), 0);
}

TEST_F(DesktopEffectsRenderTest, AFlareGlowsWhereItsObjectIsSeenAndAddsToThePicture) {
  MakeCamera("Camera", Color(0.2f, 0.2f, 0.2f));
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 50.0f));
  auto* flare = sun->AddComponent<engine::LensFlare>();
  flare->SetBrightness(1.0f);
  RenderFrame();
  EXPECT_GT(Centre().r, 200) << Centre();
  EXPECT_TRUE(Near(At(1, 1), Rgb{51, 51, 51}, 2)) << At(1, 1);
  // Behind the camera it is not drawn at all.
  sun->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -50.0f));
  RenderFrame();
  // A point straight behind the camera lies on the same axis as the middle of the picture, so a
  // flare drawn without regard to the side would show here.
  EXPECT_TRUE(Near(Centre(), Rgb{51, 51, 51}, 1)) << Centre();
}

}  // namespace

#endif
