/*
 * Pins down the saved format of PlayerPrefsManager: the key each setter writes, the default each
 * getter gives on an empty store, and how stored values are read back. Most of it is table-driven,
 * with a key, its accessors and where needed a default per row, and one test body per kind of
 * value. Values are checked through PlayerPrefs directly as well as through the getters, so a
 * wrong key cannot hide behind a matching pair of accessors. The later tests cover the manager
 * component at launch, the first-run values of Init, and a restart on an SQLite file.
 */
#include "data/PlayerPrefsManager.h"

#include <cctype>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/DeviceManager.h"
#include "data/SavedStateTestSupport.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsTempFolder.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::PlayerPrefs;
using PPM = PlayerPrefsManager;

// Fixture for the tests that stand alone and take no table row.
class PlayerPrefsManagerTest : public savedstate::SavedStateTest {};

// ---- Integer keys: default on an empty store, and the exact key a setter writes.

struct IntKeyCase {
  // The literal key is part of the saved format. Changing one makes the values already saved under
  // the old name read as defaults.
  const char* key;
  int defaultValue;
  std::function<int()> get;
  std::function<void(int)> set;
};

// Puts the key into the test output, so a failure names the row it came from.
void PrintTo(const IntKeyCase& c, std::ostream* out) { *out << c.key; }

class IntKeyTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<IntKeyCase> {};

TEST_P(IntKeyTest, ReadsItsDefaultAndWritesOnlyItsOwnKey) {
  const IntKeyCase& c = GetParam();
  // Read first, while the store is still empty, so the value can only be the default.
  EXPECT_EQ(c.get(), c.defaultValue);
  EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << "a read must not store its default";

  // 37 lies below the 400 at which StageExp clears a stage and the 500 at which Gold raises
  // CanBuy. A larger value would make those two setters write further keys and break the count of
  // one below.
  c.set(37);
  EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 37);
  EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
  EXPECT_EQ(c.get(), 37);
}

