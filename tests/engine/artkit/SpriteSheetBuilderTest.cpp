/*
 * Tests the path from drawing to finished sprite atlas, from the bottom up. ImageCanvas is checked
 * by reading single pixels of drawn shapes and by copying into textures, IconPainter by how much
 * of its box it covers, and RectPacker by the positions it returns. The SpriteSheetBuilder tests
 * then join these: pictures are queued, Build packs and paints them onto pages, and sprites are
 * looked up in the resulting atlas. Pixel (x, y) has its centre at (x + 0.5, y + 0.5) and rows
 * count from the bottom, which the expected values depend on.
 */
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/artkit/IconPainter.h"
#include "engine/artkit/ImageCanvas.h"
#include "engine/artkit/RectPacker.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/core/Log.h"
#include "engine/resources/Texture2D.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Rect;
using engine::Vector2;

class ArtKitTest : public scenetest::EngineTest {};

// ---- ImageCanvas ---------------------------------------------------------

TEST_F(ArtKitTest, CircleIsSolidInsideClearOutsideAndBlendedOnItsEdge) {
  ImageCanvas canvas(32, 32);
  // The centre (16.5, 16.5) is the middle of pixel (16, 16). Pixel (26, 16) then lies exactly 10
  // away, on the rim, and pixel (31, 16) lies 15 away, well outside.
  canvas.FillCircle(Vector2(16.5f, 16.5f), 10.0f, Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(canvas.GetPixel(16, 16), Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(canvas.GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(canvas.GetPixel(31, 16).a, 0.0f);
  // The pixel whose centre lies on the rim is half covered.
  EXPECT_NEAR(canvas.GetPixel(26, 16).a, 0.5f, 0.01f);
}

TEST_F(ArtKitTest, ShapesLayOverEachOtherAndEraseCutsAHole) {
  ImageCanvas canvas(20, 20);
  canvas.Clear(Color(0.0f, 0.0f, 1.0f, 1.0f));
  // Half-transparent red over opaque blue: red is 1 * 0.5, blue 1 * (1 - 0.5), and alpha 0.5 + 1 *
  // 0.5 = 1, so the result stays opaque.
  canvas.FillRoundedRect(Rect(0.0f, 0.0f, 20.0f, 20.0f), 0.0f, Color(1.0f, 0.0f, 0.0f, 0.5f));
  const Color mixed = canvas.GetPixel(10, 10);
  EXPECT_NEAR(mixed.r, 0.5f, 1e-4f);
  EXPECT_NEAR(mixed.b, 0.5f, 1e-4f);
  EXPECT_NEAR(mixed.a, 1.0f, 1e-4f);
  // Erasing has to bring alpha down to 0, which drawing a transparent colour over the canvas would
  // not do. Pixel (1, 1) is about 12 away from the centre and keeps its paint.
  canvas.EraseCircle(Vector2(10.0f, 10.0f), 4.0f);
  EXPECT_EQ(canvas.GetPixel(10, 10).a, 0.0f);
  EXPECT_NEAR(canvas.GetPixel(1, 1).a, 1.0f, 1e-4f);
}

TEST_F(ArtKitTest, RoundedCornersAreCutAndStrokesStayInsideTheEdge) {
  ImageCanvas canvas(40, 30);
  const Rect all(0.0f, 0.0f, 40.0f, 30.0f);
  // The corner's arc is centred at (10, 10). The middle of pixel (0, 0) is about 13.4 from there,
  // beyond the radius of 10, while pixels halfway along the straight edges are fully covered.
  canvas.FillRoundedRect(all, 10.0f, Color::White());
  EXPECT_EQ(canvas.GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(canvas.GetPixel(39, 29).a, 0.0f);
  EXPECT_NEAR(canvas.GetPixel(20, 0).a, 1.0f, 1e-4f);
  EXPECT_NEAR(canvas.GetPixel(0, 15).a, 1.0f, 1e-4f);

  ImageCanvas outline(40, 30);
  // The stroke takes up the 3 pixels inward from the edge, so row 1 is solid and the middle of the
  // canvas stays clear.
  outline.StrokeRoundedRect(all, 10.0f, 3.0f, Color::White());
  EXPECT_NEAR(outline.GetPixel(20, 1).a, 1.0f, 1e-4f);
  EXPECT_EQ(outline.GetPixel(20, 15).a, 0.0f);
}

TEST_F(ArtKitTest, PolygonsMayBeConcave) {
  // An L: the notch is outside.
  const std::array<Vector2, 6> shape = {Vector2(2, 2), Vector2(18, 2), Vector2(18, 8),
                                        Vector2(8, 8),  Vector2(8, 18), Vector2(2, 18)};
  ImageCanvas canvas(20, 20);
  canvas.FillPolygon(shape, Color::White());
  EXPECT_NEAR(canvas.GetPixel(4, 15).a, 1.0f, 1e-4f);
  EXPECT_NEAR(canvas.GetPixel(15, 4).a, 1.0f, 1e-4f);
  // This pixel is inside the bounding box of the L but outside its outline, so filling the convex
  // hull would not pass unless the hull's edge missed it; the two arms are checked above.
  EXPECT_EQ(canvas.GetPixel(14, 14).a, 0.0f);

  engine::LogCapture log;
  // Two points enclose no area; the call is expected to log this and carry on.
  canvas.FillPolygon(std::span<const Vector2>(shape.data(), 2), Color::White());
  EXPECT_TRUE(log.Contains("ImageCanvas.FillPolygon needs at least 3 points, got 2"));
}

TEST_F(ArtKitTest, RingSectorCoversOnlyItsAngles) {
  ImageCanvas canvas(40, 40);
  // The upper half of a ring.
  canvas.FillRingSector(Vector2(20.0f, 20.0f), 10.0f, 18.0f, 0.0f, 180.0f, Color::White());
  // The middle of this pixel is 14.5 above the centre, between the radii 10 and 18. The next one
  // is 14.5 below, outside the angles, and the last lies in the ring's hole.
  EXPECT_NEAR(canvas.GetPixel(19, 34).a, 1.0f, 1e-4f);
  EXPECT_EQ(canvas.GetPixel(19, 5).a, 0.0f);
  EXPECT_EQ(canvas.GetPixel(20, 20).a, 0.0f);
}

TEST_F(ArtKitTest, CopyToWritesBottomRowFirstClipsAndMarksTheTextureChanged) {
  ImageCanvas canvas(2, 2);
  canvas.FillRoundedRect(Rect(0.0f, 0.0f, 2.0f, 1.0f), 0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f));  // bottom row red
  engine::Texture2D texture("page", 3, 3);
  // Taken before the copy, because the test needs only a rise in the revision and not a certain
  // value.
  const auto before = texture.Revision();
  canvas.CopyTo(texture, 2, 0);  // only the left column fits
  EXPECT_GT(texture.Revision(), before);
  const auto pixels = texture.Pixels();
  // Byte offset of a pixel in a texture 3 wide with 4 bytes per pixel: at(2, 1) is (1 * 3 + 2) * 4
  // = 20, and adding 3 reaches its alpha.
  const auto at = [&](int x, int y) { return static_cast<std::size_t>((y * 3 + x) * 4); };
  EXPECT_EQ(pixels[at(2, 0)], 255);      // red, bottom row
  EXPECT_EQ(pixels[at(2, 0) + 3], 255);  // opaque
  EXPECT_EQ(pixels[at(2, 1) + 3], 0);    // the canvas's clear upper row
  EXPECT_EQ(pixels[at(1, 0) + 3], 0);    // left of the copy: untouched

  // Alpha8 has one byte per pixel, so the index is y * 3 + x: 0 is the red bottom row, 3 the clear
  // pixel above it, and 2 the column that the canvas, 2 wide, does not reach.
  engine::Texture2D mask("mask", 3, 3, engine::TextureFormat::Alpha8);
  canvas.CopyTo(mask, 0, 0);
  EXPECT_EQ(mask.Pixels()[0], 255) << "a mask takes the alpha alone";
  EXPECT_EQ(mask.Pixels()[3], 0);
  EXPECT_EQ(mask.Pixels()[2], 0) << "outside the copy: untouched";
}

// ---- Icons -------------------------------------------------------------

class ArtKitIconTest : public ::testing::TestWithParam<engine::IconShape> {};

// The limits are loose on purpose, so that one test suits thin and bulky icons alike. Of 2304
// pixels, more than 115 and fewer than 2073 must be over half covered, which catches an empty
// drawing as well as a filled box.
TEST_P(ArtKitIconTest, PaintsAShapeInsideItsBoxWithRoomAround) {
  ImageCanvas canvas(48, 48);
  engine::IconPainter::Paint(canvas, GetParam(), Rect(0.0f, 0.0f, 48.0f, 48.0f), Color::White());
  int covered = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) covered += canvas.GetPixel(x, y).a > 0.5f ? 1 : 0;
  }
  EXPECT_GT(covered, 48 * 48 / 20) << "too little of the icon is drawn";
  EXPECT_LT(covered, 48 * 48 * 9 / 10) << "the icon fills its box";
  // The margin: corners stay clear.
  EXPECT_EQ(canvas.GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(canvas.GetPixel(47, 47).a, 0.0f);
}

// A shape is tested only if it is listed here, so a new IconShape value has to be added by hand.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ArtKitIconTest,
    ::testing::Values(engine::IconShape::Play, engine::IconShape::Pause, engine::IconShape::Close,
                      engine::IconShape::Check, engine::IconShape::Plus, engine::IconShape::Minus,
                      engine::IconShape::Star, engine::IconShape::Heart, engine::IconShape::ArrowLeft,
                      engine::IconShape::ArrowRight, engine::IconShape::ArrowUp, engine::IconShape::ArrowDown,
                      engine::IconShape::Lock, engine::IconShape::Home, engine::IconShape::Gear,
                      engine::IconShape::Sound, engine::IconShape::Mute));

// ---- RectPacker --------------------------------------------------------

TEST_F(ArtKitTest, PackerPlacesWithoutOverlapInsideThePageWithPadding) {
  std::vector<engine::RectPacker::Size> sizes;
  // The remainders spread the widths over 8 to 37 and the heights over 6 to 30, in a mixed but
  // repeatable order.
  for (int i = 0; i < 40; ++i) sizes.push_back({8 + (i * 7) % 30, 6 + (i * 11) % 25});
  engine::RectPacker packer(128, 2);
  const auto placements = packer.Pack(sizes);
  // Placements come back in the order of the input, one for each size. The loop below uses one
  // index for both lists, so a mismatch must stop the test here.
  ASSERT_EQ(placements.size(), sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto& p = placements[i];
    ASSERT_GE(p.page, 0);
    EXPECT_GE(p.x, 2);
    EXPECT_GE(p.y, 2);
    // 126 is the page's 128 less the padding of 2, which is kept along the page's edges too.
    EXPECT_LE(p.x + sizes[i].width, 126);
    EXPECT_LE(p.y + sizes[i].height, 126);
    // Comparing with the earlier rectangles only is enough to meet each pair once.
    for (std::size_t j = 0; j < i; ++j) {
      const auto& q = placements[j];
      // Positions are relative to a page, so rectangles on different pages may share them.
      if (q.page != p.page) continue;
      // Apart by the padding on at least one axis.
      const bool apart = p.x + sizes[i].width + 2 <= q.x || q.x + sizes[j].width + 2 <= p.x ||
                         p.y + sizes[i].height + 2 <= q.y || q.y + sizes[j].height + 2 <= p.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  EXPECT_GE(packer.PageCount(), 1);
}

TEST_F(ArtKitTest, PackerOpensPagesAndSkipsWhatFitsNone) {
  engine::RectPacker packer(64, 1);
  // Two squares of 40 side by side need 1 + 40 + 1 + 40 + 1 = 83, more than 64, so each square
  // takes a page. The one too wide and the one without width get page -1 but keep their places in
  // the result, and they add nothing to PageCount().
  const auto placements = packer.Pack({{40, 40}, {40, 40}, {40, 40}, {100, 10}, {0, 5}});
  EXPECT_EQ(placements[0].page, 0);
  EXPECT_EQ(placements[1].page, 1);
  EXPECT_EQ(placements[2].page, 2);
  EXPECT_EQ(placements[3].page, -1);
  EXPECT_EQ(placements[4].page, -1);
  EXPECT_EQ(packer.PageCount(), 3);
}

// ---- SpriteSheetBuilder ------------------------------------------------

TEST_F(ArtKitTest, BuildPacksEveryPictureOntoTheSmallestPageThatHoldsThem) {
  engine::SpriteSheetBuilder builder("Kit");
  builder.AddRoundedPanel("Panel", 64, 48, 12.0f, Color(0.2f, 0.4f, 0.8f, 1.0f), Color::White(), 2.0f);
  builder.AddCircle("Dot", 32, Color(1.0f, 0.0f, 0.0f, 1.0f));
  builder.AddRing("Gauge", 40, 6.0f, Color::White());
  builder.AddGauge("Bar", 60, 20, Color(0.1f, 0.8f, 0.2f, 1.0f));
  builder.AddIcon("Play", 24, engine::IconShape::Play);
  // The Add calls put pictures in a queue, and Build empties it.
  EXPECT_EQ(builder.PendingCount(), 5);
  const auto atlas = builder.Build();
  EXPECT_EQ(builder.PendingCount(), 0);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->Name(), "Kit");
  ASSERT_EQ(atlas->SpriteCount(), 5);

  const engine::Sprite* panel = atlas->GetSprite("Panel");
  ASSERT_NE(panel, nullptr);
  const auto& texture = panel->Texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Name(), "Kit_0");
  // Panel and Dot alone come to 64 * 48 + 32 * 32 = 4096 pixels, the whole area of a 64 page,
  // before the other three pictures are counted.
  EXPECT_EQ(texture->Width(), 128);  // 64 would not hold them all
  EXPECT_EQ(texture->Height(), 128);
  // The slicing border keeps the corner and the outline.
  EXPECT_FLOAT_EQ(panel->GetBorder().left, 14.0f);
  // 14 is the corner radius of 12 plus the outline of 2. For the bar, the 10 is half its height of
  // 20, and its bottom border is 0.
  EXPECT_FLOAT_EQ(panel->GetBorder().top, 14.0f);
  EXPECT_FLOAT_EQ(atlas->GetSprite("Bar")->GetBorder().left, 10.0f);
  EXPECT_FLOAT_EQ(atlas->GetSprite("Bar")->GetBorder().bottom, 0.0f);

  // Reads the four bytes of a pixel given relative to the sprite's own corner: the sprite's
  // position on the page is added first, and the offset then uses the width of the page, not of
  // the sprite.
  const auto pixel = [&](const engine::Sprite& sprite, int dx, int dy) {
    const int x = static_cast<int>(sprite.PixelRect().x) + dx;
    const int y = static_cast<int>(sprite.PixelRect().y) + dy;
    const auto at = static_cast<std::size_t>((y * sprite.Texture()->Width() + x) * 4);
    const auto p = sprite.Texture()->Pixels();
    return std::array<int, 4>{p[at], p[at + 1], p[at + 2], p[at + 3]};
  };
  // Colour parts are scaled by 255: 0.2, 0.4 and 0.8 become 51, 102 and 204. The panel's corner
  // pixel is clear because the rounding cuts it away.
  EXPECT_EQ(pixel(*panel, 32, 24), (std::array<int, 4>{51, 102, 204, 255}));
  EXPECT_EQ(pixel(*panel, 0, 0)[3], 0);
  const engine::Sprite* dot = atlas->GetSprite("Dot");
  EXPECT_EQ(pixel(*dot, 16, 16), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(*atlas->GetSprite("Gauge"), 20, 20)[3], 0);  // a ring's middle is open

  // Every sprite lies on its page, none overlapping another.
  std::set<std::pair<int, int>> used;
  for (const engine::Sprite* sprite : atlas->GetSprites()) {
    const auto& r = sprite->PixelRect();
    EXPECT_GE(r.x, 0.0f);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.x + r.width, static_cast<float>(sprite->Texture()->Width()));
    EXPECT_LE(r.y + r.height, static_cast<float>(sprite->Texture()->Height()));
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        // insert reports false in second when the pixel was taken before. The set stores no page,
        // so this check relies on the five sprites sharing one.
        EXPECT_TRUE(used.insert({x, y}).second) << sprite->Name() << " overlaps at " << x << "," << y;
      }
    }
  }
}

