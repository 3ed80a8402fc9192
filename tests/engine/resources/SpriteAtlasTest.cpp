/*
 * Covers sprite atlases, the atlas registry in Resources, and the pixel storage of Texture2D. The
 * atlas tests add sprites that share one page texture and look them up by name, also through
 * pointers kept from earlier calls. The texture tests follow the pixels from creation through
 * release to repainting on demand, counting paints to show when the work happens.
 */
#include "engine/resources/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::SpriteAtlas;
using engine::Texture2D;

class SpriteAtlasTest : public ::testing::Test {
 protected:
  // Registered atlases live in static state and would otherwise still be found by later tests.
  void TearDown() override { Resources::ResetForTests(); }

  std::shared_ptr<Texture2D> page_ = std::make_shared<Texture2D>("page", 64, 32);
};

TEST_F(SpriteAtlasTest, ListsAndFindsSpritesByExactName) {
  SpriteAtlas atlas("Main");
  atlas.Add(Sprite("00", page_, {0, 0, 32, 32}));
  // Four different border values show that top is read from the last one, 4. The sprite before it
  // gives no pivot, so it gets the centre, (0.5, 0.5).
  atlas.Add(Sprite("Stage_01", page_, {32, 0, 32, 32}, engine::Vector2(0, 1), {1, 2, 3, 4}));

  const auto sprites = atlas.GetSprites();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->Name(), "00");
  EXPECT_EQ(sprites[1]->Name(), "Stage_01");

  const Sprite* stage = atlas.GetSprite("Stage_01");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->Texture(), page_);
  EXPECT_EQ(stage->PixelRect().x, 32.0f);
  EXPECT_EQ(stage->Pivot(), engine::Vector2(0, 1));
  EXPECT_EQ(stage->GetBorder().top, 4.0f);
  EXPECT_EQ(atlas.GetSprite("00")->Pivot(), engine::Vector2(0.5f, 0.5f));

  EXPECT_EQ(atlas.GetSprite("stage_01"), nullptr);
  // Numbers in names are not normalised: "Stage_1" does not match "Stage_01".
  EXPECT_EQ(atlas.GetSprite("Stage_1"), nullptr);
  EXPECT_EQ(atlas.GetSprite(""), nullptr);
}

// The earlier sprite is hidden from lookup by name but not removed, so the count stays at 2.
TEST_F(SpriteAtlasTest, ALaterSpriteOfTheSameNameWins) {
  SpriteAtlas atlas("Flags");
  atlas.Add(Sprite("Reunion", page_, {0, 0, 8, 8}));
  const Sprite* later = atlas.Add(Sprite("Reunion", page_, {8, 0, 8, 8}));
  EXPECT_EQ(atlas.GetSprite("Reunion"), later);
  EXPECT_EQ(atlas.SpriteCount(), 2);
}

TEST_F(SpriteAtlasTest, PointersStayValidAsTheAtlasGrows) {
  SpriteAtlas atlas("Main");
  const Sprite* first = atlas.Add(Sprite("first", page_, {0, 0, 1, 1}));
  // Enough additions to make a plain growing array of sprites move its elements, which would leave
  // the first pointer dangling.
  for (int i = 0; i < 100; ++i) atlas.Add(Sprite(std::to_string(i), page_, {0, 0, 1, 1}));
  EXPECT_EQ(atlas.GetSprite("first"), first);
  EXPECT_EQ(first->Name(), "first");
}

TEST_F(SpriteAtlasTest, RegistryFindsAtlasesByName) {
  auto main = std::make_shared<SpriteAtlas>("Main");
  Resources::RegisterAtlas(main);
  Resources::RegisterAtlas(std::make_shared<SpriteAtlas>("Flags"));
  EXPECT_EQ(Resources::FindAtlas("Main"), main);
  EXPECT_EQ(Resources::FindAtlas("Flags")->Name(), "Flags");
  EXPECT_EQ(Resources::FindAtlas("Missing"), nullptr);

  // Registering a second atlas under a taken name replaces the first in lookups.
  auto replacement = std::make_shared<SpriteAtlas>("Main");
  Resources::RegisterAtlas(replacement);
  EXPECT_EQ(Resources::FindAtlas("Main"), replacement);

  engine::LogCapture log;
  Resources::RegisterAtlas(nullptr);
  EXPECT_TRUE(log.Contains("RegisterAtlas without an atlas"));
}

TEST(Texture2DTest, HoldsFourBytesPerPixelAndRefusesBadSizes) {
  Texture2D texture("t", 3, 2);
  EXPECT_EQ(texture.Pixels().size(), 3u * 2u * 4u);
  for (const auto byte : texture.Pixels()) EXPECT_EQ(byte, 0);

  engine::LogCapture log;
  Texture2D negative("bad", -1, 4);
  // One bad side empties the whole texture: the height of 1 is fine by itself, yet it reads back
  // as 0.
  Texture2D huge("huge", Texture2D::kMaxSize + 1, 1);
  EXPECT_EQ(negative.Width(), 0);
  EXPECT_EQ(negative.Pixels().size(), 0u);
  EXPECT_EQ(huge.Height(), 0);
  EXPECT_EQ(log.Count("invalid size"), 2);

  // Alpha8 stores one byte per pixel, so 3 by 2 takes 6 bytes where the default format above takes
  // 24.
  Texture2D mask("mask", 3, 2, engine::TextureFormat::Alpha8);
  EXPECT_EQ(mask.BytesPerPixel(), 1);
  EXPECT_EQ(mask.Pixels().size(), 3u * 2u);
}

TEST(Texture2DTest, DroppedPixelsArePaintedAgainOnTheNextRead) {
  Texture2D kept("kept", 2, 2);
  kept.Pixels()[0] = 7;
  EXPECT_FALSE(kept.ReleasePixels()) << "without a source the pixels are the only copy";
  EXPECT_TRUE(kept.HoldsPixels());
  EXPECT_EQ(kept.Pixels()[0], 7);

  // The repaint callback holds a reference to this counter, so it is declared before the texture
  // and outlives it.
  int paints = 0;
  Texture2D painted("painted", 2, 2);
  painted.SetRepaint([&paints](std::span<std::uint8_t> pixels) {
    ++paints;
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i);
  });
  // Taken after SetRepaint, so the comparison at the end covers just the release and the repaint.
  const std::uint64_t revision = painted.Revision();
  ASSERT_TRUE(painted.ReleasePixels());
  EXPECT_FALSE(painted.HoldsPixels());
  EXPECT_TRUE(painted.ReleasePixels()) << "releasing twice is harmless";
  EXPECT_EQ(paints, 0) << "nothing is painted until asked for";

  // The const reference selects the const overload of Pixels, which has to restore dropped pixels
  // as well.
  const Texture2D& view = painted;
  ASSERT_EQ(view.Pixels().size(), 16u) << "a const read paints them too";
  // The callback writes each byte's own index, so byte 5 holds 5. Zeroed storage that was never
  // repainted would fail here.
  EXPECT_EQ(view.Pixels()[5], 5);
  EXPECT_EQ(paints, 1);
  painted.Pixels();
  EXPECT_EQ(paints, 1) << "painted once, then kept until dropped again";
  EXPECT_TRUE(painted.HoldsPixels());
  EXPECT_EQ(painted.Revision(), revision) << "the same picture: nothing to upload again";
}

}  // namespace
