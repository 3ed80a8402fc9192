#include "ui/toolkit/Underline.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CharacterInfo.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::UIVertex;

class UnderlineTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::RectTransform* canvasRect = Element("Canvas");
    canvasRect->GetGameObject()->AddComponent<engine::Canvas>();
    rect = Element("Label", canvasRect);
    rect->SetSizeDelta({400.0f, 200.0f});
    text = rect->GetGameObject()->AddComponent<engine::Text>();
    ASSERT_NE(text->GetFont(), nullptr) << "the UI tests need fonts-dejavu-core installed";
  }

  Underline* AddUnderline(const std::string& content) {
    text->SetText(content);
    underline = rect->GetGameObject()->AddComponent<Underline>();
    engine::Canvas::ForceUpdateCanvases();
    return underline;
  }
  const std::vector<UIVertex>& Mesh() const { return text->BuiltMesh().Vertices(); }

  // Checks the four appended vertices against the line from the first
  // quad's corner 3 to vertex `last`.
  void ExpectLine(int textVertices, int last) {
    const auto& v = Mesh();
    ASSERT_EQ(static_cast<int>(v.size()), textVertices + 4);
    const UIVertex& start = v[3];
    const UIVertex& end = v[static_cast<std::size_t>(last)];
    const float top = (start.position.y + end.position.y) * 0.5f - underline->LineOffset;
    const float bottom = top - underline->LineThickness;
    const float xs[4] = {start.position.x, end.position.x, end.position.x, start.position.x};
    const float ys[4] = {top, top, bottom, bottom};
    const engine::Vector2 uv = underline->GetFillUV();
    for (int k = 0; k < 4; ++k) {
      const UIVertex& corner = v[static_cast<std::size_t>(textVertices + k)];
      EXPECT_FLOAT_EQ(corner.position.x, xs[k]) << "corner " << k;
      EXPECT_FLOAT_EQ(corner.position.y, ys[k]) << "corner " << k;
      EXPECT_FLOAT_EQ(corner.position.z, 0.0f);
      EXPECT_EQ(corner.color, engine::Color32(underline->UnderlineColor));
      EXPECT_EQ(corner.uv0, uv);
    }
    // The line's two triangles come after all of the text's.
    const auto& indices = text->BuiltMesh().Indices();
    ASSERT_GE(indices.size(), 6u);
    for (std::size_t i = indices.size() - 6; i < indices.size(); ++i) EXPECT_GE(indices[i], textVertices);
  }

  engine::RectTransform* rect = nullptr;
  engine::Text* text = nullptr;
  Underline* underline = nullptr;
};

TEST_F(UnderlineTest, ASingleCharacterIsUnderlinedAcrossItsQuad) {
  AddUnderline("g");
  ExpectLine(4, 2);
  // The defaults: 1 below the glyph's bottom, 2 high, black.
  EXPECT_FLOAT_EQ(Mesh()[4].position.y, Mesh()[3].position.y - 1.0f);
  EXPECT_FLOAT_EQ(Mesh()[7].position.y, Mesh()[3].position.y - 3.0f);
  EXPECT_EQ(Mesh()[4].color, engine::Color32(0, 0, 0, 255));
}

TEST_F(UnderlineTest, AWordIsUnderlinedFromTheFirstToTheLastQuad) {
  AddUnderline("Sea");
  ExpectLine(12, 10);
}

TEST_F(UnderlineTest, SeveralLinesGetOneLineFromFirstToLastCharacter) {
  AddUnderline("ab\ncd");
  const int textVertices = static_cast<int>(Mesh().size()) - 4;
  ExpectLine(textVertices, textVertices - 2);
}