TEST_F(ArtKitTest, PicturesBeyondOnePageSpreadOverPagesOfTheLargestSize) {
  engine::SpriteSheetBuilder builder("Big", 64, 0);
  // Without padding, four pictures of 32 fill a 64 page exactly, two by two, and the fifth opens a
  // second page.
  for (int i = 0; i < 5; ++i) builder.AddCircle("C" + std::to_string(i), 32, Color::White());
  const auto atlas = builder.Build();
  ASSERT_EQ(atlas->SpriteCount(), 5);
  std::set<const engine::Texture2D*> pages;
  for (const engine::Sprite* sprite : atlas->GetSprites()) {
    pages.insert(sprite->Texture().get());
    EXPECT_EQ(sprite->Texture()->Width(), 64);
  }
  EXPECT_EQ(pages.size(), 2u);
}

TEST_F(ArtKitTest, APageIsOnlyAsTallAsItsPicturesReach) {
  engine::SpriteSheetBuilder builder("Wide", 256);
  builder.AddGauge("Long", 200, 20, Color::White());   // too wide for a page of 128
  builder.AddCircle("Tall", 40, Color(1.0f, 0.0f, 0.0f));  // one shelf with it: 2 + 40 + 2 high
  const auto atlas = builder.Build();
  const engine::Sprite* tall = atlas->GetSprite("Tall");
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->Texture()->Width(), 256);
  // The shelf reaches 2 + 40 + 2 = 44, so the page is 64 high although it is 256 wide.
  EXPECT_EQ(tall->Texture()->Height(), 64);
  EXPECT_LE(tall->PixelRect().y + tall->PixelRect().height, 64.0f);

  engine::SpriteSheetBuilder stacked("Stacked", 256);
  for (int i = 0; i < 3; ++i) stacked.AddGauge("Bar" + std::to_string(i), 200, 30, Color::White());
  // Each bar takes 30 plus 2 of padding, so with the first padding the three reach 2 + 3 * 32 =
  // 98, and the height goes up to 128.
  EXPECT_EQ(stacked.Build()->GetSprite("Bar2")->Texture()->Height(), 128) << "three shelves of 32 reach past 64";
}

