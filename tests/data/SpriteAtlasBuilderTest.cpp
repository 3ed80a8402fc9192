/*
 * Checks the atlases that SpriteAtlasBuilder paints: which sprite names they hold, that their
 * pages can be painted again, and that SpriteAtlasManager finds its pictures in them. Some tests
 * build an atlas directly and look at its pixels. Others register country tables as text, let
 * RegisterAtlases build from them, and then wake a manager on the registered atlases. Tables and
 * atlases live in the static Resources store, so the fixture resets it around each test.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SpriteAtlasBuilder.h"
#include "data/SpriteAtlasManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Resources;

class SpriteAtlasBuilderTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // RegisterAtlases keeps atlases that are already registered, so without this reset a test
    // could be served the atlases of an earlier one.
    Resources::ResetForTests();
  }
  void TearDown() override {
    Resources::ResetForTests();
    EngineTest::TearDown();
  }

  // Call RegisterAtlases first, since the atlases are fetched by name here. They are assigned
  // while the object is inactive, so the manager has both when it wakes.
  static SpriteAtlasManager* ManagerWithRegisteredAtlases() {
    engine::GameObject* object = engine::GameObject::Create("SpriteAtlasManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<SpriteAtlasManager>();
    manager->spriteAtlas = Resources::FindAtlas(SpriteAtlasBuilder::kMainAtlasName);
    manager->flagAtlas = Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName);
    object->SetActive(true);
    return manager;
  }

  // Rows of a table the way the data tables keep them, without empty ones.
  static std::vector<std::string> TableRows(const std::string& path) {
    std::vector<std::string> rows;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return rows;
    std::string row;
    // The added newline ends a last row that has none of its own. "France\r\nKorea" thus gives
    // France, with its carriage return dropped, and Korea.
    for (char c : *text + "\n") {
      if (c == '\n') {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (!row.empty()) rows.push_back(row);
        row.clear();
      } else {
        row += c;
      }
    }
    return rows;
  }
};

// Looks for a pixel with non-zero alpha inside the sprite's rectangle. Pixels are four bytes each,
// row by row, with alpha last: on a page 64 wide, the alpha of x 2, y 1 is byte (64 + 2) * 4 + 3 =
// 267. The sprite must have a texture.
bool HasPaintedPixel(const engine::Sprite& sprite) {
  const engine::Texture2D& page = *sprite.Texture();
  const auto& rect = sprite.PixelRect();
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      if (page.Pixels()[(static_cast<std::size_t>(y) * page.Width() + x) * 4 + 3] != 0) return true;
    }
  }
  return false;
}

TEST_F(SpriteAtlasBuilderTest, MainAtlasHasAPreviewPerCharacterAndAThumbnailPerStage) {
  auto atlas = SpriteAtlasBuilder::BuildMainAtlas(12, 7);
  std::vector<std::string> expected;
  for (int id = 0; id < 12; ++id) expected.push_back((id < 10 ? "0" : "") + std::to_string(id));
  for (int stage = 1; stage <= 7; ++stage) expected.push_back("Stage_0" + std::to_string(stage));

  // 12 previews and 7 thumbnails make 19. The names are distinct, so an equal count with every
  // name found leaves no room for extra sprites.
  ASSERT_EQ(atlas->SpriteCount(), static_cast<int>(expected.size()));
  for (const std::string& name : expected) {
    const engine::Sprite* sprite = atlas->GetSprite(name);
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_NE(sprite->Texture(), nullptr);
    const auto& rect = sprite->PixelRect();
    EXPECT_LE(rect.x + rect.width, static_cast<float>(sprite->Texture()->Width()));
    EXPECT_LE(rect.y + rect.height, static_cast<float>(sprite->Texture()->Height()));
    EXPECT_TRUE(HasPaintedPixel(*sprite)) << name;
  }
}

TEST_F(SpriteAtlasBuilderTest, PagesPaintThemselvesAgainAsTheyWereAfterTheirPixelsWereDropped) {
  // An installed preview painter (a plain colour) that is gone again before
  // the page is painted a second time: the page must not change its look.
  SpriteAtlasBuilder::SetPreviewPainter([](int, int size, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 200);
    return true;
  });
  const auto main = SpriteAtlasBuilder::BuildMainAtlas(3, 2);
  // Removed after the main atlas is built but before its page is painted again, so the second
  // painting has to use the painter remembered from the build.
  SpriteAtlasBuilder::SetPreviewPainter(nullptr);
  const auto flags = SpriteAtlasBuilder::BuildFlagAtlas({"France", "Japan", "Reunion"});
  for (const auto& atlas : {main, flags}) {
    engine::Texture2D& page = *atlas->GetSprites().front()->Texture();
    // A copy, because the page's own pixels are dropped on the next line and the comparison still
    // needs them.
    const std::vector<std::uint8_t> painted(page.Pixels().begin(), page.Pixels().end());
    ASSERT_TRUE(page.ReleasePixels()) << atlas->Name();
    EXPECT_FALSE(page.HoldsPixels());
    // The page holds no pixels at this point, so asking for them makes it paint itself again.
    const auto again = page.Pixels();
    EXPECT_TRUE(std::equal(again.begin(), again.end(), painted.begin(), painted.end())) << atlas->Name();
  }
  EXPECT_EQ(main->GetSprite("00")->Texture()->Pixels()[0], 200) << "the painter installed at build time";
}

TEST_F(SpriteAtlasBuilderTest, PicturesOfDifferentNamesDiffer) {
  auto atlas = SpriteAtlasBuilder::BuildFlagAtlas({"France", "Japan"});
  const engine::Sprite* france = atlas->GetSprite("France");
  const engine::Sprite* japan = atlas->GetSprite("Japan");
  ASSERT_NE(france, nullptr);
  ASSERT_NE(japan, nullptr);
  const auto pixels = france->Texture()->Pixels();
  const int width = france->Texture()->Width();
  bool differs = false;
  // Compares the first 32 rows of both flags, 48 pixels or 192 bytes wide, and stops at the first
  // difference. Only the x of each rectangle is used and both are read from France's page, so the
  // flags must share a page and start at its row 0.
  for (int y = 0; y < 32 && !differs; ++y) {
    for (int x = 0; x < 48 * 4 && !differs; ++x) {
      const auto row = static_cast<std::size_t>(y) * width * 4;
      differs = pixels[row + static_cast<std::size_t>(france->PixelRect().x) * 4 + x] !=
                pixels[row + static_cast<std::size_t>(japan->PixelRect().x) * 4 + x];
    }
  }
  EXPECT_TRUE(differs);
}

TEST_F(SpriteAtlasBuilderTest, FlagNamesComeFromBothTablesOnceWithTheTwoFixedSpellings) {
  Resources::Register("Data/country_names", "France\r\nR\u00e9union\r\nKorea\r\n");
  // Korea is in both tables but listed once, at its first place. The two tables also differ in
  // line endings, and this one has no final newline. In the fixed spellings the accents go while
  // the curly apostrophe stays.
  Resources::Register("Data/country_names_high", "Korea\nC\u00f4te d\u2019Ivoire\nJapan");

  EXPECT_EQ(SpriteAtlasBuilder::FlagNames(),
            (std::vector<std::string>{"France", "Reunion", "Korea", "Cote d\u2019Ivoire", "Japan"}));
}

TEST_F(SpriteAtlasBuilderTest, MissingTablesAreLoggedAndTheFixedSpellingsStillGetFlags) {
  // Points loading at a folder that does not exist, so neither table is found and each of the two
  // adds one log line.
  Resources::SetRoot("/nonexistent-sea-feast-assets");
  engine::LogCapture log;
  EXPECT_EQ(SpriteAtlasBuilder::FlagNames(), (std::vector<std::string>{"Reunion", "Cote d\u2019Ivoire"}));
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SpriteAtlasBuilderTest, RegisteredAtlasesServeTheLookUps) {
  Resources::Register("Data/country_names", "France\nR\u00e9union\n");
  Resources::Register("Data/country_names_high", "France\n");
  SpriteAtlasBuilder::RegisterAtlases();
  SpriteAtlasManager* manager = ManagerWithRegisteredAtlases();

  EXPECT_NE(manager->GetSharkPreview(11), nullptr);
  EXPECT_NE(manager->GetStageThumbnail(7), nullptr);
  EXPECT_NE(manager->GetCountryFlag("France"), nullptr);
  EXPECT_NE(manager->GetCountryFlag("R\u00e9union"), nullptr);
  // This country is in neither table above; its flag comes from the fixed spellings.
  EXPECT_NE(manager->GetCountryFlag("C\u00f4te d\u2019Ivoire"), nullptr);

  // A second call keeps the atlases already registered.
  auto before = Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName);
  SpriteAtlasBuilder::RegisterAtlases();
  EXPECT_EQ(Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName), before);
}

// The shipped tables and the flag atlas must agree: every country an
// opponent may be given has a flag.
TEST_F(SpriteAtlasBuilderTest, EveryCountryOfTheShippedTablesHasAFlag) {
  std::vector<std::string> countries = TableRows("Data/country_names");
  const std::vector<std::string> high = TableRows("Data/country_names_high");
  // Skips only when both tables are empty or absent; with one of them present, its countries are
  // still checked.
  if (countries.empty() && high.empty()) GTEST_SKIP() << "no country tables under " << Resources::Root();
  countries.insert(countries.end(), high.begin(), high.end());

  SpriteAtlasBuilder::RegisterAtlases();
  SpriteAtlasManager* manager = ManagerWithRegisteredAtlases();
  for (const std::string& country : countries) EXPECT_NE(manager->GetCountryFlag(country), nullptr) << country;
  EXPECT_NE(manager->GetCountryFlag("Reunion"), nullptr);
  EXPECT_NE(manager->GetCountryFlag("Cote d\u2019Ivoire"), nullptr);
}

}  // namespace
