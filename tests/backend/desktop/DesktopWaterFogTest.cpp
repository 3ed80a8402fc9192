#if defined(SEAFEAST_HAVE_DESKTOP)

#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "backend/desktop/DesktopStageSeaView.h"
#include "backend/desktop/DesktopTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/camera/WaterFog.h"

namespace {

using desktoptest::Rgb;
using engine::Color;
using engine::Vector3;

// How far a pixel lies from a colour, summed over the channels.
int Gap(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class DesktopWaterFogTest : public desktoptest::DesktopGlTest {
 protected:
  void SetUp() override {
    DesktopGlTest::SetUp();
    if (IsSkipped()) return;
    WaterFog::RegisterShader();
    engine::RenderSettings::SetFogColor(kFog);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogDensity(0.02f);
    camera = MakeCamera("Sea Camera", Color(0.0f, 0.0f, 0.0f));
    camera->SetFarClipPlane(200.0f);
    // A red square near on the left, below the sky, and a far one filling the right half.
    MakeObject("Near", Quad(6.0f), Colored("Unlit/Color", Color(1.0f, 0.0f, 0.0f)), Vector3(-3.0f, 0.0f, 10.0f));
    MakeObject("Far", Quad(70.0f), Colored("Unlit/Color", Color(1.0f, 0.0f, 0.0f)), Vector3(35.0f, 0.0f, 60.0f));
  }

  WaterFog* AddFog() {
    auto* fog = camera->GetGameObject()->AddComponent<WaterFog>();
    fog->fogShader = engine::Shader::Find(WaterFog::kShaderName);
    fog->heightFog = false;
    return fog;
  }

  static constexpr Color kFog{0.0f, 0.3f, 0.75f, 1.0f};
  engine::Camera* camera = nullptr;
};

TEST_F(DesktopWaterFogTest, FarPixelsMoveTowardTheFogColourMoreThanNearOnes) {
  RenderFrame();
  const Rgb nearPlain = At(width / 4, height / 2);
  const Rgb farPlain = At(width * 3 / 4, height / 2);
  WaterFog* fog = AddFog();
  RenderFrame();
  RenderFrame();
  ASSERT_TRUE(fog->supported);
  const Rgb fogColour = desktoptest::ToRgb(kFog);
  const Rgb nearFogged = At(width / 4, height / 2);
  const Rgb farFogged = At(width * 3 / 4, height / 2);
  const int nearMove = Gap(nearPlain, fogColour) - Gap(nearFogged, fogColour);
  const int farMove = Gap(farPlain, fogColour) - Gap(farFogged, fogColour);
  EXPECT_GT(nearMove, 0) << nearFogged;
  EXPECT_GT(farMove, nearMove + 100) << farFogged;
  // The background is nothing drawn: the far plane stays out of the fog.
  EXPECT_TRUE(desktoptest::Near(At(width / 4, height - 2), Rgb{0, 0, 0}, 2)) << At(width / 4, height - 2);
}

TEST_F(DesktopWaterFogTest, HeightFogThickensBelowThePlane) {
  auto* fog = AddFog();
  fog->distanceFog = false;
  fog->heightFog = true;
  fog->height = 0.0f;
  fog->heightDensity = 0.2f;
  camera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
  RenderFrame();
  RenderFrame();
  const Rgb fogColour = desktoptest::ToRgb(kFog);
  // On the far square, below the plane is deeper in the fog than above it.
  const Rgb below = At(width * 3 / 4, height / 4);
  const Rgb above = At(width * 3 / 4, height * 3 / 4);
  EXPECT_LT(Gap(below, fogColour), Gap(above, fogColour)) << below << " " << above;
}

// The renderer fogs each fragment while it draws the scene instead of
// running the effect's pass over the finished image; what the pass would
// have drawn (forced here by asking it to fog the background too) matches
// on everything drawn, for both fogs together.
TEST_F(DesktopWaterFogTest, FoggingWhileDrawingMatchesThePassOverTheImage) {
  WaterFog* fog = AddFog();
  fog->heightFog = true;
  fog->height = 0.0f;
  fog->heightDensity = 0.2f;
  fog->startDistance = 2.0f;
  RenderFrame();
  RenderFrame();
  EXPECT_EQ(renderer->FrameStats().blits, 0) << "no pass over the image";
  const std::vector<std::uint8_t> folded = pixels;
  // A pixel of the kept image, x from the left and y from the bottom as At reads them.
  const auto foldedAt = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 4;
    return Rgb{folded[at], folded[at + 1], folded[at + 2]};
  };
  fog->excludeFarPixels = false;
  RenderFrame();
  RenderFrame();
  EXPECT_EQ(renderer->FrameStats().blits, 1) << "the pass ran";
  struct Spot {
    int x, y;
  };
  for (const Spot spot : {Spot{width / 4, height / 2}, Spot{width * 3 / 4, height / 4},
                          Spot{width * 3 / 4, height / 2}, Spot{width * 3 / 4, height * 3 / 4}}) {
    const Rgb drawn = foldedAt(spot.x, spot.y);
    EXPECT_TRUE(desktoptest::Near(drawn, At(spot.x, spot.y), 4))
        << spot.x << "," << spot.y << ": " << drawn << " against " << At(spot.x, spot.y);
  }
}

// A match on the game's first stage: the pass fogs the picture toward the
// stage's fog colour, and switched off it leaves the picture as drawn.
class DesktopMatchFogTest : public desktoptest::DesktopGlTest {};

TEST_F(DesktopMatchFogTest, TheMatchViewIsFoggedTowardTheStageFog) {
  const auto platform = backend::headless::HeadlessPlatform::Install();
  engine::Platform::SetDisplay(display);
  // The world view alone: the HUD draws over it unfogged.
  desktoptest::LoadTheStageMatch([this] { RenderFrame(); });
  auto fogs = engine::FindObjectsOfType<WaterFog>();
  ASSERT_EQ(fogs.size(), 1u);
  ASSERT_TRUE(fogs[0]->supported);
  const Rgb fogColour = desktoptest::ToRgb(engine::RenderSettings::FogColor());
  const std::vector<std::uint8_t> fogged = pixels;
  fogs[0]->SetEnabled(false);
  renderer->BeginFrame(display->Width(), display->Height());
  engine::RenderModule::RenderFrame();
  renderer->ReadPixels(pixels, width, height);
  long foggedGap = 0;
  long plainGap = 0;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const Rgb a{fogged[i], fogged[i + 1], fogged[i + 2]};
    const Rgb b{pixels[i], pixels[i + 1], pixels[i + 2]};
    foggedGap += Gap(a, fogColour);
    plainGap += Gap(b, fogColour);
  }
  EXPECT_LT(foggedGap, plainGap);
}

}  // namespace

#endif
