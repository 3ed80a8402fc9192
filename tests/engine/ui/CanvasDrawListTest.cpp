/*
 * Checks the vertices, indices and batches a canvas produces for a panel with a badge on it, and
 * when that list is rebuilt. The fixture builds both images once; a test then changes something,
 * forces an update or steps the runtime, and reads the list again. Positions are set in canvas
 * units, while vertices come out in screen pixels: the screen is 1080 by 2340 with its centre at
 * (540, 1170), and one unit is 1.5 pixels. The panel's vertices start at index 0 and the badge's
 * at 4, which many expectations rely on.
 */
#include "engine/ui/CanvasDrawList.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class CanvasDrawListTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    // The base class has to run first, since the elements below are placed on the canvas it
    // provides.
    UiTest::SetUp();
    panel = Element("Panel", nullptr, {0, 0}, {200, 200});
    panelImage = panel->GetGameObject()->AddComponent<Image>();
    badge = Element("Badge", panel, {50, 50}, {20, 20});
    badgeImage = badge->GetGameObject()->AddComponent<Image>();
    badgeImage->SetColor({1, 0, 0, 1});
    // Builds the list once, so that each test starts from a finished one and sees only the effect
    // of its own changes.
    Canvas::ForceUpdateCanvases();
  }
  // Asks the canvas on each use, so expectations read the list as it stands after the latest
  // update.
  const CanvasDrawList& List() const { return canvas->DrawList(); }

  RectTransform* panel = nullptr;
  Image* panelImage = nullptr;
  RectTransform* badge = nullptr;
  Image* badgeImage = nullptr;
};

TEST_F(CanvasDrawListTest, GraphicsAreDrawnInHierarchyOrderInScreenPixels) {
  // Each plain image is a quad of 4 vertices and 6 indices, so two give 8 and 12.
  ASSERT_EQ(List().vertices.size(), 8u);
  ASSERT_EQ(List().indices.size(), 12u);
  ASSERT_EQ(List().batches.size(), 1u) << "both plain-colour images share a batch";
  EXPECT_EQ(List().batches[0].indexCount, 12);
  // The panel's bottom-left corner: (-100, -100) canvas units from the centre.
  EXPECT_FLOAT_EQ(List().vertices[0].position.x, 540.0f - 150.0f);
  EXPECT_FLOAT_EQ(List().vertices[0].position.y, 1170.0f - 150.0f);
  EXPECT_EQ(List().vertices[4].color, Color32(255, 0, 0, 255)) << "the badge comes second, on top";
  EXPECT_EQ(panelImage->Depth(), 0);
  EXPECT_EQ(badgeImage->Depth(), 1);
}

