/*
 * Checks the text component inside a canvas: the mesh it builds, its rich text switch, its answer
 * to a font atlas rebuild and its preferred sizes. Setters only mark the text as changed;
 * Canvas::ForceUpdateCanvases builds the mesh, so a test calls it before reading BuiltMesh.
 * Preferred sizes are read straight after the setters, without such a pass.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class TextTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    label = Element("Label", nullptr, {0, 0}, {300, 100});
    text = label->GetGameObject()->AddComponent<Text>();
    ASSERT_NE(text->GetFont(), nullptr) << "the UI tests need fonts-dejavu-core installed";
  }
  RectTransform* label = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, DrawsOneQuadPerCharacterInItsColour) {
  text->SetText("Go go");
  text->SetColor({0, 0, 1, 1});
  text->SetFontSize(30);
  Canvas::ForceUpdateCanvases();
  const VertexHelper& mesh = text->BuiltMesh();
  // Five characters, the space included, at four vertices and six indices each.
  EXPECT_EQ(mesh.CurrentVertCount(), 20);
  EXPECT_EQ(mesh.CurrentIndexCount(), 30);
  EXPECT_EQ(mesh.Vertices()[0].color, Color32(0, 0, 255, 255));
  CharacterInfo g;
  EXPECT_TRUE(text->GetFont()->GetCharacterInfo(U'G', g, 30)) << "the text put its characters in the atlas";
  EXPECT_EQ(text->CachedTextGenerator().LineCount(), 1);
}

TEST_F(TextTest, RichTextIsOffUntilTurnedOn) {
  EXPECT_FALSE(text->SupportRichText());
  text->SetText("<b>x</b>");
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->BuiltMesh().CurrentVertCount(), 32);
  text->SetSupportRichText(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->BuiltMesh().CurrentVertCount(), 4);
}

TEST_F(TextTest, FontAtlasRebuildMarksTheTextAndItsMaterialDirty) {
  text->SetText("abc");
  Canvas::ForceUpdateCanvases();
  int materialCallbacks = 0;
  Subscription listener = text->RegisterDirtyMaterialCallback([&] { ++materialCallbacks; });
  Font::textureRebuilt.Invoke(*text->GetFont());
  EXPECT_EQ(materialCallbacks, 1);
  EXPECT_TRUE(text->VerticesDirty());
  // Ends the subscription, so the SetAllDirty that follows must leave the count at 1.
  listener.Reset();
  text->SetAllDirty();
  EXPECT_EQ(materialCallbacks, 1);

  // A disabled text does not listen; it rebuilds when enabled again.
  Canvas::ForceUpdateCanvases();
  // The pass just before cleared the dirty state, so the check below sees only what the event
  // does.
  text->SetEnabled(false);
  Font::textureRebuilt.Invoke(*text->GetFont());
  EXPECT_FALSE(text->VerticesDirty());
}

TEST_F(TextTest, PreferredSizeFollowsTheTextAndTheWidth) {
  text->SetText("one two three four five six");
  text->SetFontSize(20);
  const float oneLine = text->GetFont()->LineHeight(20);
  EXPECT_GT(text->PreferredWidth(), 0.0f);
  // One unit to spare keeps rounding from wrapping the last word.
  label->SetSizeDelta({text->PreferredWidth() + 1, 100});
  EXPECT_FLOAT_EQ(text->PreferredHeight(), oneLine);
  // Half the width forces at least two lines; 1.5 line heights lies between one line and two.
  label->SetSizeDelta({text->PreferredWidth() / 2, 100});
  EXPECT_GT(text->PreferredHeight(), oneLine * 1.5f);
}

TEST_F(TextTest, TextWithoutAFontDrawsNothing) {
  text->SetText("abc");
  text->SetFont(nullptr);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->BuiltMesh().CurrentVertCount(), 0);
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 0.0f);
}

}  // namespace
}  // namespace engine
