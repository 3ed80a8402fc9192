#if defined(SEAFEAST_HAVE_DESKTOP)

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "backend/desktop/DesktopStageSeaView.h"
#include "backend/desktop/DesktopTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/render/DepthTextureMode.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "game/camera/MainCamera.h"
#include "game/camera/SubmergedEffect.h"
#include "game/camera/Water.h"

namespace {

using desktoptest::Rgb;
using engine::Color;
using engine::Vector3;

// How far a pixel lies from a colour, summed over the channels.
int Gap(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct EdgeCase {
  const char* name;
  const char* shader;
  bool keyword;
  bool askDepth;
  bool orthographic;
  // Whether the pane near the wall fades toward the wall's red.
  bool softens;
  // The camera draws into the upper right of the screen, not all of it.
  bool cornerRect = false;
  // Frames drawn before the one checked: first with the soft edge, then without.
  int softFramesBefore = 0;
  int plainFramesBefore = 0;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

// A red wall and two blue see-through panes over it: the left one a little
// in front of the wall (closer than the soft edge is wide), the right one
// far in front. Only a fading pane lets more of the wall through.
class DesktopEdgeBlendTest : public desktoptest::DesktopGlTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    DesktopGlTest::SetUp();
    if (IsSkipped()) return;
    engine::EffectShaders::Register();
    Water::RegisterShaders();
  }
};

TEST_P(DesktopEdgeBlendTest, ThePaneFadesOnlyWhereItMeetsTheWall) {
  const EdgeCase& c = GetParam();
  engine::Camera* camera = MakeCamera("Camera", Color(0.0f, 0.0f, 0.0f));
  camera->SetFarClipPlane(100.0f);
  camera->SetOrthographic(c.orthographic);
  camera->SetOrthographicSize(6.0f);
  if (c.askDepth) camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
  if (c.cornerRect) camera->SetRect(engine::Rect(0.5f, 0.25f, 0.5f, 0.75f));
  const Color red(1.0f, 0.0f, 0.0f);
  MakeObject("Wall", Quad(40.0f), Colored("Unlit/Color", red), Vector3(0.0f, 0.0f, 10.0f));
  const Color blue(0.0f, 0.0f, 1.0f, 0.8f);
  // The water shaders' soft edge is 0.6 units wide: 0.3 in front of the wall halves the pane.
  const Vector3 nearAt(-2.5f, 0.0f, 9.7f);
  const Vector3 farAt(2.5f, 0.0f, 6.0f);
  MakeObject("Near", Quad(3.0f), Colored(c.shader, blue), nearAt);
  MakeObject("Far", Quad(3.0f), Colored(c.shader, blue), farAt);
  for (int i = 0; i < c.softFramesBefore; ++i) {
    engine::Shader::EnableKeyword(Water::kEdgeBlendKeyword);
    RenderFrame();
  }
  for (int i = 0; i < c.plainFramesBefore; ++i) {
    engine::Shader::DisableKeyword(Water::kEdgeBlendKeyword);
    RenderFrame();
  }
  if (c.keyword) {
    engine::Shader::EnableKeyword(Water::kEdgeBlendKeyword);
  } else {
    engine::Shader::DisableKeyword(Water::kEdgeBlendKeyword);
  }
  RenderFrame();

  const auto seen = [&](const Vector3& world) {
    const Vector3 at = camera->WorldToScreenPoint(world);
    return At(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  const Rgb nearPane = seen(nearAt);
  const Rgb farPane = seen(farAt);
  const Rgb wall = desktoptest::ToRgb(red);
  EXPECT_TRUE(desktoptest::Near(seen(Vector3(0.0f, 5.0f, 10.0f)), wall, 2)) << "the wall itself is drawn as it is";
  if (c.softens) {
    EXPECT_LT(Gap(nearPane, wall) + 60, Gap(farPane, wall)) << nearPane << " " << farPane;
    EXPECT_EQ(renderer->FrameStats().edgeBlendDraws, 2);
  } else {
    EXPECT_TRUE(desktoptest::Near(nearPane, farPane, 3)) << nearPane << " " << farPane;
    EXPECT_EQ(renderer->FrameStats().edgeBlendDraws, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEdgeBlendTest,
    ::testing::Values(EdgeCase{"UnlitWater", Water::kUndersideShader, true, true, false, true},
                      EdgeCase{"LitWater", Water::kSurfaceShader, true, true, false, true},
                      EdgeCase{"Orthographic", Water::kUndersideShader, true, true, true, true},
                      EdgeCase{"KeywordOff", Water::kUndersideShader, false, true, false, false},
                      // Without a depth texture of its own the camera has nothing to read.
                      EdgeCase{"NoDepthTexture", Water::kUndersideShader, true, false, false, false},
                      EdgeCase{"ShaderWithoutSoftEdge", "Unlit/Transparent", true, true, false, false},
                      // The camera's rect keeps its place in the depth the soft edge reads.
                      EdgeCase{"CameraInACornerOfTheScreen", Water::kUndersideShader, true, true, true, true, true},
                      // The soft-edge programs are built the first time a pane needs one.
                      EdgeCase{"FirstNeededAfterPlainFrames", Water::kUndersideShader, true, true, false, true,
                               false, 0, 3},
                      // Its depth copy is freed after a long pause without it, and made again.
                      EdgeCase{"AgainAfterALongPause", Water::kSurfaceShader, true, true, false, true, false, 2,
                               700}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The first stage's match: its sea surface is drawn with the soft edge, and
// the water's switch takes it away.
class DesktopMatchEdgeBlendTest : public desktoptest::DesktopGlTest {};

TEST_F(DesktopMatchEdgeBlendTest, TheStageSurfaceIsDrawnWithTheSoftEdge) {
  const auto platform = backend::headless::HeadlessPlatform::Install();
  engine::Platform::SetDisplay(display);
  SubmergedEffect* effect = desktoptest::HoldCameraAboveTheStageSea([this] { RenderFrame(); });
  ASSERT_NE(effect, nullptr);
  for (int i = 0; i < 3; ++i) RenderFrame();
  ASSERT_TRUE(effect->checkedIfAboveWater);
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(Water::kEdgeBlendKeyword));
  EXPECT_GE(renderer->FrameStats().edgeBlendDraws, 1);
  for (Water* water : engine::FindObjectsOfType<Water>()) water->edgeBlend = false;
  RenderFrame();
  RenderFrame();
  EXPECT_FALSE(engine::Shader::IsKeywordEnabled(Water::kEdgeBlendKeyword));
  EXPECT_EQ(renderer->FrameStats().edgeBlendDraws, 0);
  MatchScene::ConfigureHud(true, false);
}

}  // namespace

#endif
