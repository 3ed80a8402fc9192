/*
 * Checks how SpriteAtlasManager turns numbers and country names into sprite names, and what it
 * answers when a sprite or an atlas is missing. The atlases are built by hand from bare names, so
 * a result is judged by the name of the sprite that comes back. Most tests use one standard pair
 * of atlases, whose entries are chosen to reach the padding, clone mark and accent rules.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SpriteAtlasManager.h"
#include "engine/core/Log.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Sprite;
using engine::SpriteAtlas;

// The sprites have no texture and share one rectangle, since these tests compare names and never
// read pixels.
std::shared_ptr<SpriteAtlas> AtlasOf(const std::string& atlasName, const std::vector<std::string>& names) {
  auto atlas = std::make_shared<SpriteAtlas>(atlasName);
  for (const std::string& name : names) atlas->Add(Sprite(name, nullptr, Sprite::Rect{0, 0, 4, 4}));
  return atlas;
}

class SpriteAtlasManagerTest : public scenetest::EngineTest {
 protected:
  // The atlases are in place before activation wakes the manager. A null atlas is allowed and
  // stands for one that was not assigned.
  SpriteAtlasManager* MakeManager(std::shared_ptr<SpriteAtlas> main, std::shared_ptr<SpriteAtlas> flags,
                                  const std::string& objectName = "SpriteAtlasManager") {
    GameObject* object = GameObject::Create(objectName);
    object->SetActive(false);
    auto* manager = object->AddComponent<SpriteAtlasManager>();
    manager->spriteAtlas = std::move(main);
    manager->flagAtlas = std::move(flags);
    object->SetActive(true);
    return manager;
  }

  SpriteAtlasManager* MakeStandardManager() {
    return MakeManager(AtlasOf("Main", {"00", "03(Clone)", "09", "10", "123", "Stage_01", "Stage_12"}),
                       AtlasOf("Flags", {"France", "Reunion", "Cote d\u2019Ivoire", "Korea"}));
  }
};

struct NameCase {
  int number;
  const char* expected;
};

class SharkPreviewTest : public SpriteAtlasManagerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SharkPreviewTest, AsksForTheIdWithAtLeastTwoDigits) {
  auto sprite = MakeStandardManager()->GetSharkPreview(GetParam().number);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name(), GetParam().expected);
}

// Ids below 10 get a leading zero, and longer ones stay as they are: 9 asks for "09" and 123 for
// "123". Id 3 asks for "03" and finds the sprite stored with a clone mark, whose own name keeps
// the mark.
INSTANTIATE_TEST_SUITE_P(Ids, SharkPreviewTest,
                         ::testing::Values(NameCase{0, "00"}, NameCase{3, "03(Clone)"}, NameCase{9, "09"},
                                           NameCase{10, "10"}, NameCase{123, "123"}));

class StageThumbnailTest : public SpriteAtlasManagerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StageThumbnailTest, AsksForStageAndTheNumberWithTwoDigits) {
  auto sprite = MakeStandardManager()->GetStageThumbnail(GetParam().number);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageThumbnailTest,
                         ::testing::Values(NameCase{1, "Stage_01"}, NameCase{12, "Stage_12"}));

TEST_F(SpriteAtlasManagerTest, CloneMarksAreDroppedFromTheLookUpName) {
  SpriteAtlasManager* manager = MakeStandardManager();
  auto sprite = manager->GetSprite("03");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name(), "03(Clone)");
}

TEST_F(SpriteAtlasManagerTest, AMissingSpriteGivesNoneAndOneLogLine) {
  SpriteAtlasManager* manager = MakeStandardManager();
  engine::LogCapture log;
  EXPECT_EQ(manager->GetSprite("77"), nullptr);
  EXPECT_EQ(manager->GetStageThumbnail(2), nullptr);
  // Two failed look-ups give two lines, one each. The assertion ends the test on another count,
  // before the lines are read by index.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "GetSprite failed: 77");
  EXPECT_EQ(log.Lines()[1].text, "GetSprite failed: Stage_02");
}

// The flag atlas does hold France, yet its flag is not found either: without the main atlas both
// kinds of look-up give none. The two calls together write a single log line.
TEST_F(SpriteAtlasManagerTest, WithoutAMainAtlasNothingIsFound) {
  SpriteAtlasManager* manager = MakeManager(nullptr, AtlasOf("Flags", {"France"}));
  engine::LogCapture log;
  EXPECT_EQ(manager->GetSharkPreview(0), nullptr);
  EXPECT_EQ(manager->GetCountryFlag("France"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

struct FlagCase {
  const char* name;
  const char* country;
  const char* flag;  // null: no flag
};

class CountryFlagTest : public SpriteAtlasManagerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CountryFlagTest, MatchesExactlyButForTheTwoAccentedNames) {
  const FlagCase& c = GetParam();
  auto flag = MakeStandardManager()->GetCountryFlag(c.country);
  if (c.flag == nullptr) {
    EXPECT_EQ(flag, nullptr);
  } else {
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Name(), c.flag);
  }
}

// Accents are forgiven for two countries only. "Réunion" finds the flag "Reunion", but "Koréa"
// finds none although "Korea" is in the atlas. Case counts even for those two, so "réunion" has no
// flag.
INSTANTIATE_TEST_SUITE_P(
    Names, CountryFlagTest,
    ::testing::Values(FlagCase{"Exact", "France", "France"}, FlagCase{"LowerCase", "france", nullptr},
                      FlagCase{"ReunionAccented", "R\u00e9union", "Reunion"},
                      FlagCase{"ReunionPlain", "Reunion", "Reunion"},
                      FlagCase{"ReunionLowerCase", "r\u00e9union", nullptr},
                      FlagCase{"IvoryCoastAccented", "C\u00f4te d\u2019Ivoire", "Cote d\u2019Ivoire"},
                      FlagCase{"IvoryCoastPlain", "Cote d\u2019Ivoire", "Cote d\u2019Ivoire"},
                      FlagCase{"OtherAccentsStayExact", "Kor\u00e9a", nullptr},
                      FlagCase{"NoFlag", "Atlantis", nullptr}, FlagCase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct AccentCase {
  const char* a;
  const char* b;
  bool equal;
};

// Tests a static function on plain strings, so it needs neither a manager nor the engine fixture.
class AccentRuleTest : public ::testing::TestWithParam<AccentCase> {};

TEST_P(AccentRuleTest, IgnoresAccentsButNotCase) {
  EXPECT_EQ(SpriteAtlasManager::EqualsIgnoringAccents(GetParam().a, GetParam().b), GetParam().equal);
}

// The comparison itself covers more than the two countries, as Curaçao shows. "Peru" and "Per"
// guard against accepting a mere prefix, and two empty strings count as equal.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AccentRuleTest,
    ::testing::Values(AccentCase{"Reunion", "R\u00e9union", true}, AccentCase{"france", "France", false},
                      AccentCase{"Reunion", "reunion", false}, AccentCase{"Cote d\u2019Ivoire", "C\u00f4te d\u2019Ivoire", true},
                      AccentCase{"Curacao", "Cura\u00e7ao", true}, AccentCase{"Peru", "Per", false},
                      AccentCase{"", "", true}));

TEST_F(SpriteAtlasManagerTest, SecondManagerDeactivatesItselfAndLeavesTheFirstAlone) {
  SpriteAtlasManager* first = MakeStandardManager();
  // This manager's main atlas lacks "Stage_12" and it has no flag atlas, so the last two checks
  // would fail if it had replaced the atlases of the first.
  SpriteAtlasManager* second = MakeManager(AtlasOf("Other", {"00"}), nullptr, "Second");

  EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
  EXPECT_EQ(SpriteAtlasManager::Instance(), first);
  ASSERT_NE(first->GetCountryFlag("France"), nullptr);
  EXPECT_NE(first->GetSprite("Stage_12"), nullptr);
}

}  // namespace