// Levels, stage numbers and the run of access days start at 1, and the last access defaults to
// midnight on 1 June 2024. A new integer key fits in this table only if its setter writes nothing
// else for 37.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntKeyTest,
    ::testing::Values(
        IntKeyCase{"SelectedCharecter", 0, PPM::SelectedCharacter, PPM::SetSelectedCharacter},
        IntKeyCase{"SelectedColor", 0, PPM::SelectedColor, PPM::SetSelectedColor},
        IntKeyCase{"PreselectedCharacter", 0, PPM::PreselectedCharacter, PPM::SetPreselectedCharacter},
        IntKeyCase{"PreselectedColor", 0, PPM::PreselectedColor, PPM::SetPreselectedColor},
        IntKeyCase{"Gold", 0, PPM::Gold, PPM::SetGold},
        IntKeyCase{"BuyNum", 0, PPM::BuyNum, PPM::SetBuyNum},
        IntKeyCase{"GoldRandomPickNum", 0, PPM::GoldRandomPickNum, PPM::SetGoldRandomPickNum},
        IntKeyCase{"KeyNum", 0, PPM::KeyNum, PPM::SetKeyNum},
        IntKeyCase{"GiftScreenNum", 0, PPM::GiftScreenNum, PPM::SetGiftScreenNum},
        IntKeyCase{"SpeedUpgrade", 1, PPM::SpeedUpgradeLevel, PPM::SetSpeedUpgradeLevel},
        IntKeyCase{"GoldUpgrade", 1, PPM::GoldUpgradeLevel, PPM::SetGoldUpgradeLevel},
        IntKeyCase{"GrowthUpgrade", 1, PPM::GrowthUpgradeLevel, PPM::SetGrowthUpgradeLevel},
        IntKeyCase{"MaxStageNum", 1, PPM::MaxStageNum, PPM::SetMaxStageNum},
        IntKeyCase{"StageNum", 1, PPM::StageNum, PPM::SetStageNum},
        IntKeyCase{"RotationStageNum", 0, PPM::RotationStageNum, PPM::SetRotationStageNum},
        IntKeyCase{"StageExp", 0, PPM::StageExp, PPM::SetStageExp},
        IntKeyCase{"PlayNum", 0, PPM::PlayNum, PPM::SetPlayNum},
        IntKeyCase{"BestLevel", 0, PPM::BestLevel, PPM::SetBestLevel},
        IntKeyCase{"BattleModePlayNum", 0, PPM::BattleModePlayNum, PPM::SetBattleModePlayNum},
        IntKeyCase{"NewCharacterGauge", 0, PPM::NewCharacterGauge, PPM::SetNewCharacterGauge},
        IntKeyCase{"LastAccessYear", 2024, PPM::LastAccessYear, PPM::SetLastAccessYear},
        IntKeyCase{"LastAccessMonth", 6, PPM::LastAccessMonth, PPM::SetLastAccessMonth},
        IntKeyCase{"LastAccessDay", 1, PPM::LastAccessDay, PPM::SetLastAccessDay},
        IntKeyCase{"LastAccessHour", 0, PPM::LastAccessHour, PPM::SetLastAccessHour},
        IntKeyCase{"LastAccessMinute", 0, PPM::LastAccessMinute, PPM::SetLastAccessMinute},
        IntKeyCase{"AccessDayNum", 0, PPM::AccessDayNum, PPM::SetAccessDayNum},
        IntKeyCase{"AccessDayInRowNum", 1, PPM::AccessDayInRowNum, PPM::SetAccessDayInRowNum},
        IntKeyCase{"NativeShowNum", 0, PPM::NativeShowNum, PPM::SetNativeShowNum},
        IntKeyCase{"NativeIndex", 0, PPM::NativeIndex, PPM::SetNativeIndex},
        IntKeyCase{"ExpIncreaseValue", 20, PPM::ExpIncreaseValue, PPM::SetExpIncreaseValue}));

// ---- Keys with a getter only: the house-advert date, which defaults to the release date and hour.

struct ReadOnlyKeyCase {
  // A row has no setter, because the manager writes these four keys together through
  // UpdateLastHouseAdNativeDate.
  const char* key;
  int defaultValue;
  std::function<int()> get;
};

void PrintTo(const ReadOnlyKeyCase& c, std::ostream* out) { *out << c.key; }

class ReadOnlyKeyTest : public savedstate::SavedStateTest,
                        public ::testing::WithParamInterface<ReadOnlyKeyCase> {};

