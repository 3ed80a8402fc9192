/*
 * Checks how effects on a graphic change its mesh, by forcing a canvas update and then reading
 * BuiltMesh. A small effect defined here writes what it receives to a shared log, which shows the
 * order, the number and the input of the effect runs. Shadow and Outline are judged by the
 * vertices and indices they leave behind. The last test uses a VertexHelper on its own, with no
 * graphic, to check how bad indices are handled.
 */
#include "engine/ui/BaseMeshEffect.h"

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Font.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// One function-local static list is shared by all the effects and tests here, and it outlives a
// test. It is returned by reference so that callers can append to it and clear it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Notes what it saw, then darkens every vertex's red and appends a marker quad.
class Darken : public ComponentClone<Darken, BaseMeshEffect> {
 public:
  // Tells the log entries apart when several effects sit on one element.
  std::string name = "Darken";
  bool addQuad = false;

  void ModifyMesh(VertexHelper& vertices) override {
    std::vector<UIVertex> stream;
    // The stream is the mesh written out as triangles, so a quad has 4 vertices but 6 stream
    // entries. An untouched Image is logged as "4 6".
    vertices.GetUIVertexStream(stream);
    // Logged before anything is changed, so the entry describes the mesh as the previous effect
    // left it.
    Log().push_back(name + " " + std::to_string(vertices.CurrentVertCount()) + " " +
                    std::to_string(stream.size()));
    UIVertex vertex;
    for (int i = 0; i < vertices.CurrentVertCount(); ++i) {
      // PopulateUIVertex fills a local variable, so the change is lost unless SetUIVertex writes
      // it back.
      vertices.PopulateUIVertex(vertex, i);
      // Integer division drops the remainder: 255 becomes 127, then 63 after a second effect.
      vertex.color.r = static_cast<std::uint8_t>(vertex.color.r / 2);
      vertices.SetUIVertex(vertex, i);
    }
    // The quad is added after the loop, so this effect doesn't darken it. Its x of 1000 to 1003
    // lies far outside the element and makes it easy to recognise.
    if (addQuad) {
      std::array<UIVertex, 4> quad{};
      for (int k = 0; k < 4; ++k) quad[static_cast<std::size_t>(k)].position = {1000.0f + k, 0, 0};
      vertices.AddUIVertexQuad(quad);
    }
  }
};

class MeshEffectTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Cleared here and again in TearDown, so entries from one test can't be counted in the next.
    Log().clear();
    element = Element("Element", nullptr, {0, 0}, {100, 50});
    image = element->GetGameObject()->AddComponent<Image>();
  }
  void TearDown() override {
    Log().clear();
    UiTest::TearDown();
  }

  RectTransform* element = nullptr;
  Image* image = nullptr;
};

TEST_F(MeshEffectTest, EffectsModifyTheMeshInComponentOrderOnEveryRebuild) {
  auto* first = element->GetGameObject()->AddComponent<Darken>();
  first->name = "first";
  first->addQuad = true;
  auto* second = element->GetGameObject()->AddComponent<Darken>();
  second->name = "second";
  Canvas::ForceUpdateCanvases();
  // The second effect finds the marker quad of the first: 4 more vertices and 6 more stream
  // entries.
  EXPECT_EQ(Log(), (std::vector<std::string>{"first 4 6", "second 8 12"}));
  const VertexHelper& mesh = image->BuiltMesh();
  ASSERT_EQ(mesh.CurrentVertCount(), 8);
  EXPECT_EQ(mesh.Vertices()[0].color.r, 63) << "255 halved twice";
  EXPECT_EQ(mesh.Vertices()[4].color.r, 127) << "the added quad was halved by the second only";
  // Vertex 5 is the second corner of the marker quad, at 1000 + 1.
  EXPECT_FLOAT_EQ(mesh.Vertices()[5].position.x, 1001.0f);

  Log().clear();
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(Log().empty()) << "nothing changed: no rebuild";

  image->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  // One rebuild runs both effects once.
  EXPECT_EQ(Log().size(), 2u);

  Log().clear();
  // Disabling the effect has to mark the graphic for a rebuild by itself: SetVerticesDirty isn't
  // called here.
  second->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Log(), (std::vector<std::string>{"first 4 6"})) << "disabling an effect rebuilds without it";
  EXPECT_EQ(image->BuiltMesh().Vertices()[0].color.r, 127);
}

TEST_F(MeshEffectTest, ResizingTheElementRebuildsTheMesh) {
  element->GetGameObject()->AddComponent<Darken>();
  Canvas::ForceUpdateCanvases();
  Log().clear();
  element->SetSizeDelta({120, 50});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Log().size(), 1u);
  // The element is 120 wide around a centred pivot, so its right edge lies at 60. Before the
  // resize it was at 50.
  EXPECT_FLOAT_EQ(image->BuiltMesh().Vertices()[2].position.x, 60.0f);
}

