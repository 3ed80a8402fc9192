/*
 * Tests fonts that render glyphs on request into a shared atlas texture. A request adds glyphs for
 * one size and style, after which the character info gives their metrics and texture corners; when
 * room runs out the atlas grows, hands out a new texture and raises a static event. Tests that
 * depend on the atlas's size or contents load a font of their own, because the default font is
 * shared by the whole process. The last test adds canvases, to check that draw lists built before
 * a growth follow the new texture.
 */
#include "engine/ui/Font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/SceneTestSupport.h"

namespace engine {
namespace {

// A fatal assertion can't be used in a function that returns a value, so a missing font is only
// recorded here and the callers assert again before they use the pointer.
std::shared_ptr<Font> DefaultFont() {
  auto font = Font::GetDefault();
  EXPECT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
  return font;
}

// Alpha of the atlas pixel under a texture coordinate, with one byte a pixel and rows counted from
// v = 0. In an atlas 256 wide, u = 0.5 gives column 128. Both coordinates must be below 1: u = 1
// would index the start of the next row. Calling Pixels() is also the read that makes the atlas
// paint itself.
std::uint8_t AlphaAt(const Font& font, Vector2 uv) {
  const int x = static_cast<int>(uv.x * static_cast<float>(font.AtlasWidth()));
  const int y = static_cast<int>(uv.y * static_cast<float>(font.AtlasHeight()));
  return font.AtlasTexture()->Pixels()[static_cast<std::size_t>(y * font.AtlasWidth() + x)];
}

Vector2 Centre(const CharacterInfo& info) {
  return (info.uvBottomLeft + info.uvBottomRight + info.uvTopLeft + info.uvTopRight) * 0.25f;
}

// The atlas holds no pixels of its own: they are painted from the glyphs
// when read; after a back end dropped them, it is handed only the glyphs
// added since its upload, and a read paints old and new alike.
TEST(FontTest, TheAtlasPaintsItsGlyphsWhenReadAndHandsOutOnlyTheOnesAddedSince) {
  auto font = Font::FromFiles("Painted", Font::FindFontFile("DejaVuSans.ttf"));
  ASSERT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
  ASSERT_TRUE(font->RequestCharactersInTexture("*", 40));
  const std::shared_ptr<Texture2D> atlas = font->AtlasTexture();
  // Has to come before the first AlphaAt, which reads the pixels and so makes the atlas hold them.
  EXPECT_FALSE(atlas->HoldsPixels()) << "nothing has read the atlas yet";
  CharacterInfo star;
  ASSERT_TRUE(font->GetCharacterInfo(U'*', star, 40));
  EXPECT_GT(AlphaAt(*font, Centre(star)), 128) << "painted when read";

  ASSERT_TRUE(atlas->ReleasePixels()) << "a back end drops them after its upload";
  // Stands for the state a back end has uploaded; PaintRegions below hands out what was added
  // after this revision.
  const std::uint64_t uploaded = atlas->Revision();
  ASSERT_TRUE(font->RequestCharactersInTexture("X", 40));
  ASSERT_EQ(font->AtlasTexture(), atlas) << "room left: no rebuild";
  CharacterInfo x;
  ASSERT_TRUE(font->GetCharacterInfo(U'X', x, 40));
  std::vector<std::array<int, 4>> handed;
  atlas->PaintRegions(uploaded, [&](int left, int bottom, int w, int h, std::span<const std::uint8_t> pixels) {
    handed.push_back({left, bottom, w, h});
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(w * h));
  });
  ASSERT_EQ(handed.size(), 1u) << "only the glyph added since the upload";
  EXPECT_EQ(handed[0][2], x.GlyphWidth());
  EXPECT_EQ(handed[0][3], x.GlyphHeight());
  // The region's left edge is a pixel column, so dividing it by the atlas width must give the
  // glyph's left texture coordinate. With the size checks above, the region is the glyph's own box
  // with no margin.
  EXPECT_FLOAT_EQ(static_cast<float>(handed[0][0]) / static_cast<float>(font->AtlasWidth()), x.uvBottomLeft.x);
  // Handing out regions is not a read of the whole atlas, so it leaves the pixels released.
  EXPECT_FALSE(atlas->HoldsPixels());
  EXPECT_GT(AlphaAt(*font, Centre(x)), 128) << "a glyph added after the release shows when read";
  EXPECT_GT(AlphaAt(*font, Centre(star)), 128) << "and the glyphs from before it too";