TEST_P(ReadOnlyKeyTest, DefaultsToTheReleaseDateAndReadsTheStoredValue) {
  const ReadOnlyKeyCase& c = GetParam();
  EXPECT_EQ(c.get(), c.defaultValue);
  // Goes straight to the store. 3 differs from all four defaults, so a getter that ignored its key
  // would fail.
  PlayerPrefs::SetInt(c.key, 3);
  EXPECT_EQ(c.get(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadOnlyKeyTest,
    ::testing::Values(ReadOnlyKeyCase{"HouseAdNativeYear", 2024, PPM::LastUpdateHouseAdNativeYear},
                      ReadOnlyKeyCase{"HouseAdNativeMonth", 6, PPM::LastUpdateHouseAdNativeMonth},
                      ReadOnlyKeyCase{"HouseAdNativeDay", 1, PPM::LastUpdateHouseAdNativeDay},
                      ReadOnlyKeyCase{"HouseAdNativeHour", 10, PPM::LastUpdateHouseAdNativeHour}));

// ---- Flags: stored as 1 and 0, and any non-zero value reads as set.

struct FlagCase {
  // A row needs no default, since every flag in the table reads false on an empty store.
  const char* key;
  std::function<bool()> get;
  std::function<void(bool)> set;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.key; }

class FlagKeyTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagKeyTest, StoresOneAndZeroAndReadsAnyNonZeroAsSet) {
  const FlagCase& c = GetParam();
  EXPECT_FALSE(c.get());
  c.set(true);
  // The fallback -1 is neither 1 nor 0, so a missing key cannot pass for a stored flag. The same
  // fallback guards the check after set(false), where the key has to remain with a 0 and not be
  // removed.
  EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
  EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
  EXPECT_TRUE(c.get());
  c.set(false);
  EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
  EXPECT_FALSE(c.get());
  // No setter writes 2, so it is placed in the store by hand.
  PlayerPrefs::SetInt(c.key, 2);
  EXPECT_TRUE(c.get());
}

INSTANTIATE_TEST_SUITE_P(Keys, FlagKeyTest,
                         ::testing::Values(FlagCase{"CanBuy", PPM::CanBuy, PPM::SetCanBuy},
                                           FlagCase{"ClearLastStage", PPM::ClearLastStage, PPM::SetClearLastStage},
                                           FlagCase{"NewStage", PPM::NewStage, PPM::SetNewStage},
                                           FlagCase{"ShowIntro", PPM::ShowIntro, PPM::SetShowIntro},
                                           FlagCase{"BattleModeOpen", PPM::BattleModeOpen, PPM::SetBattleModeOpen},
                                           FlagCase{"RateApp", PPM::RateApp, PPM::SetRateApp},
                                           FlagCase{"Social", PPM::Social, PPM::SetSocial},
                                           FlagCase{"NativeClicked", PPM::NativeClicked, PPM::SetNativeClicked}));

TEST_F(PlayerPrefsManagerTest, TodayRateAppIsWrittenAsOneOrZero) {
  // Checked through the store alone, apart from the flag table, whose rows also need a getter.
  PPM::SetTodayRateApp(true);
  EXPECT_EQ(PlayerPrefs::GetInt("TodayRateApp", -1), 1);
  PPM::SetTodayRateApp(false);
  EXPECT_EQ(PlayerPrefs::GetInt("TodayRateApp", -1), 0);
}

TEST_F(PlayerPrefsManagerTest, SoundStateIsOnOnlyForExactlyOne) {
  // Unlike the flags above, sound is on when nothing is saved, and only a stored 1 means on: 2 and
  // -1 read as off here, where the other flags would read as set.
  EXPECT_TRUE(PPM::SoundState());
  for (int stored : {0, 2, -1}) {
    PlayerPrefs::SetInt("SoundState", stored);
    EXPECT_FALSE(PPM::SoundState()) << stored;
  }
  PPM::SetSoundState(true);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 1);
  PPM::SetSoundState(false);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundState", -1), 0);
}

// ---- Text keys.

struct TextKeyCase {
  // Setters take a string_view while getters return a string of their own, hence the two different
  // types in a row.
  const char* key;
  const char* defaultValue;
  std::function<std::string()> get;
  std::function<void(std::string_view)> set;
};

void PrintTo(const TextKeyCase& c, std::ostream* out) { *out << c.key; }

class TextKeyTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<TextKeyCase> {};

TEST_P(TextKeyTest, ReadsItsDefaultAndWritesItsKey) {
  const TextKeyCase& c = GetParam();
  EXPECT_EQ(c.get(), c.defaultValue);
  c.set("Nereid");
  EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), "Nereid");
  // Holds for the used-name texts too: setting the raw text touches no other key.
  EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextKeyTest,
    ::testing::Values(TextKeyCase{"Name", "Player", PPM::Name, PPM::SetName},
                      TextKeyCase{"CountryName", "", PPM::CountryName, PPM::SetCountryName},
                      TextKeyCase{"UsedNameMake", "", PPM::UsedNameMake, PPM::SetUsedNameMake},
                      TextKeyCase{"UsedNameGenerated", "", PPM::UsedNameGenerated, PPM::SetUsedNameGenerated}));