TEST_F(MeshEffectTest, TextGivesEffectsFourVerticesAndSixStreamVerticesPerCharacter) {
  RectTransform* label = Element("Label", nullptr, {0, 0}, {400, 200});
  auto* text = label->GetGameObject()->AddComponent<Text>();
  ASSERT_NE(text->GetFont(), nullptr) << "the UI tests need fonts-dejavu-core installed";
  // Five characters, with the space and the line break counted too. Each keeps its four vertices,
  // which makes 20 vertices and 30 stream entries, and "c", character 4, begins at vertex 16.
  text->SetText("a b\nc");
  label->GetGameObject()->AddComponent<Darken>()->name = "text";
  Canvas::ForceUpdateCanvases();
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back(), "text 20 30");
  const auto& v = text->BuiltMesh().Vertices();
  // Vertex 4k is the top-left of character k; the second line sits lower.
  EXPECT_GT(v[0].position.y, v[16].position.y);
  // A glyph's quad starts at its own minX from the pen position, and that can differ between "a"
  // and "c". Taking minX away leaves the pen positions, which must agree for both lines.
  EXPECT_FLOAT_EQ(v[0].position.x - static_cast<float>([&] {
                    CharacterInfo info;
                    text->GetFont()->GetCharacterInfo(U'a', info, text->FontSize());
                    return info.minX;
                  }()),
                  v[16].position.x - static_cast<float>([&] {
                    CharacterInfo info;
                    text->GetFont()->GetCharacterInfo(U'c', info, text->FontSize());
                    return info.minX;
                  }()))
      << "both lines start at the left edge";
}

TEST_F(MeshEffectTest, ShadowDrawsAMovedCopyBehindTheGraphic) {
  auto* shadow = element->GetGameObject()->AddComponent<Shadow>();
  shadow->SetEffectDistance({3, -4});
  Canvas::ForceUpdateCanvases();
  const VertexHelper& mesh = image->BuiltMesh();
  ASSERT_EQ(mesh.CurrentVertCount(), 8);
  ASSERT_EQ(mesh.CurrentIndexCount(), 12);
  // Drawing follows the index order. The copy is stored as vertices 4 to 7, but its six indices
  // come first, so the graphic is painted over it.
  for (int k = 0; k < 6; ++k) EXPECT_GE(mesh.Indices()[static_cast<std::size_t>(k)], 4) << "copy first";
  for (int k = 6; k < 12; ++k) EXPECT_LT(mesh.Indices()[static_cast<std::size_t>(k)], 4);
  EXPECT_FLOAT_EQ(mesh.Vertices()[4].position.x, mesh.Vertices()[0].position.x + 3);
  EXPECT_FLOAT_EQ(mesh.Vertices()[4].position.y, mesh.Vertices()[0].position.y - 4);
  // No colour was set, so this is the shadow's default: black at about half alpha.
  EXPECT_EQ(mesh.Vertices()[4].color, Color32(0, 0, 0, 128));
  EXPECT_EQ(mesh.Vertices()[0].color, Color32(255, 255, 255, 255)) << "the graphic's own vertices stay";

  // An alpha of 0.5 is stored as 128. Multiplied with the shadow's 128 it gives 64.25, cut to 64.
  // With the option off the copy goes back to 128, although the image stays half transparent.
  image->SetColor({1, 1, 1, 0.5f});
  shadow->SetUseGraphicAlpha(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(image->BuiltMesh().Vertices()[4].color.a, 64) << "128 x 128 / 255";
  shadow->SetUseGraphicAlpha(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(image->BuiltMesh().Vertices()[4].color.a, 128);
}

TEST_F(MeshEffectTest, OutlineDrawsFourCopiesBehind) {
  auto* outline = element->GetGameObject()->AddComponent<Outline>();
  outline->SetEffectDistance({2, 2});
  outline->SetEffectColor({1, 0, 0, 1});
  Canvas::ForceUpdateCanvases();
  const VertexHelper& mesh = image->BuiltMesh();
  // Four copies and the graphic make five quads: 5 x 4 vertices and 5 x 6 indices. The first 24
  // indices belong to the copies, so these lie behind.
  ASSERT_EQ(mesh.CurrentVertCount(), 20);
  ASSERT_EQ(mesh.CurrentIndexCount(), 30);
  for (int k = 0; k < 24; ++k) EXPECT_GE(mesh.Indices()[static_cast<std::size_t>(k)], 4);
  const float x0 = mesh.Vertices()[0].position.x;
  const float y0 = mesh.Vertices()[0].position.y;
  const Vector2 expected[] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
  for (int copy = 0; copy < 4; ++copy) {
    // Copy n starts at vertex 4 + 4n, and its first vertex is the moved twin of vertex 0. The
    // table fixes the order of the copies as well as their offsets.
    const UIVertex& v = mesh.Vertices()[static_cast<std::size_t>(4 + copy * 4)];
    EXPECT_FLOAT_EQ(v.position.x - x0, expected[copy].x);
    EXPECT_FLOAT_EQ(v.position.y - y0, expected[copy].y);
    EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
  }
  outline->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(image->BuiltMesh().CurrentVertCount(), 4);
}

TEST(VertexHelperTest, BadIndicesAreLoggedAndIgnored) {
  LogCapture capture;
  VertexHelper vertices;
  vertices.AddVert(Vector3(0, 0, 0), Color32(1, 2, 3, 4), Vector2(0, 0));
  UIVertex vertex;
  // A marker colour: if it survives the failed read, the output vertex was left alone.
  vertex.color = Color32(9, 9, 9, 9);
  vertices.PopulateUIVertex(vertex, 3);
  EXPECT_EQ(vertex.color, Color32(9, 9, 9, 9));
  vertices.SetUIVertex(vertex, -1);
  // Two of the three indices are valid, yet the whole triangle must be dropped, or the index count
  // would not be 0.
  vertices.AddTriangle(0, 0, 5);
  EXPECT_EQ(vertices.CurrentIndexCount(), 0);
  EXPECT_EQ(vertices.Vertices()[0].color, Color32(1, 2, 3, 4));
  // One message for each of the three bad calls: the read, the write and the triangle.
  EXPECT_EQ(capture.Count("VertexHelper"), 3);
  vertices.Clear();
  EXPECT_EQ(vertices.CurrentVertCount(), 0);
}

}  // namespace
}  // namespace engine
