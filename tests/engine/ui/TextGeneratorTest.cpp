/*
 * Checks the layout the text generator makes of a string: quads and their corners, line breaks,
 * truncation, anchoring, best fit, rich text and preferred sizes. The fixture holds one font, one
 * block of settings and one generator; a test adjusts the settings, calls Populate, then reads the
 * vertices and lines that call left behind. Each character laid out owns four vertices in text
 * order, so character n starts at vertex 4 * n. Expected sizes are mostly asked of the same font,
 * so few numbers depend on its glyph shapes.
 */
#include "engine/ui/TextGenerator.h"

#include <gtest/gtest.h>

#include "engine/ui/Font.h"

namespace engine {
namespace {

class TextGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::GetDefault();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a null
    // font.
    ASSERT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
    settings.font = font.get();
    settings.fontSize = 20;
    // With the pivot at its middle, the 400 by 200 rectangle runs from (-200, -100) to (200, 100).
    settings.generationExtents = {400.0f, 200.0f};
    settings.pivot = {0.5f, 0.5f};
  }

  // Measures with a generator of its own, so the layout a test holds in generator is left alone.
  // The settings count as they stand at the call.
  float Width(std::string_view text) {
    TextGenerator measure;
    return measure.GetPreferredWidth(text, settings);
  }
  float LineHeight() const { return font->LineHeight(settings.fontSize); }

  // Declared before the settings and so destroyed after them: they hold only a plain pointer to
  // it.
  std::shared_ptr<Font> font;
  TextGenerationSettings settings;
  TextGenerator generator;
};

// quads counts characters, not bytes, and includes spaces and line breaks.
struct QuadCase {
  const char* text;
  int quads;
};

class TextQuadCountTest : public TextGeneratorTest,
                          public ::testing::WithParamInterface<QuadCase> {};

TEST_P(TextQuadCountTest, EveryCharacterGetsOneQuad) {
  generator.Populate(GetParam().text, settings);
  EXPECT_EQ(generator.VertexCount(), 4 * GetParam().quads);
}

// "a\n\nb\n" is two letters and three breaks, so 5. The accented letter takes two bytes of UTF-8
// but one quad, so six bytes also give 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextQuadCountTest,
    ::testing::Values(QuadCase{"", 0}, QuadCase{"abc", 3}, QuadCase{"a b", 3}, QuadCase{"   ", 3},
                      QuadCase{"a\nb", 3}, QuadCase{"a\n\nb\n", 5}, QuadCase{"h\xC3\xA9llo", 5},
                      QuadCase{"tab\there", 8}));

TEST_F(TextGeneratorTest, QuadCornersRunTopLeftTopRightBottomRightBottomLeft) {
  generator.Populate("W", settings);
  ASSERT_EQ(generator.VertexCount(), 4);
  const auto& v = generator.Verts();
  EXPECT_FLOAT_EQ(v[0].position.y, v[1].position.y);
  EXPECT_FLOAT_EQ(v[2].position.y, v[3].position.y);
  EXPECT_GT(v[0].position.y, v[3].position.y);
  EXPECT_FLOAT_EQ(v[0].position.x, v[3].position.x);
  EXPECT_FLOAT_EQ(v[1].position.x, v[2].position.x);
  EXPECT_LT(v[0].position.x, v[1].position.x);
  // Comparing the uvs corner by corner catches a glyph drawn mirrored, which the positions alone
  // would not show.
  CharacterInfo info;
  ASSERT_TRUE(font->GetCharacterInfo(U'W', info, 20));
  EXPECT_EQ(v[0].uv0, info.uvTopLeft);
  EXPECT_EQ(v[1].uv0, info.uvTopRight);
  EXPECT_EQ(v[2].uv0, info.uvBottomRight);
  EXPECT_EQ(v[3].uv0, info.uvBottomLeft);
  EXPECT_EQ(v[0].color, Color32(255, 255, 255, 255));
}

TEST_F(TextGeneratorTest, SpaceQuadIsFlatOnTheBaselineAcrossItsAdvance) {
  generator.Populate("a b", settings);
  ASSERT_EQ(generator.VertexCount(), 12);
  const auto& v = generator.Verts();
  const float baseline = generator.Lines()[0].topY - font->Ascent(20);
  // Vertices 4 to 7 are the space's. Its top left (4) and bottom right (6) both lie on the
  // baseline, so the quad has width but no height.
  EXPECT_FLOAT_EQ(v[4].position.y, baseline);
  EXPECT_FLOAT_EQ(v[6].position.y, baseline);
  EXPECT_FLOAT_EQ(v[5].position.x - v[4].position.x,
                  static_cast<float>(font->Advance(U' ', 20)));
  // The space starts where the a's advance ends.
  const float penA = v[4].position.x - static_cast<float>(font->Advance(U'a', 20));
  EXPECT_FLOAT_EQ(penA, -200.0f);
}