  // Held again: a new glyph goes straight into the pixels.
  ASSERT_TRUE(font->RequestCharactersInTexture("+", 40));
  // The AlphaAt calls above painted the atlas again, and adding a glyph must not throw those
  // pixels away.
  EXPECT_TRUE(atlas->HoldsPixels());
  CharacterInfo plus;
  ASSERT_TRUE(font->GetCharacterInfo(U'+', plus, 40));
  EXPECT_GT(AlphaAt(*font, Centre(plus)), 128);
}

TEST(FontTest, GivesCharacterInfoOnlyForRequestedSizeAndStyle) {
  // A font of its own: the default font keeps the glyphs every earlier test
  // in the process asked for.
  auto font = Font::FromFiles("Requested", Font::FindFontFile("DejaVuSans.ttf"),
                              Font::FindFontFile("DejaVuSans-Bold.ttf"));
  ASSERT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
  CharacterInfo info;
  // Asking for the info does not render a missing glyph; only a request does.
  EXPECT_FALSE(font->GetCharacterInfo(U'Q', info, 31, FontStyle::Normal));
  ASSERT_TRUE(font->RequestCharactersInTexture("Q", 31, FontStyle::Normal));
  ASSERT_TRUE(font->GetCharacterInfo(U'Q', info, 31, FontStyle::Normal));
  EXPECT_EQ(info.size, 31);
  EXPECT_EQ(info.index, U'Q');
  // Size and style are both part of what identifies a glyph, so a neighbouring size or the bold
  // face of the same letter is still missing.
  EXPECT_FALSE(font->GetCharacterInfo(U'Q', info, 32, FontStyle::Normal));
  EXPECT_FALSE(font->GetCharacterInfo(U'Q', info, 31, FontStyle::Bold));
}

TEST(FontTest, AFullAtlasGrowsOneSideAtATime) {
  auto font = Font::FromFiles("Growing", Font::FindFontFile("DejaVuSans.ttf"));
  ASSERT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
  // Starts with the size before any growth and gains one entry a rebuild, so four entries mean
  // three rebuilds.
  std::vector<std::pair<int, int>> sizes{{font->AtlasWidth(), font->AtlasHeight()}};
  // The event is shared by all fonts, hence the check that the rebuilt one is ours.
  const ActionId id = Font::textureRebuilt.AddListener([&](Font& f) {
    if (&f == font.get()) sizes.emplace_back(f.AtlasWidth(), f.AtlasHeight());
  });
  // One large glyph a request: each overflow is met by a single step.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (std::size_t i = 0; i < letters.size() && sizes.size() < 4; ++i) {
    font->RequestCharactersInTexture(letters.substr(i, 1), 110);
  }
  // The listener refers to locals of this test, so it must be gone before they are.
  Font::textureRebuilt.RemoveListener(id);
  ASSERT_EQ(sizes.size(), 4u) << "the glyphs overflowed the atlas three times";
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    const auto [w, h] = sizes[i - 1];
    // Equal sides double the width. An atlas starting as a square of side s would go to 2s x s,
    // then 2s x 2s, then 4s x 2s.
    const std::pair<int, int> next = w <= h ? std::make_pair(2 * w, h) : std::make_pair(w, 2 * h);
    EXPECT_EQ(sizes[i], next) << "rebuild " << i << " doubles the shorter side, the width first";
  }
  EXPECT_EQ(font->AtlasTexture()->Width(), font->AtlasWidth());
  EXPECT_EQ(font->AtlasTexture()->Height(), font->AtlasHeight());
  CharacterInfo a;
  EXPECT_TRUE(font->GetCharacterInfo(U'A', a, 110)) << "the first glyph survived every rebuild";
}