// ---- Tuning values.

struct FloatKeyCase {
  const char* key;
  float defaultValue;
  std::function<float()> get;
  std::function<void(float)> set;
};

void PrintTo(const FloatKeyCase& c, std::ostream* out) { *out << c.key; }

class FloatKeyTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<FloatKeyCase> {};

TEST_P(FloatKeyTest, ReadsItsDefaultWritesAFloatAndIsResetAtLaunch) {
  const FloatKeyCase& c = GetParam();
  EXPECT_FLOAT_EQ(c.get(), c.defaultValue);
  // 7.25 has an exact binary form and is none of the defaults, so neither rounding nor an
  // unchanged default can hide a fault.
  c.set(7.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), 7.25f);
  EXPECT_FLOAT_EQ(c.get(), 7.25f);

  // Adding the first manager component is what a launch amounts to here. It writes the tuning
  // defaults over whatever is stored, so a tuning value set earlier does not outlast a launch.
  engine::GameObject::Create("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.defaultValue);
}

// These defaults are expected twice, from the getter on an empty store and from the store after a
// launch, so the two sources in the manager have to agree.
INSTANTIATE_TEST_SUITE_P(
    Keys, FloatKeyTest,
    ::testing::Values(
        FloatKeyCase{"ScaleIncreaseRatio", 1.16f, PPM::ScaleIncreaseRatio, PPM::SetScaleIncreaseRatio},
        FloatKeyCase{"InitSpeed", 4.5f, PPM::InitSpeed, PPM::SetInitSpeed},
        FloatKeyCase{"SpeedIncreaseRatio", 1.1f, PPM::SpeedIncreaseRatio, PPM::SetSpeedIncreaseRatio},
        FloatKeyCase{"CameraLengthIncreaseRatio", 1.1f, PPM::CameraLengthIncreaseRatio,
                     PPM::SetCameraLengthIncreaseRatio},
        FloatKeyCase{"FishAndStickmanScaleUpValue", 0.1f, PPM::FishAndStickmanScaleUpValue,
                     PPM::SetFishAndStickmanScaleUpValue},
        FloatKeyCase{"GoldIncreaseValue", 0.03f, PPM::GoldIncreaseValue, PPM::SetGoldIncreaseValue},
        FloatKeyCase{"SpeedIncreaseValue", 0.01f, PPM::SpeedIncreaseValue, PPM::SetSpeedIncreaseValue},
        FloatKeyCase{"GrowthIncreaseValue", 0.03f, PPM::GrowthIncreaseValue, PPM::SetGrowthIncreaseValue},
        FloatKeyCase{"OtherPlayerMoveMinInterval", 0.3f, PPM::OtherPlayerMoveMinInterval,
                     PPM::SetOtherPlayerMoveMinInterval},
        FloatKeyCase{"OtherPlayerMoveMaxInterval", 1.0f, PPM::OtherPlayerMoveMaxInterval,
                     PPM::SetOtherPlayerMoveMaxInterval}));

TEST_F(PlayerPrefsManagerTest, ALaunchWritesTheIntegerTuningValueAsAnInteger) {
  PPM::SetExpIncreaseValue(99);
  engine::GameObject::Create("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
  // ExpIncreaseValue is the one tuning value of type int. It is read with GetInt, and the fallback
  // -1 would show up if no integer were found under the key.
  EXPECT_EQ(PlayerPrefs::GetInt("ExpIncreaseValue", -1), 20);
}

// ---- Indexed key families.

struct IndexedCase {
  // The key is the full name with its id, while the lambdas fix the same id in the calls. Both
  // have to be changed together.
  const char* key;
  std::function<int()> get;
  std::function<void(int)> set;
};

void PrintTo(const IndexedCase& c, std::ostream* out) { *out << c.key; }

class IndexedKeyTest : public savedstate::SavedStateTest, public ::testing::WithParamInterface<IndexedCase> {};

TEST_P(IndexedKeyTest, WritesTheIdInDecimalAfterThePrefix) {
  const IndexedCase& c = GetParam();
  EXPECT_EQ(c.get(), 0);
  // 2 is cast to the enumeration on the way in and back to int on the way out, so one body serves
  // states, play counts and ids.
  c.set(2);
  EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 2);
  EXPECT_EQ(PlayerPrefs::Store().Count(), 1u);
  EXPECT_EQ(c.get(), 2);
}