TEST_F(CanvasDrawListTest, RebuiltOnlyWhenSomethingDrawnChanged) {
  const auto version = List().version;
  Canvas::ForceUpdateCanvases();
  // An update with nothing changed must not raise the version, which lets equal versions stand for
  // an unchanged list.
  EXPECT_EQ(List().version, version);

  badge->SetAnchoredPosition({60, 50});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(List().version, version + 1);
  // The badge is centred on x = 60 and 20 units wide, so its left edge is at 50 units: 540 + 75 =
  // 615 pixels.
  EXPECT_FLOAT_EQ(List().vertices[4].position.x, 540.0f + (60.0f - 10.0f) * 1.5f);

  // With a duration of 0 the tint is in force at the next update. The red channel becomes 0.5 x
  // 255 = 127.5, rounded to 128; green and blue stay 0 because the badge's own colour has none.
  badgeImage->CrossFadeColor({0.5f, 1, 1, 1}, 0.0f, true, true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(List().version, version + 2);
  EXPECT_EQ(List().vertices[4].color, Color32(128, 0, 0, 255)) << "tint times vertex colour";

  badge->GetGameObject()->SetActive(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(List().vertices.size(), 4u);
}

TEST_F(CanvasDrawListTest, CanvasGroupAlphaMultipliesTheSubtree) {
  panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* inner = badge->GetGameObject()->AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(List().vertices[0].color.a, 128);
  // Both groups apply to the badge: 0.5 x 0.5 x 255 = 63.75, rounded to 64. Once the inner group
  // ignores its parents, only its own 0.5 counts and the result is 128 again.
  EXPECT_EQ(List().vertices[4].color.a, 64);
  inner->SetIgnoreParentGroups(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(List().vertices[4].color.a, 128);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*badge->GetGameObject()), 0.5f);
}

// Screen area covered by the list's triangles.
float DrawnArea(const CanvasDrawList& list) {
  float area = 0.0f;
  // Written as t + 2 < size so that an empty list ends the loop at once; size - 2 would wrap
  // round, as the size is unsigned.
  for (std::size_t t = 0; t + 2 < list.indices.size(); t += 3) {
    const Vector3 a = list.vertices[list.indices[t]].position;
    const Vector3 b = list.vertices[list.indices[t + 1]].position;
    const Vector3 c = list.vertices[list.indices[t + 2]].position;
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, and
    // overlapping triangles are each counted in full, so the badge adds to the panel beneath it.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(CanvasDrawListTest, RectMaskClipsTheGeometry) {
  panel->GetGameObject()->AddComponent<RectMask2D>();
  badge->SetAnchoredPosition({100, 0});  // half outside the panel
  Canvas::ForceUpdateCanvases();
  const float panelArea = 300.0f * 300.0f;
  // The badge spans 90 to 110 units and the panel ends at 100, which leaves 10 by 20 units, or 15
  // by 30 pixels.
  EXPECT_NEAR(DrawnArea(List()), panelArea + 15.0f * 30.0f, 0.5f);
  for (const auto& v : List().vertices) EXPECT_LE(v.position.x, 540.0f + 150.0f + 1e-3f);
  EXPECT_TRUE(List().batches.back().hasClip);
  EXPECT_FLOAT_EQ(List().batches.back().clipRect.width, 200.0f) << "in canvas units";
  // Now the badge spans 190 to 210 units, entirely beyond the panel's edge.
  badge->SetAnchoredPosition({200, 0});
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(DrawnArea(List()), panelArea, 0.5f) << "wholly outside: nothing drawn";
}

TEST_F(CanvasDrawListTest, TextIsBatchedWithItsFontAtlas) {
  RectTransform* label = Element("Label", panel, {0, -50}, {200, 40});
  auto* text = label->GetGameObject()->AddComponent<Text>();
  ASSERT_NE(text->GetFont(), nullptr) << "the UI tests need fonts-dejavu-core installed";
  text->SetText("Hi");
  Canvas::ForceUpdateCanvases();
  // The label is added to the panel after the badge, so its text is drawn last and needs a batch
  // of its own.
  ASSERT_EQ(List().batches.size(), 2u) << "the two images, then the text";
  EXPECT_EQ(List().batches[1].font, text->GetFont().get());
  // Two glyphs at 6 indices each.
  EXPECT_EQ(List().batches[1].indexCount, 12);
}

TEST_F(CanvasDrawListTest, DisabledCanvasDrawsNothingAndCanvasesSortByOrder) {
  canvas->SetEnabled(false);
  // Disabling empties the list at once, with no update in between; enabling is followed by an
  // update that fills it again.
  EXPECT_TRUE(List().vertices.empty());
  canvas->SetEnabled(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(List().vertices.size(), 8u);

  auto* backObject = GameObject::Create<RectTransform>("Back");
  auto* back = backObject->AddComponent<Canvas>();
  back->SetSortingOrder(-5);
  auto* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<Camera>();
  auto* worldObject = GameObject::Create<RectTransform>("World");
  auto* world = worldObject->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  std::vector<Canvas*> order;
  // Without a camera only the screen canvases are returned, lowest sorting order first.
  Canvas::RootCanvasesInDrawOrder(nullptr, order);
  EXPECT_EQ(order, (std::vector<Canvas*>{back, canvas}));
  // With a camera only the world-space canvas is returned. The same vector is passed again, and
  // the earlier entries must be gone from it.
  Canvas::RootCanvasesInDrawOrder(camera, order);
  EXPECT_EQ(order, (std::vector<Canvas*>{world}));
}

// Moves its element in LateUpdate, as an animation would.
class LateMover : public ComponentClone<LateMover> {
 public:
  void LateUpdate() override {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    // Moves by one unit a call whatever the frame time, so the expected positions can be counted
    // in steps.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(1, 0));
  }
};

TEST_F(CanvasDrawListTest, ChangesMadeInLateUpdateShowInTheSameFrame) {
  badge->GetGameObject()->AddComponent<LateMover>();
  Runtime::Step(1.0f / 60.0f);
  // The left edge is at 51 - 10 = 41 units, or 601.5 pixels. A list built before LateUpdate would
  // still show 600.
  EXPECT_FLOAT_EQ(List().vertices[4].position.x, 540.0f + (51.0f - 10.0f) * 1.5f);
  Runtime::Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(List().vertices[4].position.x, 540.0f + (52.0f - 10.0f) * 1.5f);
}

TEST_F(CanvasDrawListTest, SteadyFramesKeepTheListAndItsBuffers) {
  // One step is taken first, so that the version is read only after the runtime has run a frame.
  Runtime::Step(1.0f / 60.0f);
  const auto version = List().version;
  for (int i = 0; i < 5; ++i) Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(List().version, version);
  // Moving the badge rebuilds the list with the same number of vertices, so the existing capacity
  // is enough and should not change.
  const std::size_t capacity = List().vertices.capacity();
  badge->SetAnchoredPosition({0, 0});
  Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(List().version, version + 1);
  EXPECT_EQ(List().vertices.capacity(), capacity) << "the buffers are reused";
}

}  // namespace
}  // namespace engine