TEST_F(UnderlineTest, TheTextsOwnVerticesAreNotChanged) {
  AddUnderline("Sea");
  const std::vector<UIVertex> with(Mesh().begin(), Mesh().begin() + 12);
  underline->SetEnabled(false);
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_EQ(Mesh().size(), 12u) << "a disabled underline adds nothing";
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(Mesh()[i].position, with[i].position);
    EXPECT_EQ(Mesh()[i].color, with[i].color);
  }
  underline->SetEnabled(true);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Mesh().size(), 16u) << "back at the next rebuild";
}

TEST_F(UnderlineTest, NewSettingsShowAtTheNextRebuild) {
  AddUnderline("Sea");
  underline->UnderlineColor = {1, 0, 0, 1};
  underline->LineOffset = 4.0f;
  underline->LineThickness = 6.0f;
  text->SetVerticesDirty();
  engine::Canvas::ForceUpdateCanvases();
  ExpectLine(12, 10);
  EXPECT_EQ(Mesh()[12].color, engine::Color32(255, 0, 0, 255));
}

TEST_F(UnderlineTest, AnEmptyTextGetsNoLine) {
  AddUnderline("");
  EXPECT_TRUE(Mesh().empty());
}

TEST_F(UnderlineTest, FewerThanOneWholeQuadIsLeftAlone) {
  AddUnderline("Sea");
  engine::VertexHelper partial;
  for (int i = 0; i < 3; ++i) partial.AddVert(UIVertex{});
  partial.AddTriangle(0, 1, 2);
  underline->ModifyMesh(partial);
  EXPECT_EQ(partial.CurrentVertCount(), 3);
}

TEST_F(UnderlineTest, TheFillCoordinateIsTheCentreOfTheStarGlyph) {
  AddUnderline("Sea");
  engine::CharacterInfo star;
  ASSERT_TRUE(text->GetFont()->GetCharacterInfo(U'*', star, text->FontSize(), text->GetFontStyle()))
      << "requested at creation";
  const engine::Vector2 uv = underline->GetFillUV();
  EXPECT_FLOAT_EQ(uv.x, (star.uvBottomLeft.x + star.uvBottomRight.x + star.uvTopLeft.x + star.uvTopRight.x) * 0.25f);
  EXPECT_FLOAT_EQ(uv.y, (star.uvBottomLeft.y + star.uvBottomRight.y + star.uvTopLeft.y + star.uvTopRight.y) * 0.25f);
}

TEST_F(UnderlineTest, AGlyphTheFontCannotGiveIsLoggedAndReadsAsZero) {
  AddUnderline("Sea");
  text->SetFontSize(37);
  engine::LogCapture log;
  EXPECT_EQ(underline->GetFillUV(), engine::Vector2::Zero());
  EXPECT_TRUE(log.Contains("GetCharacterInfo failed"));
  underline->RequestFillGlyph();
  log.Clear();
  EXPECT_NE(underline->GetFillUV(), engine::Vector2::Zero());
  EXPECT_FALSE(log.Contains("GetCharacterInfo failed"));
}

TEST_F(UnderlineTest, ATextWithoutAFontRemovesTheUnderline) {
  text->SetFont(nullptr);
  engine::LogCapture log;
  rect->GetGameObject()->AddComponent<Underline>();
  EXPECT_TRUE(log.Contains("Text.font is null"));
  EXPECT_EQ(rect->GetGameObject()->GetComponent<Underline>(), nullptr);
}

TEST_F(UnderlineTest, AnElementWithoutATextRemovesTheUnderline) {
  engine::RectTransform* bare = Element("Bare");
  engine::LogCapture log;
  bare->GetGameObject()->AddComponent<Underline>();
  EXPECT_TRUE(log.Contains("Underline on 'Bare' has no Text"));
  EXPECT_EQ(bare->GetGameObject()->GetComponent<Underline>(), nullptr);
}

TEST_F(UnderlineTest, ADestroyedUnderlineStopsListeningToTheText) {
  AddUnderline("Sea");
  engine::DestroyImmediate(underline);
  // A material change after the destruction must not reach the freed component.
  text->SetAllDirty();
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Mesh().size(), 12u);
}

}  // namespace