// Ids with one and two digits, and id 0, show that the number is written without padding. The
// NewCharacterId row reads the store directly, because its getter may draw a locked character and
// save it instead of just returning the stored id.
INSTANTIATE_TEST_SUITE_P(
    Families, IndexedKeyTest,
    ::testing::Values(
        IndexedCase{"Stage3", [] { return static_cast<int>(PPM::GetStageState(3)); },
                    [](int v) { PPM::SetStageState(3, static_cast<StageState>(v)); }},
        IndexedCase{"Stage12", [] { return static_cast<int>(PPM::GetStageState(12)); },
                    [](int v) { PPM::SetStageState(12, static_cast<StageState>(v)); }},
        IndexedCase{"Stage3PlayNum", [] { return PPM::GetStagePlayNum(3); },
                    [](int v) { PPM::SetStagePlayNum(3, v); }},
        IndexedCase{"CharacterState0", [] { return static_cast<int>(PPM::GetCharacterState(0)); },
                    [](int v) { PPM::SetCharacterState(0, static_cast<ItemState>(v)); }},
        IndexedCase{"CharacterState10", [] { return static_cast<int>(PPM::GetCharacterState(10)); },
                    [](int v) { PPM::SetCharacterState(10, static_cast<ItemState>(v)); }},
        IndexedCase{"ColorState7", [] { return static_cast<int>(PPM::GetColorState(7)); },
                    [](int v) { PPM::SetColorState(7, static_cast<ItemState>(v)); }},
        IndexedCase{"NewCharacterId", [] { return PlayerPrefs::GetInt("NewCharacterId", 0); },
                    PPM::SetNewCharacterId}));

TEST_F(PlayerPrefsManagerTest, AStageStateAndItsPlayCountAreSeparateKeys) {
  // Stage 3 uses "Stage3" for its state and "Stage3PlayNum" for its count, so writing the second
  // must leave the first as it was.
  PPM::SetStageState(3, StageState::Clear);
  PPM::SetStagePlayNum(3, 9);
  EXPECT_EQ(PPM::GetStageState(3), StageState::Clear);
  EXPECT_EQ(PPM::GetStagePlayNum(3), 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("Stage0"));
}

TEST_F(PlayerPrefsManagerTest, CurrentStagePlayCountFollowsStageNum) {
  PPM::SetStageNum(4);
  // The key is built from StageNum at the time of the call: 5 goes to stage 4. After the switch to
  // stage 2 the getter looks at a key that was never written and gives 0. Code that counts a play
  // therefore has to do so before it moves StageNum on.
  PPM::SetCurStagePlayNum(5);
  EXPECT_EQ(PlayerPrefs::GetInt("Stage4PlayNum", -1), 5);
  PPM::SetStageNum(2);
  EXPECT_EQ(PPM::CurStagePlayNum(), 0);
}

TEST_F(PlayerPrefsManagerTest, StoredStatesOutsideTheEnumerationComeBackUnchanged) {
  // An id with nothing saved reads as Lock, however high it is; the getter does not look at the
  // registry size.
  EXPECT_EQ(PPM::GetCharacterState(99), ItemState::Lock);
  PlayerPrefs::SetInt("CharacterState4", 7);
  PlayerPrefs::SetInt("Stage2", 9);
  EXPECT_EQ(static_cast<int>(PPM::GetCharacterState(4)), 7);
  // The number is cast without a range check, so code that tests for Lock takes an unknown state
  // as not locked.
  EXPECT_NE(PPM::GetCharacterState(4), ItemState::Lock);
  EXPECT_EQ(static_cast<int>(PPM::GetStageState(2)), 9);
}