TEST(FontTest, GlyphBoxAndUVCornersDescribeTheRenderedGlyph) {
  auto font = DefaultFont();
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->RequestCharactersInTexture("*g", 40, FontStyle::Normal));
  CharacterInfo star;
  ASSERT_TRUE(font->GetCharacterInfo(U'*', star, 40, FontStyle::Normal));
  EXPECT_GT(star.advance, 0);
  EXPECT_GT(star.GlyphWidth(), 0);
  EXPECT_GT(star.GlyphHeight(), 0);
  EXPECT_GT(star.minY, 0) << "an asterisk sits above the baseline";
  // Left is below right and bottom below top, so the glyph lies upright in the atlas, neither
  // mirrored nor turned. The two equalities after this make its box parallel to the atlas's sides.
  EXPECT_LT(star.uvBottomLeft.x, star.uvBottomRight.x);
  EXPECT_LT(star.uvBottomLeft.y, star.uvTopLeft.y);
  EXPECT_FLOAT_EQ(star.uvTopRight.x, star.uvBottomRight.x);
  EXPECT_FLOAT_EQ(star.uvTopRight.y, star.uvTopLeft.y);
  const Vector2 centre = (star.uvBottomLeft + star.uvBottomRight + star.uvTopLeft + star.uvTopRight) * 0.25f;
  EXPECT_GT(AlphaAt(*font, centre), 128) << "the asterisk's arms cross at its centre";

  CharacterInfo g;
  ASSERT_TRUE(font->GetCharacterInfo(U'g', g, 40, FontStyle::Normal));
  EXPECT_LT(g.minY, 0) << "a descender reaches below the baseline";
}

TEST(FontTest, WhiteSpaceHasAnAdvanceButNoGlyph) {
  auto font = DefaultFont();
  ASSERT_NE(font, nullptr);
  ASSERT_TRUE(font->RequestCharactersInTexture(" \n", 20));
  CharacterInfo space;
  ASSERT_TRUE(font->GetCharacterInfo(U' ', space, 20));
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(space.GlyphWidth(), 0);
  CharacterInfo newline;
  // A line break is still a known character: the lookup succeeds, with an advance of zero.
  ASSERT_TRUE(font->GetCharacterInfo(U'\n', newline, 20));
  EXPECT_EQ(newline.advance, 0);
}

TEST(FontTest, BoldFaceIsWider) {
  auto font = DefaultFont();
  ASSERT_NE(font, nullptr);
  // Advance is asked directly, with no request for the glyphs in this test.
  EXPECT_GT(font->Advance(U'W', 50, FontStyle::Bold), font->Advance(U'W', 50, FontStyle::Normal));
}