TEST_F(TextGeneratorTest, LinesStepDownByLineHeightTimesSpacing) {
  for (float spacing : {1.0f, 1.5f, 0.8f}) {
    settings.lineSpacing = spacing;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    generator.Populate("x\nx\nx", settings);
    ASSERT_EQ(generator.LineCount(), 3);
    ASSERT_EQ(generator.VertexCount(), 20);
    // The x's are characters 0, 2 and 4. Being the same glyph, they sit equally far from their
    // baselines, so that offset cancels out of the differences below.
    const auto& v = generator.Verts();
    // Vertex 3 is the first x's bottom-left; vertex 11 the second x's; 19 the third's.
    EXPECT_NEAR(v[3].position.y - v[11].position.y, LineHeight() * spacing, 1e-3f) << spacing;
    EXPECT_NEAR(v[11].position.y - v[19].position.y, LineHeight() * spacing, 1e-3f) << spacing;
    EXPECT_FLOAT_EQ(v[3].position.x, v[11].position.x) << "each line starts at the left edge";
    // The line break's quad sits where its line ends.
    EXPECT_FLOAT_EQ(v[4].position.x, v[5].position.x);
  }
}

TEST_F(TextGeneratorTest, WrapsAtTheLastSpaceThatFits) {
  // This width ends inside "world", so the whole word has to move down, not just the letters that
  // do not fit.
  settings.generationExtents = {Width("hello wo"), 200.0f};
  generator.Populate("hello world", settings);
  ASSERT_EQ(generator.LineCount(), 2);
  EXPECT_EQ(generator.Lines()[0].startCharIdx, 0);
  EXPECT_EQ(generator.Lines()[0].endCharIdx, 6) << "the space stays at the end of the first line";
  EXPECT_EQ(generator.Lines()[1].startCharIdx, 6);
  // The line's width leaves out the space it ends with, though that space is within its character
  // range.
  EXPECT_FLOAT_EQ(generator.Lines()[0].width, Width("hello"));
  // All 11 characters keep their quads, and a wrap adds none of its own: 4 * 11 = 44.
  EXPECT_EQ(generator.VertexCount(), 44);

  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  generator.Populate("hello world", settings);
  EXPECT_EQ(generator.LineCount(), 1);
}

TEST_F(TextGeneratorTest, WordLongerThanTheLineBreaksBetweenCharacters) {
  // The lines are "abc", "def" and "g", starting at 0, 3 and 6. This relies on "def" being no
  // wider than "abc" in the font.
  settings.generationExtents = {Width("abc"), 200.0f};
  generator.Populate("abcdefg", settings);
  ASSERT_EQ(generator.LineCount(), 3);
  EXPECT_EQ(generator.Lines()[1].startCharIdx, 3);
  EXPECT_EQ(generator.Lines()[2].startCharIdx, 6);
}

TEST_F(TextGeneratorTest, TruncationDropsLinesBelowTheRectangle) {
  // Room for one line and a half: the second line would cross the bottom edge.
  settings.generationExtents = {400.0f, LineHeight() * 1.5f};
  generator.Populate("one\ntwo", settings);
  EXPECT_EQ(generator.LineCount(), 1);
  EXPECT_EQ(generator.VertexCount(), 16) << "'one' and its line break";

  settings.verticalOverflow = VerticalWrapMode::Overflow;
  generator.Populate("one\ntwo", settings);
  EXPECT_EQ(generator.LineCount(), 2);
  EXPECT_EQ(generator.VertexCount(), 28);
}

// column and row pick the expected left edge and top from the two arrays in the test.
struct AnchorCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
};