TEST_F(PlayerPrefsManagerTest, TheSelectedCharacterKeyIsSpelledSelectedCharecter) {
  // The usual spelling is a different key and must have no effect. The misspelt one is what saves
  // contain, so correcting it would lose the player's selection.
  PlayerPrefs::SetInt("SelectedCharacter", 5);
  EXPECT_EQ(PPM::SelectedCharacter(), 0);
  PlayerPrefs::SetInt("SelectedCharecter", 6);
  EXPECT_EQ(PPM::SelectedCharacter(), 6);
}

TEST_F(PlayerPrefsManagerTest, AnEmptyStoreReadsTheFirstRunPicture) {
  // The counts are set first, though they leave no key behind, as the empty store at the end
  // confirms.
  SetStageCount(8);
  SetCharacterCount(12);
  SetColorCount(6);
  for (int id = 0; id < 12; ++id) EXPECT_EQ(PPM::GetCharacterState(id), ItemState::Lock) << id;
  for (int id = 0; id < 6; ++id) EXPECT_EQ(PPM::GetColorState(id), ItemState::Lock) << id;
  for (int stage = 1; stage <= 8; ++stage) EXPECT_EQ(PPM::GetStageState(stage), StageState::Lock) << stage;
  EXPECT_EQ(PPM::LastAccessDateTime(), (engine::DateTime{2024, 6, 1, 0, 0, 0}));
  // The house-advert date starts at 10 o'clock, the last access at 0, so the two defaults are not
  // interchangeable.
  EXPECT_EQ(PPM::LastUpdateHouseAdNative(), (engine::DateTime{2024, 6, 1, 10, 0, 0}));
  EXPECT_TRUE(PPM::FirstAccess());
  // None of the reads above may store anything, FirstAccess included; otherwise merely looking at
  // the state would change what the next run finds.
  EXPECT_EQ(PlayerPrefs::Store().Count(), 0u);
}

// ---- Gold and the draw flag.

TEST_F(PlayerPrefsManagerTest, GoldRaisesCanBuyAtTheDrawPriceAndNeverClearsIt) {
  // One below the price of 500: the flag is not written at all, not even as false. At 500 it is
  // raised, and falling to 10 leaves it raised, so CanBuy does not tell whether the present gold
  // is enough.
  PPM::SetGold(499);
  EXPECT_FALSE(PPM::CanBuy());
  EXPECT_FALSE(PlayerPrefs::HasKey("CanBuy"));
  PPM::SetGold(500);
  EXPECT_TRUE(PPM::CanBuy());
  PPM::SetGold(10);
  EXPECT_TRUE(PPM::CanBuy());
  EXPECT_EQ(PPM::Gold(), 10);
}

// ---- Life cycle.

TEST_F(PlayerPrefsManagerTest, ASecondManagerDeactivatesItselfAndLeavesTheTuningAlone) {
  auto* first = engine::GameObject::Create("First")->AddComponent<PlayerPrefsManager>();
  // Set after the first launch, since that launch writes the defaults.
  PPM::SetInitSpeed(9.0f);
  auto* secondObject = engine::GameObject::Create("Second");
  secondObject->AddComponent<PlayerPrefsManager>();

  EXPECT_EQ(PPM::Instance(), first);
  EXPECT_FALSE(secondObject->ActiveSelf());
  // Had the second component run the launch step as well, the speed would be back at its default
  // of 4.5.
  EXPECT_FLOAT_EQ(PPM::InitSpeed(), 9.0f);
}