TEST(FontTest, GrowingTheAtlasRaisesTextureRebuiltAndKeepsGlyphs) {
  // A font of its own, so the atlas starts at its first size.
  auto font = Font::FromFiles("Fresh", Font::FindFontFile("DejaVuSans.ttf"));
  ASSERT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
  int rebuilt = 0;
  const ActionId id = Font::textureRebuilt.AddListener([&](Font& f) {
    if (&f == font.get()) ++rebuilt;
  });
  // Read before the request, so that the small glyph's effect on the revision can be seen while
  // the texture is still the same one.
  const auto revision = font->AtlasTexture()->Revision();
  ASSERT_TRUE(font->RequestCharactersInTexture("A", 12));
  EXPECT_GT(font->AtlasTexture()->Revision(), revision) << "new glyphs mark the texture changed";
  EXPECT_EQ(rebuilt, 0) << "room left: no rebuild";
  const int widthBefore = font->AtlasWidth();
  // Held, so that no new texture can take its address.
  const std::shared_ptr<Texture2D> before = font->AtlasTexture();
  // Large glyphs of many characters overflow the first atlas.
  std::string many;
  for (char c = 'a'; c <= 'z'; ++c) many.push_back(c);
  // All 26 letters go in with a single request, which may need more than one growth step. That is
  // why the count below is checked as at least one.
  ASSERT_TRUE(font->RequestCharactersInTexture(many, 120));
  Font::textureRebuilt.RemoveListener(id);
  EXPECT_GT(font->AtlasWidth(), widthBefore);
  EXPECT_NE(font->AtlasTexture(), before) << "a rebuild hands out a new texture";
  EXPECT_EQ(font->AtlasTexture()->Width(), font->AtlasWidth());
  EXPECT_EQ(font->AtlasTexture()->Height(), font->AtlasHeight());
  EXPECT_GE(rebuilt, 1);
  CharacterInfo a;
  EXPECT_TRUE(font->GetCharacterInfo(U'A', a, 12)) << "glyphs from before the rebuild are kept";
  CharacterInfo z;
  ASSERT_TRUE(font->GetCharacterInfo(U'z', z, 120));
  const Vector2 centre = (z.uvBottomLeft + z.uvTopRight) * 0.5f;
  // The middle of a z lies on its diagonal stroke, so some ink is expected there.
  EXPECT_GT(AlphaAt(*font, centre), 0);
}

TEST(FontTest, BadFontDataIsLoggedAndGivesNoFont) {
  // Must exist before the calls below, whose messages it collects.
  LogCapture capture;
  Font::Faces faces;
  faces.regular = {1, 2, 3, 4};
  // Four bytes can't hold a font. Failure is reported as a null pointer and a log message, so
  // callers have to check the result.
  EXPECT_EQ(Font::FromMemory("Broken", std::move(faces)), nullptr);
  EXPECT_TRUE(capture.Contains("Font \"Broken\" has no readable regular face"));
  EXPECT_EQ(Font::FromFiles("Missing", "/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(capture.Contains("Font file not readable: /nonexistent/font.ttf"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using FontAtlasUiTest = scenetest::EngineTest;

// A text that grows the font's atlas on a later canvas frees the texture an
// earlier canvas's list was built with; the pass builds that list again.
TEST_F(FontAtlasUiTest, EveryDrawListNamesTheCurrentAtlasAfterItGrows) {
  auto font = Font::FromFiles("Growing", Font::FindFontFile("DejaVuSans.ttf"));
  ASSERT_NE(font, nullptr) << "the UI tests need fonts-dejavu-core installed";
  // Builds a root canvas with one text child and returns the canvas. The labels share one font,
  // and so one atlas, which lets the second label's glyphs disturb the first label's draw list.
  const auto label = [&](const char* name, const std::string& text, int size) {
    GameObject* object = GameObject::Create<RectTransform>(name);
    object->AddComponent<Canvas>();
    GameObject* child = GameObject::Create<RectTransform>("Text", object->GetTransform());
    child->GetComponent<RectTransform>()->SetSizeDelta({2000.0f, 400.0f});
    auto* t = child->AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(size);
    t->SetText(text);
    return object->GetComponent<Canvas>();
  };
  Canvas* first = label("First", "A", 12);
  Canvas::ForceUpdateCanvases();
  // Taken after the first list is built, so that a later increase shows the atlas grew while that
  // list already existed.
  const std::uint64_t generation = Font::AtlasGeneration();
  label("Second", "abcdefghijklmnopqrstuvwxyz", 120);
  Canvas::ForceUpdateCanvases();
  ASSERT_GT(Font::AtlasGeneration(), generation) << "the big glyphs should have grown the atlas";
  // With no batches the loop below would pass without checking anything.
  ASSERT_FALSE(first->DrawList().batches.empty());
  for (const auto& batch : first->DrawList().batches) {
    EXPECT_EQ(batch.texture, font->AtlasTexture().get());
  }
}

}  // namespace
}  // namespace engine