class TextAnchorTest : public TextGeneratorTest,
                       public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchorTest, PlacesTheBlockInItsRectangle) {
  const AnchorCase& c = GetParam();
  settings.textAnchor = c.anchor;
  // The uneven pivot puts the rectangle off centre in both directions, so a layout that ignored
  // the pivot or swapped its axes would miss.
  settings.pivot = {0.25f, 0.75f};  // rectangle from (-100, -150) to (300, 50)
  generator.Populate("Hi\nHi", settings);
  ASSERT_EQ(generator.LineCount(), 2);
  const float width = Width("Hi");
  const float block = LineHeight() * 2.0f;
  // The rectangle's middle is (100, -50). A centred line starts half its width left of 100, and a
  // middle block's top is half its height above -50.
  const float expectedLeft[] = {-100.0f, 100.0f - width * 0.5f, 300.0f - width};
  const float expectedTop[] = {50.0f, -50.0f + block * 0.5f, -150.0f + block};
  EXPECT_NEAR(generator.Lines()[0].topY, expectedTop[c.row], 1e-3f);
  CharacterInfo h;
  ASSERT_TRUE(font->GetCharacterInfo(U'H', h, 20));
  // The glyph's own left offset is taken off to get back to where the line starts.
  const float pen = generator.Verts()[0].position.x - static_cast<float>(h.minX);
  EXPECT_NEAR(pen, expectedLeft[c.column], 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAnchorTest,
    ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0}, AnchorCase{TextAnchor::UpperCenter, 1, 0},
                      AnchorCase{TextAnchor::UpperRight, 2, 0}, AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                      AnchorCase{TextAnchor::MiddleCenter, 1, 1}, AnchorCase{TextAnchor::MiddleRight, 2, 1},
                      AnchorCase{TextAnchor::LowerLeft, 0, 2}, AnchorCase{TextAnchor::LowerCenter, 1, 2},
                      AnchorCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
  // Without wrapping the text stays on one line, so its preferred width can be held against the
  // 150.
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.resizeTextForBestFit = true;
  settings.resizeTextMinSize = 8;
  settings.resizeTextMaxSize = 60;
  settings.generationExtents = {150.0f, 200.0f};
  generator.Populate("Best fitting", settings);
  const int chosen = generator.FontSizeUsedForBestFit();
  // Strictly between the limits, so the size was found by fitting and chosen + 1 is still an
  // allowed size.
  ASSERT_GT(chosen, 8);
  ASSERT_LT(chosen, 60);
  // The copy still asks for best fit, so the two checks can hold together only if the preferred
  // width is measured at fontSize.
  TextGenerationSettings at = settings;
  at.fontSize = chosen;
  EXPECT_LE(TextGenerator().GetPreferredWidth("Best fitting", at), 150.0f);
  at.fontSize = chosen + 1;
  EXPECT_GT(TextGenerator().GetPreferredWidth("Best fitting", at), 150.0f);
  CharacterInfo info;
  EXPECT_TRUE(font->GetCharacterInfo(U'B', info, chosen)) << "the chosen size is in the atlas";

  settings.generationExtents = {1.0f, 1.0f};
  generator.Populate("Best fitting", settings);
  EXPECT_EQ(generator.FontSizeUsedForBestFit(), 8) << "nothing fits: the smallest size";
}

TEST_F(TextGeneratorTest, RichTextTagsDrawNothingAndStyleTheirCharacters) {
  settings.richText = true;
  generator.Populate("<b>W</b><color=#FF000080>r</color>", settings);
  ASSERT_EQ(generator.VertexCount(), 8);
  // The quad must be as wide as the bold glyph, which shows the tag chose the style as well as
  // vanishing.
  EXPECT_FLOAT_EQ(generator.Verts()[1].position.x - generator.Verts()[0].position.x,
                  static_cast<float>([&] {
                    CharacterInfo bold;
                    font->GetCharacterInfo(U'W', bold, 20, FontStyle::Bold);
                    return bold.GlyphWidth();
                  }()));
  // Vertex 4 begins the "r", the second character drawn; hex 80 is an alpha of 128.
  EXPECT_EQ(generator.Verts()[4].color, Color32(255, 0, 0, 128));

  settings.richText = false;
  generator.Populate("<b>W</b>", settings);
  EXPECT_EQ(generator.VertexCount(), 8 * 4) << "tags are plain text when rich text is off";
}

TEST_F(TextGeneratorTest, PreferredSizeMeasuresTheLongestLineAndAllLines) {
  EXPECT_FLOAT_EQ(generator.GetPreferredWidth("ab\nabcd", settings), Width("abcd"));
  settings.lineSpacing = 2.0f;
  // The first line counts one line height and the next one two, by the spacing: 1 + 2 = 3.
  EXPECT_NEAR(generator.GetPreferredHeight("ab\nabcd", settings), LineHeight() * 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(generator.GetPreferredHeight("", settings), 0.0f);
}

TEST_F(TextGeneratorTest, NoFontLaysOutNothing) {
  settings.font = nullptr;
  EXPECT_FALSE(generator.Populate("abc", settings));
  EXPECT_EQ(generator.VertexCount(), 0);
}

}  // namespace
}  // namespace engine