TEST_F(ArtKitTest, EveryPagePaintsItselfAgainAfterItsPixelsWereDropped) {
  engine::SpriteSheetBuilder builder("Again", 64, 0);
  for (int i = 0; i < 5; ++i) {
    // The red part differs from circle to circle, so a page repainted with the wrong circle would
    // not match its earlier bytes.
    builder.AddCircle("C" + std::to_string(i), 32, Color(0.2f * static_cast<float>(i), 0.5f, 1.0f));
  }
  builder.AddIcon("Star", 24, engine::IconShape::Star, Color::White());
  const auto atlas = builder.Build();
  std::set<engine::Texture2D*> pages;
  for (const engine::Sprite* sprite : atlas->GetSprites()) pages.insert(sprite->Texture().get());
  ASSERT_EQ(pages.size(), 2u);
  for (engine::Texture2D* page : pages) {
    // The bytes are copied into a vector because Pixels() is only a view, and the pixels behind it
    // are about to be released.
    const std::vector<std::uint8_t> painted(page->Pixels().begin(), page->Pixels().end());
    ASSERT_TRUE(page->ReleasePixels());
    // Asking for the pixels after their release is what makes the page paint itself again.
    const auto again = page->Pixels();
    // The form of std::equal with four iterators also compares the lengths, so a shorter or empty
    // result fails.
    EXPECT_TRUE(std::equal(again.begin(), again.end(), painted.begin(), painted.end())) << page->Name();
  }
}