TEST_F(PlayerPrefsManagerTest, InitWritesTheFirstRunValues) {
  // The name suffix takes two draws per character, first the kind and then the position: 1 picks a
  // digit and 0 a letter. So 1,4 gives "4", 0,3 gives "d", 1,8 gives "8", 0,25 gives "z" and 0,0
  // gives "a". An added draw or a changed order in Init shifts all that follow.
  engine::Random::ScriptInts({1, 4, 0, 3, 1, 8, 0, 25, 0, 0});
  PPM::Init();

  EXPECT_EQ(PPM::Gold(), 500);
  // The starting gold equals the draw price, so the first draw can be bought at once.
  EXPECT_TRUE(PPM::CanBuy());
  EXPECT_EQ(PPM::GetCharacterState(0), ItemState::Unlock);
  EXPECT_EQ(PPM::GetColorState(0), ItemState::Unlock);
  EXPECT_EQ(PPM::Name(), "Player4d8za");
  EXPECT_EQ(PPM::CountryName(), DeviceManager::GetCountryName());
  EXPECT_FALSE(PPM::CountryName().empty());
  EXPECT_EQ(PPM::GetStageState(1), StageState::Unlock);
  EXPECT_TRUE(PPM::ShowIntro());
  EXPECT_FALSE(PPM::FirstAccess());
}

TEST_F(PlayerPrefsManagerTest, InitWithoutADeviceCountryStillUnlocksTheFirstStage) {
  // With no region code the country stays empty, and the steps of Init that come after it must
  // still run.
  platform.device->SetRegionCode(std::nullopt);
  PPM::Init();
  EXPECT_EQ(PPM::CountryName(), "");
  EXPECT_EQ(PPM::GetStageState(1), StageState::Unlock);
  EXPECT_TRUE(PPM::ShowIntro());
}

// ---- Restart of the program.

TEST_F(PlayerPrefsManagerTest, ProgressSurvivesARestartWithAFileStore) {
  prefs_test::TempFolder folder;
  const auto path = folder.Path() / "prefs.sqlite3";
  {
    auto opened = engine::SqlitePrefsStore::Open(path);
    // Stops the test if the file cannot be opened, and prints the reason, as the rest would prove
    // nothing without a file.
    ASSERT_TRUE(opened.store) << opened.reason;
    // Ownership of the store passes to PlayerPrefs, so from here on the manager's setters write to
    // the file.
    PlayerPrefs::SetStore(std::move(opened.store));
  }
  // Also raises CanBuy, since 750 is above the draw price; the flag is checked again after
  // reopening.
  PPM::SetGold(750);
  PPM::SetCharacterState(3, ItemState::Played);
  PPM::SetName("Nereid");
  PPM::SetInitSpeed(5.5f);
  PPM::AddUsedNameMake(2);
  PPM::SetSoundState(false);
  // The program ends: the store closes and the run's name lists go with it.
  PlayerPrefs::SetStore(nullptr);
  PlayerPrefsManager::ResetForTests();
  // With the file store gone, gold reads as its default. This shows that the manager keeps no copy
  // of it, so the 750 found below must come from the file.
  EXPECT_EQ(PPM::Gold(), 0);

  auto reopened = engine::SqlitePrefsStore::Open(path);
  ASSERT_TRUE(reopened.store) << reopened.reason;
  PlayerPrefs::SetStore(std::move(reopened.store));
  EXPECT_EQ(PPM::Gold(), 750);
  EXPECT_TRUE(PPM::CanBuy());
  EXPECT_EQ(PPM::GetCharacterState(3), ItemState::Played);
  EXPECT_EQ(PPM::Name(), "Nereid");
  // The tuning value is still there because no manager component was added in between; a launch
  // would have reset it.
  EXPECT_FLOAT_EQ(PPM::InitSpeed(), 5.5f);
  // The used names survive as text, from which the unused list can be built again.
  EXPECT_EQ(PPM::UsedNameMake(), "2");
  EXPECT_FALSE(PPM::SoundState());
}

}  // namespace
