/*
 * Checks the progress rules that PlayerPrefsManager keeps on top of its saved keys: stage clears,
 * upgrade values, new items, access days and used names. The tests call its static methods, then
 * read its getters or the PlayerPrefs store behind them, so a rule is checked both as a value and
 * as what is saved. Fixture helpers supply the surroundings, such as the stage count, the registry
 * sizes, the clock and the name tables. Random draws are scripted before the call that uses them,
 * and the parameterised tests run one rule over a table of cases.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using PPM = PlayerPrefsManager;

class ProgressTest : public savedstate::SavedStateTest {
 protected:
  // Stages 1 to max unlocked, all before max cleared, playing on max.
  static void ReachStage(int max) {
    // Goes through the plain setters, so no experience is spent and the NewStage, ShowIntro and
    // BattleModeOpen flags are still unset when the test acts. With max 1 the loop body does not
    // run and stage 1 is just unlocked.
    for (int stage = 1; stage < max; ++stage) PPM::SetStageState(stage, StageState::Clear);
    PPM::SetStageState(max, StageState::Unlock);
    PPM::SetMaxStageNum(max);
    PPM::SetStageNum(max);
  }
};

// ---- Stage clear.

TEST_F(ProgressTest, ExperienceBelowAStageIsOnlySaved) {
  SetStageCount(8);
  // 399 is one short of the 400 that clear a stage. The single key in the store shows that no
  // stage state or flag was written, and that SetStageCount keeps its number elsewhere.
  PPM::SetStageExp(399);
  EXPECT_EQ(PPM::StageExp(), 399);
  EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
}

TEST_F(ProgressTest, AStageWorthOfExperienceClearsTheStageAndUnlocksTheNext) {
  SetStageCount(8);
  ReachStage(1);
  // The setter itself does the stage clear: it puts the experience back to 0, marks stage 1 clear,
  // unlocks stage 2 and moves play on to it. A caller that sets experience must therefore expect
  // StageNum to change under it.
  PPM::SetStageExp(400);

  EXPECT_EQ(PPM::StageExp(), 0);
  EXPECT_EQ(PPM::GetStageState(1), StageState::Clear);
  EXPECT_EQ(PPM::MaxStageNum(), 2);
  EXPECT_EQ(PPM::GetStageState(2), StageState::Unlock);
  EXPECT_EQ(PPM::StageNum(), 2);
  EXPECT_TRUE(PPM::NewStage());
  EXPECT_TRUE(PPM::ShowIntro());
  EXPECT_FALSE(PPM::BattleModeOpen());
  EXPECT_FALSE(PPM::ClearLastStage());
}

TEST_F(ProgressTest, DoubleExperienceClearsOneStageOnly) {
  SetStageCount(8);
  ReachStage(2);
  // 800 would pay for two stages, but one call clears one: the surplus 400 is dropped, not carried
  // over, and stage 4 stays locked.
  PPM::SetStageExp(800);
  EXPECT_EQ(PPM::StageExp(), 0);
  EXPECT_EQ(PPM::MaxStageNum(), 3);
  EXPECT_EQ(PPM::GetStageState(3), StageState::Unlock);
  EXPECT_EQ(PPM::GetStageState(4), StageState::Lock);
}

TEST_F(ProgressTest, UnlockingTheSixthStageOpensBattleModeOnce) {
  SetStageCount(8);
  ReachStage(5);
  // Clearing stage 5 lifts the maximum from 5 to 6, and reaching 6 is what raises BattleModeOpen.
  PPM::SetStageExp(400);
  EXPECT_EQ(PPM::MaxStageNum(), 6);
  EXPECT_EQ(PPM::StageNum(), 6);
  EXPECT_TRUE(PPM::NewStage());
  EXPECT_TRUE(PPM::ShowIntro());
  EXPECT_TRUE(PPM::BattleModeOpen());

  // The title screen shows the notice and clears it; the next unlock leaves it cleared.
  PPM::SetBattleModeOpen(false);
  // Moves the maximum from 6 to 7. A rule of "6 or more" would raise the flag again here.
  PPM::SetStageExp(400);
  EXPECT_EQ(PPM::MaxStageNum(), 7);
  EXPECT_FALSE(PPM::BattleModeOpen());
}

TEST_F(ProgressTest, WithEveryStageUnlockedClearsRotateThroughAllStages) {
  SetStageCount(3);
  ReachStage(3);
  std::vector<int> played;
  for (int i = 0; i < 5; ++i) {
    // Starts on stage 3 of 3, so there is nothing left to unlock. The first clear wraps to stage
    // 1, and the next four give 2, 3, 1 and 2, while the maximum stays at 3 and NewStage stays
    // unset.
    PPM::SetStageExp(400);
    played.push_back(PPM::StageNum());
  }
  EXPECT_THAT(played, ElementsAre(1, 2, 3, 1, 2));
  EXPECT_TRUE(PPM::ClearLastStage());
  EXPECT_EQ(PPM::MaxStageNum(), 3);
  EXPECT_FALSE(PPM::NewStage());
  // Stage 3 was only unlocked at the start, so its Clear state comes from the first pass of the
  // loop above.
  for (int stage = 1; stage <= 3; ++stage) EXPECT_EQ(PPM::GetStageState(stage), StageState::Clear) << stage;
}

TEST_F(ProgressTest, RemainLockedStageComparesTheNextStageWithTheStageCount) {
  SetStageCount(4);
  // With four stages, a maximum of 3 leaves stage 4 to unlock, while a maximum of 4 would need a
  // stage 5 that does not exist.
  PPM::SetMaxStageNum(3);
  EXPECT_TRUE(PPM::RemainLockedStage());
  PPM::SetMaxStageNum(4);
  EXPECT_FALSE(PPM::RemainLockedStage());
}

// ---- Upgrade values and the draw price.

struct UpgradeCase {
  // One level is given to all three upgrades, and the floats are the multipliers expected at that
  // level with the default tuning values.
  int level;
  float speed, gold, growth;
};

class UpgradeValueTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeValueTest, GrowLinearlyFromOneAtLevelOne) {
  const UpgradeCase& c = GetParam();
  PPM::SetSpeedUpgradeLevel(c.level);
  PPM::SetGoldUpgradeLevel(c.level);
  PPM::SetGrowthUpgradeLevel(c.level);
  // The tolerance absorbs float rounding, yet is far smaller than the 0.01 by which one level
  // changes the speed.
  EXPECT_NEAR(PPM::SpeedUpgradeValue(), c.speed, 1e-5f);
  EXPECT_NEAR(PPM::GoldUpgradeValue(), c.gold, 1e-5f);
  EXPECT_NEAR(PPM::GrowthUpgradeValue(), c.growth, 1e-5f);
}

// A value is 1 + (level - 1) * step, with a default step of 0.01 for speed and 0.03 for gold and
// growth. Level 11 gives 1 + 10 * 0.01 = 1.1 and 1 + 10 * 0.03 = 1.3. The last row holds only if
// MaxUpgradeLevel is 31, so changing that constant means changing this row.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeValueTest,
                         ::testing::Values(UpgradeCase{1, 1.0f, 1.0f, 1.0f}, UpgradeCase{11, 1.1f, 1.3f, 1.3f},
                                           UpgradeCase{PPM::MaxUpgradeLevel, 1.3f, 1.9f, 1.9f}));

TEST_F(ProgressTest, UpgradeValuesFollowTheTuningValues) {
  PPM::SetGoldUpgradeLevel(3);
  // The step is read from the store at the time of the call, so level 3 now gives 1 + 2 * 0.5 =
  // 2.0.
  PPM::SetGoldIncreaseValue(0.5f);
  EXPECT_FLOAT_EQ(PPM::GoldUpgradeValue(), 2.0f);
}

TEST_F(ProgressTest, TheDrawPriceIsFixed) {
  EXPECT_EQ(PPM::GachaPrice(), 500);
  // A changed purchase count must not move the price.
  PPM::SetBuyNum(12);
  EXPECT_EQ(PPM::GachaPrice(), 500);
}

// ---- New items.

TEST_F(ProgressTest, NewCharacterLooksAtEveryCharacterOfTheRegistry) {
  // Ids run from 0 to 13, so 13 is the last one the search has to reach.
  SetCharacterCount(14);
  EXPECT_FALSE(PPM::NewCharacter());
  PPM::SetCharacterState(13, ItemState::New);
  EXPECT_TRUE(PPM::NewCharacter());
  // An id past the registry is no character.
  PPM::SetCharacterState(13, ItemState::Unlock);
  PPM::SetCharacterState(14, ItemState::New);
  EXPECT_FALSE(PPM::NewCharacter());
}

TEST_F(ProgressTest, NewColorLooksAtEveryColourOfTheRegistry) {
  SetColorCount(5);
  // With five colours the ids end at 4, so a New state saved under 5 must be ignored.
  PPM::SetColorState(5, ItemState::New);
  EXPECT_FALSE(PPM::NewColor());
  PPM::SetColorState(4, ItemState::New);
  EXPECT_TRUE(PPM::NewColor());
}

TEST_F(ProgressTest, UpdateNewCharacterIdDrawsAmongTheLockedCharacters) {
  SetCharacterCount(5);
  PPM::SetCharacterState(0, ItemState::Unlock);
  PPM::SetCharacterState(2, ItemState::Played);
  // Locked are 1, 3 and 4; the draw picks position 1 of them.
  engine::Random::ScriptInts({1});
  EXPECT_EQ(PPM::UpdateNewCharacterId(), 3);
  // The fallback -9 is no possible id, so a draw that was returned but not saved fails here.
  EXPECT_EQ(PlayerPrefs::GetInt("NewCharacterId", -9), 3);
}

TEST_F(ProgressTest, NewCharacterIdKeepsALockedIdAndRedrawsAnOwnedOne) {
  SetCharacterCount(5);
  PPM::SetCharacterState(0, ItemState::Unlock);
  // Fresh store: the stored default 0 is owned, so a locked one is drawn.
  engine::Random::ScriptInts({0});
  // Ids 1 to 4 are locked, and position 0 among them is id 1.
  EXPECT_EQ(PPM::NewCharacterId(), 1);
  // Still locked: returned without a draw (a scripted draw would say 4).
  engine::Random::ScriptInts({3});
  EXPECT_EQ(PPM::NewCharacterId(), 1);
}

TEST_F(ProgressTest, WithEveryCharacterOwnedNoCharacterIsOffered) {
  SetCharacterCount(3);
  for (int id = 0; id < 3; ++id) PPM::SetCharacterState(id, ItemState::Unlock);
  // With no locked character left the result is -1, and it is saved as such. The calls below read
  // that -1 back twice, and the last check shows that it is never used to write a character state.
  EXPECT_EQ(PPM::UpdateNewCharacterId(), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("NewCharacterId", 0), -1);
  EXPECT_EQ(PPM::NewCharacterId(), -1);
  EXPECT_EQ(PPM::NewCharacterId(), -1);
  EXPECT_FALSE(PlayerPrefs::HasKey("CharacterState-1"));
}

// ---- Access days.

struct AccessCase {
  // Names the case in test output. The two flags are the expected answers for a saved last access
  // and a present time: a later calendar day, and exactly the following one.
  const char* name;
  DateTime last;
  DateTime now;
  bool afterDay;
  bool veryNextDay;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes, so it has to stay in the namespace of the type.
void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.name; }

class AccessDayTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(AccessDayTest, ComparesCalendarDates) {
  const AccessCase& c = GetParam();
  SetLastAccess(c.last);
  SetNow(c.now);
  EXPECT_EQ(PPM::CheckAfterDayAccess(), c.afterDay);
  EXPECT_EQ(PPM::CheckVeryNextDayAccess(), c.veryNextDay);
}

// Dates decide, not elapsed hours. February 28 to March 1 is two days in 2024 but one in 2023. A
// saved date in the future gives false for both answers, and a saved month 13 still counts as an
// earlier day but has no following day to match.
INSTANTIATE_TEST_SUITE_P(
    Dates, AccessDayTest,
    ::testing::Values(
        AccessCase{"YesterdayAt2359", {2024, 3, 14, 23, 59}, {2024, 3, 15, 10, 0}, true, true},
        AccessCase{"YesterdayAt0001", {2024, 3, 14, 0, 1}, {2024, 3, 15, 10, 0}, true, true},
        // A whole 24 hours before midnight is still the day before.
        AccessCase{"YesterdayAtMidnight", {2024, 3, 14, 0, 0}, {2024, 3, 15, 0, 0}, true, true},
        // Nearly 48 hours apart, one calendar day: as after a 25-hour day.
        AccessCase{"YesterdayMidnightSeenLateToday", {2024, 3, 14, 0, 0}, {2024, 3, 15, 23, 59}, true, true},
        // One minute apart across midnight: as after a 23-hour day.
        AccessCase{"JustBeforeMidnight", {2024, 3, 14, 23, 59}, {2024, 3, 15, 0, 0}, true, true},
        AccessCase{"TwoDaysAgo", {2024, 3, 13, 23, 59}, {2024, 3, 15, 0, 0}, true, false},
        AccessCase{"TodayAtMidnight", {2024, 3, 15, 0, 0}, {2024, 3, 15, 10, 0}, false, false},
        AccessCase{"EarlierToday", {2024, 3, 15, 9, 59}, {2024, 3, 15, 10, 0}, false, false},
        AccessCase{"Tomorrow", {2024, 3, 16, 8, 0}, {2024, 3, 15, 10, 0}, false, false},
        AccessCase{"AcrossAMonthEnd", {2024, 1, 31, 22, 0}, {2024, 2, 1, 0, 30}, true, true},
        AccessCase{"AcrossALeapDay", {2024, 2, 28, 12, 0}, {2024, 3, 1, 8, 0}, true, false},
        AccessCase{"FromALeapDay", {2024, 2, 29, 23, 0}, {2024, 3, 1, 1, 0}, true, true},
        AccessCase{"AcrossFebruaryOfACommonYear", {2023, 2, 28, 23, 0}, {2023, 3, 1, 1, 0}, true, true},
        AccessCase{"AcrossAYearEnd", {2023, 12, 31, 23, 59}, {2024, 1, 1, 0, 0}, true, true},
        AccessCase{"TwoDaysAcrossAYearEnd", {2023, 12, 30, 12, 0}, {2024, 1, 1, 12, 0}, true, false},
        AccessCase{"AnImpossibleSavedMonth", {2023, 13, 1, 0, 0}, {2024, 1, 1, 12, 0}, true, false}));

TEST_F(ProgressTest, UpdateLastAccessSavesThePresentMinute) {
  // The 9 seconds are not kept, so the saved time reads back as 7:08:00.
  SetNow({2025, 11, 30, 7, 8, 9});
  PPM::UpdateLastAccess();
  EXPECT_EQ(PlayerPrefs::GetInt("LastAccessYear", 0), 2025);
  EXPECT_EQ(PlayerPrefs::GetInt("LastAccessMonth", 0), 11);
  EXPECT_EQ(PlayerPrefs::GetInt("LastAccessDay", 0), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("LastAccessHour", 0), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("LastAccessMinute", 0), 8);
  EXPECT_EQ(PPM::LastAccessDateTime(), (DateTime{2025, 11, 30, 7, 8, 0}));
  EXPECT_FALSE(PPM::CheckAfterDayAccess());
}

TEST_F(ProgressTest, HouseAdvertDateKeepsYearMonthDayAndHour) {
  PPM::UpdateLastHouseAdNativeDate({2025, 2, 3, 4, 5, 6});
  EXPECT_EQ(PlayerPrefs::GetInt("HouseAdNativeYear", 0), 2025);
  EXPECT_EQ(PlayerPrefs::GetInt("HouseAdNativeMonth", 0), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("HouseAdNativeDay", 0), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("HouseAdNativeHour", 0), 4);
  // Four keys in all: minutes and seconds are not stored and read back as 0.
  EXPECT_EQ(PlayerPrefs::Store().Count(), 4u);
  EXPECT_EQ(PPM::LastUpdateHouseAdNative(), (DateTime{2025, 2, 3, 4, 0, 0}));
}

TEST_F(ProgressTest, OfflineTimeIsHeldForTheRunOnly) {
  EXPECT_EQ(PPM::OfflineTime(), std::chrono::seconds(0));
  // Thirty hours is more than a day, so a value cut to an hour of the day would show up as 6.
  PPM::SetOfflineTime(std::chrono::hours(30));
  EXPECT_EQ(PPM::OfflineTime(), std::chrono::hours(30));
  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
}

// ---- Used names, the same rule for both tables.

struct NameTableCase {
  const char* name;
  const char* key;
  // The reference in the return type matters: the tests compare the address of the list between
  // calls.
  std::function<std::vector<int>&()> unused;
  std::function<void(int)> add;
};

void PrintTo(const NameTableCase& c, std::ostream* out) { *out << c.name; }

class UsedNameTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<NameTableCase> {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the names are loaded into a prepared fixture. Valid
    // indices are then 0 to 2 in both tables.
    SavedStateTest::SetUp();
    // Three names in each table.
    LoadNames("Ana\nBo\nCyd\n", "Dax\nEli\nFay\n");
  }
};

TEST_P(UsedNameTest, HandsOutEveryNameOnceThenStartsOver) {
  const NameTableCase& c = GetParam();
  // Saved before the first read, because the list of unused names is built from this text and then
  // held in memory.
  PlayerPrefs::SetString(c.key, "0,2");
  EXPECT_THAT(c.unused(), ElementsAre(1));
  c.add(1);
  EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), "0,2,1");
  // The last name was used, so this read refills the list and empties the saved text. Adding alone
  // does not do that, as the line above still finds "0,2,1". The fallback "?" tells an empty text
  // from a missing key.
  EXPECT_THAT(c.unused(), ElementsAre(0, 1, 2));
  EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), "");
}

TEST_P(UsedNameTest, EachSavedEntryUsesUpOneOccurrence) {
  const NameTableCase& c = GetParam();
  // The first 1 removes index 1, and the second finds nothing more to remove.
  PlayerPrefs::SetString(c.key, "1,1");
  EXPECT_THAT(c.unused(), ElementsAre(0, 2));
}

TEST_P(UsedNameTest, ReturnsTheSameListOnEveryRead) {
  const NameTableCase& c = GetParam();
  std::vector<int>& first = c.unused();
  // Adding edits the held list in place, so the reference taken earlier sees the change.
  c.add(0);
  EXPECT_EQ(&c.unused(), &first);
  EXPECT_THAT(first, ElementsAre(1, 2));
}

TEST_P(UsedNameTest, TheFirstAddWritesTheBareIndex) {
  const NameTableCase& c = GetParam();
  // Adds without a read before it, on an empty store: no leading comma is written, and the list
  // built afterwards already lacks index 2.
  c.add(2);
  EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), "2");
  EXPECT_THAT(c.unused(), ElementsAre(0, 1));
}

TEST_P(UsedNameTest, ARunThatStartsWithEveryNameUsedStartsOverAtOnce) {
  const NameTableCase& c = GetParam();
  PlayerPrefs::SetString(c.key, "2,0,1");
  EXPECT_THAT(c.unused(), ElementsAre(0, 1, 2));
  EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), "");
}

TEST_P(UsedNameTest, UsedNamesStayUsedInTheNextRun) {
  const NameTableCase& c = GetParam();
  c.add(1);
  // Drops the lists in memory but not the store, so the next read has to rebuild from the saved
  // "1".
  PlayerPrefsManager::ResetForTests();
  EXPECT_THAT(c.unused(), ElementsAre(0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UsedNameTest,
    ::testing::Values(NameTableCase{"Make", "UsedNameMake", PPM::UnusedNameMake, PPM::AddUsedNameMake},
                      NameTableCase{"Generated", "UsedNameGenerated", PPM::UnusedNameGenerated,
                                    PPM::AddUsedNameGenerated}));

TEST_F(ProgressTest, TheTwoNameTablesKeepTheirOwnBookkeeping) {
  LoadNames("Ana\nBo\n", "Dax\nEli\nFay\n");
  PPM::AddUsedNameMake(0);
  EXPECT_THAT(PPM::UnusedNameMake(), ElementsAre(1));
  EXPECT_THAT(PPM::UnusedNameGenerated(), ElementsAre(0, 1, 2));
  // Reading the second table writes nothing, as long as it has names left.
  EXPECT_FALSE(PlayerPrefs::HasKey("UsedNameGenerated"));
}

struct IntListCase {
  const char* text;
  std::vector<int> expected;
  bool logs;
};

// Needs no saved-state fixture, since the parser works on its argument alone.
class StringToIntListTest : public ::testing::TestWithParam<IntListCase> {};

TEST_P(StringToIntListTest, ParsesDecimalPiecesBetweenCommas) {
  const IntListCase& c = GetParam();
  // Has to exist before the call, so that it catches the lines logged during parsing.
  engine::LogCapture log;
  EXPECT_THAT(PPM::StringToIntList(c.text), ElementsAreArray(c.expected));
  EXPECT_EQ(!log.Lines().empty(), c.logs);
}

// Spaces and a sign are accepted. A piece that is no number, an empty piece between commas or a
// number too large for int is logged and skipped, and the rest is kept. A wholly empty text is
// just an empty list and logs nothing.
INSTANTIATE_TEST_SUITE_P(Texts, StringToIntListTest,
                         ::testing::Values(IntListCase{"", {}, false}, IntListCase{"5", {5}, false},
                                           IntListCase{"0,2,1", {0, 2, 1}, false},
                                           IntListCase{" 3 , -4,+7", {3, -4, 7}, false},
                                           IntListCase{"1,x,2", {1, 2}, true}, IntListCase{"1,,2", {1, 2}, true},
                                           IntListCase{"9999999999", {}, true}));

}  // namespace
