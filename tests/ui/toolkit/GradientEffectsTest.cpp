/*
 * Checks four mesh effects that tint vertices: two for images, which take a vertex's colour from
 * its position in the rectangle, and two for text, which take it from the vertex's index within a
 * character. Tests fill a vertex list, set an effect's colours, call ModifyMesh directly and read
 * the colours back by index; one goes through a canvas rebuild instead, to show that the image
 * applies the effect itself. Effect colours multiply the colour already on the vertex, so white
 * vertices show the effect's own colour.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/UICornersGradient.h"
#include "ui/toolkit/UIGradient.h"
#include "ui/toolkit/UITextCornersGradient.h"
#include "ui/toolkit/UITextGradient.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kBlack{0, 0, 0, 1};

// A 200 x 100 image centred on its pivot, and a vertex list to hand the
// effects directly.
class GradientEffectsTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    rect = Element("Image");
    rect->SetSizeDelta({200.0f, 100.0f});
    image = rect->GetGameObject()->AddComponent<engine::Image>();
  }

  void AddVertex(Vector3 position, Color32 color = {255, 255, 255, 255}) {
    engine::UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertices.AddVert(vertex);
  }
  // The expectations on ColorAt(0) to ColorAt(3) depend on this order. The positions are the
  // corners of the 200 x 100 rectangle around its centre.
  void AddCorners(Color32 color = {255, 255, 255, 255}) {
    AddVertex({-100, -50, 0}, color);  // bottom-left
    AddVertex({100, -50, 0}, color);   // bottom-right
    AddVertex({-100, 50, 0}, color);   // top-left
    AddVertex({100, 50, 0}, color);    // top-right
  }
  Color32 ColorAt(int i) const { return vertices.Vertices()[static_cast<std::size_t>(i)].color; }

  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
  engine::VertexHelper vertices;
};

// Every effect with its settings at their defaults, and set to colour.
struct EffectCase {
  const char* name;
  // Adds the effect to the object and returns it, so one test body can run all four. With colour
  // false the effect keeps its defaults; with true one of its colours becomes red, enough to
  // change white vertices.
  std::function<engine::BaseMeshEffect*(engine::GameObject*, bool colour)> add;
};

// Shares its name with the fixture's AddCorners. Inside a test body the member hides this
// function; the suite instantiation, at namespace scope, gets this one.
engine::BaseMeshEffect* AddCorners(engine::GameObject* object, bool colour) {
  auto* effect = object->AddComponent<UICornersGradient>();
  if (colour) effect->m_topLeftColor = kRed;
  return effect;
}
engine::BaseMeshEffect* AddTextCorners(engine::GameObject* object, bool colour) {
  auto* effect = object->AddComponent<UITextCornersGradient>();
  if (colour) effect->m_topLeftColor = kRed;
  return effect;
}
engine::BaseMeshEffect* AddGradient(engine::GameObject* object, bool colour) {
  auto* effect = object->AddComponent<UIGradient>();
  if (colour) effect->m_color1 = kRed;
  return effect;
}
engine::BaseMeshEffect* AddTextGradient(engine::GameObject* object, bool colour) {
  auto* effect = object->AddComponent<UITextGradient>();
  if (colour) effect->m_color1 = kRed;
  return effect;
}

class EveryEffectTest : public GradientEffectsTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EveryEffectTest, WhiteDefaultsLeaveTheColoursAlone) {
  // White is 1 in each channel, so the multiplication must return these uneven values exactly,
  // with no rounding loss.
  AddCorners({200, 100, 50, 128});
  GetParam().add(rect->GetGameObject(), false)->ModifyMesh(vertices);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ColorAt(i), Color32(200, 100, 50, 128)) << "vertex " << i;
}

TEST_P(EveryEffectTest, ADisabledEffectLeavesTheColoursAlone) {
  AddCorners();
  engine::BaseMeshEffect* effect = GetParam().add(rect->GetGameObject(), true);
  // Red is set, so an effect that ignored its enabled state would show. ModifyMesh is called
  // directly, which leaves the check to the effect itself.
  effect->SetEnabled(false);
  effect->ModifyMesh(vertices);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ColorAt(i), Color32(255, 255, 255, 255)) << "vertex " << i;
}

TEST_P(EveryEffectTest, OnlyColoursChange) {
  AddCorners();
  const std::vector<engine::UIVertex> before = vertices.Vertices();
  const std::vector<int> indices = vertices.Indices();
  GetParam().add(rect->GetGameObject(), true)->ModifyMesh(vertices);
  ASSERT_EQ(vertices.CurrentVertCount(), 4);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(vertices.Vertices()[i].position, before[i].position);
    EXPECT_EQ(vertices.Vertices()[i].uv0, before[i].uv0);
  }
  EXPECT_EQ(vertices.Indices(), indices);
}

// The last argument turns the case name into the test's suffix, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffectTest,
                         ::testing::Values(EffectCase{"Corners", AddCorners}, EffectCase{"TextCorners", AddTextCorners},
                                           EffectCase{"Gradient", AddGradient},
                                           EffectCase{"TextGradient", AddTextGradient}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GradientEffectsTest, CornersGiveEachCornerItsColourTimesTheImageColour) {
  // The green of 128 makes the multiplication visible: the green corner ends at 128, not 255, and
  // the red and blue corners lose it altogether.
  AddCorners({255, 128, 255, 255});
  auto* effect = rect->GetGameObject()->AddComponent<UICornersGradient>();
  effect->m_bottomLeftColor = kRed;
  effect->m_bottomRightColor = kGreen;
  effect->m_topLeftColor = kBlue;
  effect->m_topRightColor = {1, 1, 1, 0};
  effect->ModifyMesh(vertices);
  EXPECT_EQ(ColorAt(0), Color32(255, 0, 0, 255));
  EXPECT_EQ(ColorAt(1), Color32(0, 128, 0, 255));
  EXPECT_EQ(ColorAt(2), Color32(0, 0, 255, 255));
  EXPECT_EQ(ColorAt(3), Color32(255, 128, 255, 0)) << "an alpha 0 corner is transparent";
}

// The rectangle spans x from -100 to 100, so x -300 lies at (-300 + 100) / 200 = -1. Blending from
// red to blue there gives red 1 - (-1) = 2 and blue -1, which do not fit a byte unclamped. The
// vertex is on the bottom edge, so the top colours have no weight.
TEST_F(GradientEffectsTest, CornersExtrapolateOutsideTheRectangleAndClampTheBytes) {
  // A copy left of the rectangle, as an earlier shadow effect would add.
  AddVertex({-300, -50, 0});
  auto* effect = rect->GetGameObject()->AddComponent<UICornersGradient>();
  effect->m_bottomLeftColor = kRed;
  effect->m_bottomRightColor = kBlue;
  effect->ModifyMesh(vertices);
  EXPECT_EQ(ColorAt(0), Color32(255, 0, 0, 255)) << "red 2 clamped to 255, blue -1 to 0";
}

TEST_F(GradientEffectsTest, CornersBlendAcrossTheBuiltMeshOfTheImage) {
  engine::RectTransform* canvasRect = Element("Canvas");
  canvasRect->GetGameObject()->AddComponent<engine::Canvas>();
  // Under a canvas, ForceUpdateCanvases builds the image's mesh with the effect applied on the
  // way.
  rect->SetParent(canvasRect, false);
  auto* effect = rect->GetGameObject()->AddComponent<UICornersGradient>();
  effect->m_bottomLeftColor = kBlack;
  effect->m_bottomRightColor = kBlack;
  effect->m_topLeftColor = Color::White();
  effect->m_topRightColor = Color::White();
  engine::Canvas::ForceUpdateCanvases();
  const engine::VertexHelper& mesh = image->BuiltMesh();
  ASSERT_EQ(mesh.CurrentVertCount(), 4);
  for (const engine::UIVertex& vertex : mesh.Vertices()) {
    EXPECT_EQ(vertex.color.r, vertex.position.y > 0 ? 255 : 0) << "at y " << vertex.position.y;
  }
}

TEST_F(GradientEffectsTest, ACollapsedRectangleKeepsTheColours) {
  // Zero width, then zero height: a position has no fraction along a side of length 0, so the
  // effects must leave the vertex as it was.
  for (engine::Vector2 size : {engine::Vector2(0, 100), engine::Vector2(200, 0)}) {
    rect->SetSizeDelta(size);
    vertices.Clear();
    AddVertex({0, 0, 0}, {10, 20, 30, 40});
    auto* corners = rect->GetGameObject()->AddComponent<UICornersGradient>();
    corners->m_bottomLeftColor = kRed;
    corners->ModifyMesh(vertices);
    auto* gradient = rect->GetGameObject()->AddComponent<UIGradient>();
    gradient->m_color1 = kRed;
    // Turned off so that the aspect correction, which depends on both sides, runs on a collapsed
    // rectangle too.
    gradient->m_ignoreRatio = false;
    gradient->ModifyMesh(vertices);
    EXPECT_EQ(ColorAt(0), Color32(10, 20, 30, 40)) << size.x << " x " << size.y;
  }
}

struct GradientCase {
  const char* name;
  float angle;
  bool ignoreRatio;
  // Red of the bottom-left, bottom-right, top-left and top-right corners,
  // for colour 1 white and colour 2 black.
  std::uint8_t bottomLeft, bottomRight, topLeft, topRight;
};

class TwoColourGradientTest : public GradientEffectsTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(TwoColourGradientTest, RunsFromColourTwoToColourOneAlongTheAngle) {
  const GradientCase& c = GetParam();
  AddCorners();
  auto* effect = rect->GetGameObject()->AddComponent<UIGradient>();
  // With white and black at the ends, red is the gradient parameter times 255 and can be compared
  // directly.
  effect->m_color1 = Color::White();
  effect->m_color2 = kBlack;
  effect->m_angle = c.angle;
  effect->m_ignoreRatio = c.ignoreRatio;
  effect->ModifyMesh(vertices);
  EXPECT_EQ(ColorAt(0).r, c.bottomLeft);
  EXPECT_EQ(ColorAt(1).r, c.bottomRight);
  EXPECT_EQ(ColorAt(2).r, c.topLeft);
  EXPECT_EQ(ColorAt(3).r, c.topRight);
  EXPECT_EQ(ColorAt(0).a, 255);
}

// Halfway is 127.5, rounded to 128. With the aspect correction, 0.724 x 255 = 184.6 gives 185, and
// the opposite corner gets the remainder, 0.276 x 255 = 70.4, or 70.
INSTANTIATE_TEST_SUITE_P(
    Angles, TwoColourGradientTest,
    ::testing::Values(GradientCase{"BottomToTop", 0, true, 0, 0, 255, 255},
                      GradientCase{"LeftToRight", 90, true, 0, 255, 0, 255},
                      // Beyond the ends the parameter is clamped; the side corners sit halfway.
                      GradientCase{"Diagonal", 45, true, 0, 128, 128, 255},
                      // Corrected for 200 x 100: direction (0.447, 0.894), so the bottom-right is at 0.724.
                      GradientCase{"DiagonalForTheAspect", 45, false, 0, 185, 70, 255}),
    [](const auto& info) { return std::string(info.param.name); });

// Colours go by index modulo 4 in the order top-left, top-right, bottom-right, bottom-left, unlike
// the image corners in the fixture. Vertices 4 and 5 repeat the first two colours, so an
// incomplete character is still coloured.
TEST_F(GradientEffectsTest, TextCornersColourEveryCharacterAlikeByVertexIndex) {
  // Six vertices: one whole character and half of the next; positions do not matter.
  for (int i = 0; i < 6; ++i) AddVertex({static_cast<float>(i * 37), 5.0f, 0.0f});
  auto* effect = rect->GetGameObject()->AddComponent<UITextCornersGradient>();
  effect->m_topLeftColor = kRed;
  effect->m_topRightColor = kGreen;
  effect->m_bottomRightColor = kBlue;
  effect->m_bottomLeftColor = kBlack;
  effect->ModifyMesh(vertices);
  EXPECT_EQ(ColorAt(0), Color32(255, 0, 0, 255));
  EXPECT_EQ(ColorAt(1), Color32(0, 255, 0, 255));
  EXPECT_EQ(ColorAt(2), Color32(0, 0, 255, 255));
  EXPECT_EQ(ColorAt(3), Color32(0, 0, 0, 255));
  EXPECT_EQ(ColorAt(4), Color32(255, 0, 0, 255));
  EXPECT_EQ(ColorAt(5), Color32(0, 255, 0, 255));
}

// No angle is set for the first half, so its expected values also fix the default direction,
// bottom to top.
TEST_F(GradientEffectsTest, TextGradientColoursEveryCharacterAlikeAlongTheAngle) {
  for (int i = 0; i < 8; ++i) AddVertex({static_cast<float>(i), 0.0f, 0.0f});
  auto* effect = rect->GetGameObject()->AddComponent<UITextGradient>();
  effect->m_color1 = Color::White();
  effect->m_color2 = kBlack;
  effect->ModifyMesh(vertices);
  // Top-left, top-right, bottom-right, bottom-left of each character.
  const std::vector<int> bottomToTop{255, 255, 0, 0, 255, 255, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ColorAt(i).r, bottomToTop[static_cast<std::size_t>(i)]) << "vertex " << i;

  // Fresh white vertices are needed: the effect multiplies, so those already black would stay
  // black.
  vertices.Clear();
  for (int i = 0; i < 4; ++i) AddVertex({static_cast<float>(i), 0.0f, 0.0f});
  // At 90 degrees the left vertices, 0 and 3, get colour 2 and the right ones, 1 and 2, get colour
  // 1.
  effect->m_angle = 90;
  effect->ModifyMesh(vertices);
  const std::vector<int> leftToRight{0, 255, 255, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ColorAt(i).r, leftToRight[static_cast<std::size_t>(i)]) << "vertex " << i;
}

}  // namespace