TEST_F(ArtKitTest, AnOversizedPictureIsLoggedAndSkipped) {
  // The capture has to exist before the builder, whose constructor already logs the raised size.
  engine::LogCapture log;
  engine::SpriteSheetBuilder builder("Small", 16);
  EXPECT_TRUE(log.Contains("SpriteSheetBuilder 'Small': largest texture size 16 raised to 64"));
  builder.AddCircle("Fits", 8, Color::White());
  builder.AddCircle("Huge", 100, Color::White());
  // One picture that cannot be placed does not spoil the rest: Huge is left out of the atlas and
  // Fits is still built.
  const auto atlas = builder.Build();
  EXPECT_EQ(atlas->SpriteCount(), 1);
  EXPECT_NE(atlas->GetSprite("Fits"), nullptr);
  EXPECT_TRUE(log.Contains("picture 'Huge' of 100x100 does not fit a page of 64; skipped"));
}

TEST_F(ArtKitTest, ShareCopiesASpriteForImagesAndLogsAMissingOne) {
  engine::SpriteSheetBuilder builder("Shared");
  builder.AddCircle("Dot", 8, Color::White());
  const auto atlas = builder.Build();
  const auto sprite = engine::SpriteSheetBuilder::Share(*atlas, "Dot");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name(), "Dot");
  // The shared sprite points to the same texture as the atlas's own sprite, so the page is not
  // duplicated.
  EXPECT_EQ(sprite->Texture(), atlas->GetSprite("Dot")->Texture());

  engine::LogCapture log;
  // An unknown name gives null as well as a log message, so callers have to check the result.
  EXPECT_EQ(engine::SpriteSheetBuilder::Share(*atlas, "Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Sprite not found in atlas 'Shared': Nope"));
}

}  // namespace
