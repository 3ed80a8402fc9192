/*
 * Checks how a canvas gets its scale factor from the screen size, the reference resolution and the
 * scale mode, and that its rectangle is the screen divided by that factor. Most tests change the
 * display or the scaler, force a canvas update and then measure; the last two measure without one,
 * because enabling must apply the scale by itself. The reference resolution is 720 by 1280 in the
 * tests that scale with the screen.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using CanvasScalerTest = uitest::UiTest;

struct ScaleCase {
  int width, height;
  // 0 follows the width, 1 the height, and values in between blend the two.
  float match;
  float scale;
};

class CanvasScaleTest : public uitest::UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesTheCanvasToTheScreen) {
  const ScaleCase& c = GetParam();
  display->SetSize(c.width, c.height);
  scaler->SetMatchWidthOrHeight(c.match);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
  const Rect r = CanvasRect()->GetRect();
  // For the first case the canvas is 1080 / 1.5 = 720 wide and 2340 / 1.5 = 1560 high.
  EXPECT_NEAR(r.width, static_cast<float>(c.width) / c.scale, 1e-2f);
  EXPECT_NEAR(r.height, static_cast<float>(c.height) / c.scale, 1e-2f);
}

// A screen of 1080 by 2340 gives ratios of 1.5 for the width and 2340 / 1280 = 1.828 for the
// height. Halfway between them the factor is their geometric mean, about 1.656; the plain average
// of 1.664 would fail the tolerance. Screens of the reference's own shape have equal ratios.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{1080, 2340, 0.0f, 1.5f}, ScaleCase{720, 1280, 0.0f, 1.0f},
                      ScaleCase{1440, 2560, 0.0f, 2.0f}, ScaleCase{1080, 2340, 1.0f, 2340.0f / 1280.0f},
                      ScaleCase{1080, 2340, 0.5f, std::sqrt(1.5f * 2340.0f / 1280.0f)}));

TEST_F(CanvasScalerTest, WidthMatchedCanvasIs720By1560OnA1080By2340Screen) {
  // Nothing is changed first: this reads the state the fixture sets up.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(CanvasRect()->GetRect().width, 720.0f);
  EXPECT_FLOAT_EQ(CanvasRect()->GetRect().height, 1560.0f);
  // Reference width x screen height / screen width.
  EXPECT_FLOAT_EQ(scaler->ReferenceResolution().x * 2340.0f / 1080.0f, 1560.0f);
  // An overlay canvas's world space is the screen: its centre is the screen's.
  const Vector3 centre = CanvasRect()->Position();
  EXPECT_FLOAT_EQ(centre.x, 540.0f);
  EXPECT_FLOAT_EQ(centre.y, 1170.0f);
  const auto corners = CanvasRect()->GetWorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right.
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 1080.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 2340.0f, 1e-3f);
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsOwnFactor) {
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2.0f);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  // The reference resolution has no say in this mode: 1080 pixels / 2 = 540 units.
  EXPECT_FLOAT_EQ(CanvasRect()->GetRect().width, 540.0f);
}

TEST_F(CanvasScalerTest, ScreenResizeReplacesTheCanvasAndItsAnchoredChildren) {
  auto* topRight = Element("TopRight", nullptr, {-10, -10}, {20, 20});
  // Both anchors go to the top right corner, so the position of -10 is measured from there and the
  // element stays with the corner as the screen grows.
  topRight->SetAnchorMin({1, 1});
  topRight->SetAnchorMax({1, 1});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(topRight->Position().x, 1080.0f - 15.0f, 1e-3f);
  display->SetSize(1440, 2560);
  Canvas::ForceUpdateCanvases();
  // The offset stays 10 canvas units, but the scale rises from 1.5 to 2, so it grows from 15 to 20
  // pixels.
  EXPECT_NEAR(topRight->Position().x, 1440.0f - 20.0f, 1e-3f);
  EXPECT_NEAR(topRight->Position().y, 2560.0f - 20.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What wakes with a scaled canvas measures it at its real size, before any UI pass.
TEST_F(CanvasScalerTest, AppliesWhenItsCanvasIsEnabled) {
  GameObject* object = GameObject::Create<RectTransform>("Fresh");
  // Kept inactive while it is set up, so that the scaler already has its mode and reference
  // resolution when it wakes.
  object->SetActive(false);
  object->AddComponent<Canvas>();
  auto* fresh = object->AddComponent<CanvasScaler>();
  fresh->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  fresh->SetReferenceResolution({720.0f, 1280.0f});
  object->SetActive(true);
  // Read straight after activation, with no forced update in between.
  const Rect r = object->GetComponent<RectTransform>()->GetRect();
  EXPECT_FLOAT_EQ(r.width, 720.0f);
  EXPECT_FLOAT_EQ(r.height, 1560.0f);
}

TEST_F(CanvasScalerTest, AppliesWhenAddedToAnEnabledCanvas) {
  GameObject* object = GameObject::Create<RectTransform>("Late");
  object->AddComponent<Canvas>();
  auto* late = object->AddComponent<CanvasScaler>();
  // The scaler has just been added with its default settings, which leave one unit per pixel, so
  // the width is the screen's.
  EXPECT_FLOAT_EQ(object->GetComponent<RectTransform>()->GetRect().width, 1080.0f);
  late->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  late->SetReferenceResolution({720.0f, 1280.0f});
  // Switching the scaler off and on makes it apply the new settings on being enabled: 1080 / 1.5 =
  // 720.
  late->SetEnabled(false);
  late->SetEnabled(true);
  EXPECT_FLOAT_EQ(object->GetComponent<RectTransform>()->GetRect().width, 720.0f);
}

}  // namespace
}  // namespace engine
