/*
 * Reads and writes the game's saved values through thin typed wrappers over the PlayerPrefs store;
 * no value is cached here, so a read sees the latest write. Plain keys go through the Read and
 * Write helpers, while keys that belong to a stage, character or colour id are first built by
 * IndexedKey. Key text and read defaults together form the save format, so changing either changes
 * what an existing save means. Awake overwrites the tuning values, Init fills in a first run, and
 * a release date source has to be installed before the date keys are read.
 */
#include "data/PlayerPrefsManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "data/DeviceManager.h"
#include "data/NameGenerator.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Singleton.h"

namespace {

using engine::PlayerPrefs;

// A key made of a prefix, a decimal index and a suffix, built on the stack:
// the item and stage look-ups run in loops over every id.
class IndexedKey {
 public:
  // The three parts are joined in order: "Stage", 3 and "PlayNum" give "Stage3PlayNum", and
  // without a suffix the same call gives "Stage3".
  IndexedKey(std::string_view prefix, int index, std::string_view suffix = {}) {
    Append(prefix);
    // The digits go straight after the prefix. to_chars fails only when its range is too short,
    // and kDigits has room for every int, so the error code can be ignored.
    const auto [end, error] = std::to_chars(buffer_.data() + size_, buffer_.data() + kDigits + size_, index);
    (void)error;
    // The end pointer is one past the last digit, so the difference is the whole length so far,
    // prefix included.
    size_ = static_cast<std::size_t>(end - buffer_.data());
    Append(suffix);
  }
  // The view points into this object's own buffer. Callers build the key inside the call that uses
  // it, so the temporary lives until that call returns; a view stored for later would dangle.
  std::string_view View() const { return {buffer_.data(), size_}; }

 private:
  // The longest 32-bit value, -2147483648, takes 11 characters.
  static constexpr std::size_t kDigits = 12;
  // The limit for the prefix and for the suffix, each on its own. The longest one used here,
  // "CharacterState", has 14 characters.
  static constexpr std::size_t kAffix = 24;

  // Longer text is cut without notice, so two prefixes that agree in their first kAffix characters
  // would end up sharing a key.
  void Append(std::string_view text) {
    const std::size_t count = std::min(text.size(), kAffix);
    text.copy(buffer_.data() + size_, count);
    size_ += count;
  }

  // The worst case is 24 + 12 + 24 = 60 characters, exactly this size, so neither the appends nor
  // the digits can run past the end.
  std::array<char, kAffix * 2 + kDigits> buffer_{};
  std::size_t size_ = 0;
};

// The default stands in for a key that has no saved value; it is not written back, so the key
// stays missing until something sets it.
int ReadInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void WriteInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
// A missing key reads as false and any value other than 0 as true. A flag that has to start out
// true needs a write in Init or a read of its own, as SoundState has.
bool ReadFlag(std::string_view key) { return PlayerPrefs::GetInt(key, 0) != 0; }
void WriteFlag(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
float ReadFloat(std::string_view key, float defaultValue) { return PlayerPrefs::GetFloat(key, defaultValue); }
void WriteFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }

// Each of these constants serves twice, as the default of its getter and as the value
// ResetEditableValues writes. Since that reset overwrites the store, a number changed here also
// reaches players who already have a save.
constexpr float kScaleIncreaseRatio = 1.16f;
constexpr float kInitSpeed = 4.5f;
constexpr float kSpeedIncreaseRatio = 1.1f;
constexpr int kExpIncreaseValue = 20;
constexpr float kCameraLengthIncreaseRatio = 1.1f;
constexpr float kFishAndStickmanScaleUpValue = 0.1f;
constexpr float kGoldIncreaseValue = 0.03f;
constexpr float kSpeedIncreaseValue = 0.01f;
constexpr float kGrowthIncreaseValue = 0.03f;
constexpr float kOtherPlayerMoveMinInterval = 0.3f;
constexpr float kOtherPlayerMoveMaxInterval = 1.0f;

}  // namespace

namespace {

// Null until SetReleaseDateSource runs. Only the pointer is kept, so the date is asked for afresh
// each time it is needed.
engine::DateTime (*releaseDateSource)() = nullptr;

}  // namespace

// A later call replaces the earlier source, and passing null brings back the logged error path of
// ReleaseDate.
void PlayerPrefsManager::SetReleaseDateSource(engine::DateTime (*source)()) { releaseDateSource = source; }

// Supplies the defaults of the last-access and house-advert date keys. The default is worked out
// before the store is read, so this runs on every such read, even when the key has a saved value.
engine::DateTime PlayerPrefsManager::ReleaseDate() {
  if (releaseDateSource != nullptr) return releaseDateSource();
  engine::Log::Error("PlayerPrefsManager: no release date source; the default dates are not valid");
  return {};
}

PlayerPrefsManager* PlayerPrefsManager::Instance() { return engine::Singleton<PlayerPrefsManager>::Instance(); }

void PlayerPrefsManager::Awake() {
  // A component that does not get the instance stops here, so a second one cannot put the tuning
  // values back to their defaults in the middle of a run.
  if (!engine::Singleton<PlayerPrefsManager>::ClaimInstance(this)) return;
  ResetEditableValues();
}

void PlayerPrefsManager::OnDestroy() { engine::Singleton<PlayerPrefsManager>::ReleaseInstance(this); }

// Meant for a store that FirstAccess reports as new. On a store in use it would put the gold back
// to 500 and replace the player's name.
void PlayerPrefsManager::Init() {
  // 500 equals BasePrice, so this call also raises CanBuy and the first draw can be paid for at
  // once.
  SetGold(500);
  // This write ends the first run as FirstAccess sees it, since that asks whether character 0 is
  // locked. Code that depends on the answer has to ask before Init.
  SetCharacterState(0, ItemState::Unlock);
  SetColorState(0, ItemState::Unlock);
  SetName(NameGenerator::GenerateRandomName());
  // An unknown region is logged by the device manager and saved as no country.
  SetCountryName(DeviceManager::GetCountryName());
  // Stage 1 is also what StageNum and MaxStageNum read while unset, so those two keys need no
  // write here.
  SetStageState(1, StageState::Unlock);
  // ShowIntro reads as false without a saved value, so the first intro has to be asked for
  // explicitly.
  SetShowIntro(true);
}

// Selection and identity.
int PlayerPrefsManager::SelectedCharacter() { return ReadInt("SelectedCharecter", 0); }
// The key's spelling is part of the save format and must match the getter's. A changed spelling
// would make an existing choice read as character 0.
void PlayerPrefsManager::SetSelectedCharacter(int id) { WriteInt("SelectedCharecter", id); }
int PlayerPrefsManager::SelectedColor() { return ReadInt("SelectedColor", 0); }
void PlayerPrefsManager::SetSelectedColor(int id) { WriteInt("SelectedColor", id); }
int PlayerPrefsManager::PreselectedCharacter() { return ReadInt("PreselectedCharacter", 0); }
void PlayerPrefsManager::SetPreselectedCharacter(int id) { WriteInt("PreselectedCharacter", id); }
int PlayerPrefsManager::PreselectedColor() { return ReadInt("PreselectedColor", 0); }
void PlayerPrefsManager::SetPreselectedColor(int id) { WriteInt("PreselectedColor", id); }
std::string PlayerPrefsManager::Name() { return PlayerPrefs::GetString("Name", "Player"); }
void PlayerPrefsManager::SetName(std::string_view name) { PlayerPrefs::SetString("Name", name); }
std::string PlayerPrefsManager::CountryName() { return PlayerPrefs::GetString("CountryName", ""); }
void PlayerPrefsManager::SetCountryName(std::string_view name) { PlayerPrefs::SetString("CountryName", name); }
std::string PlayerPrefsManager::UsedNameMake() { return PlayerPrefs::GetString("UsedNameMake", ""); }
// Takes row indices separated by commas, the form StringToIntList reads. It changes the store
// only: a free list already built for this run does not notice.
void PlayerPrefsManager::SetUsedNameMake(std::string_view indices) { PlayerPrefs::SetString("UsedNameMake", indices); }
std::string PlayerPrefsManager::UsedNameGenerated() { return PlayerPrefs::GetString("UsedNameGenerated", ""); }
void PlayerPrefsManager::SetUsedNameGenerated(std::string_view indices) {
  PlayerPrefs::SetString("UsedNameGenerated", indices);
}

// Gold and purchases.
int PlayerPrefsManager::Gold() { return ReadInt("Gold", 0); }
// A change from 600 to 100 leaves CanBuy raised, and 499 does not raise it; only an amount of 500
// or more touches the flag.
void PlayerPrefsManager::SetGold(int gold) {
  WriteInt("Gold", gold);
  if (gold >= BasePrice) SetCanBuy(true);
}
bool PlayerPrefsManager::CanBuy() { return ReadFlag("CanBuy"); }
void PlayerPrefsManager::SetCanBuy(bool canBuy) { WriteFlag("CanBuy", canBuy); }
int PlayerPrefsManager::BuyNum() { return ReadInt("BuyNum", 0); }
void PlayerPrefsManager::SetBuyNum(int count) { WriteInt("BuyNum", count); }
int PlayerPrefsManager::GoldRandomPickNum() { return ReadInt("GoldRandomPickNum", 0); }
void PlayerPrefsManager::SetGoldRandomPickNum(int count) { WriteInt("GoldRandomPickNum", count); }
int PlayerPrefsManager::KeyNum() { return ReadInt("KeyNum", 0); }
void PlayerPrefsManager::SetKeyNum(int count) { WriteInt("KeyNum", count); }
int PlayerPrefsManager::GiftScreenNum() { return ReadInt("GiftScreenNum", 0); }
void PlayerPrefsManager::SetGiftScreenNum(int count) { WriteInt("GiftScreenNum", count); }

// Upgrade levels.
int PlayerPrefsManager::SpeedUpgradeLevel() { return ReadInt("SpeedUpgrade", 1); }
// Level 1 is the unset default and means no bonus, because the upgrade values count from level -
// 1. The level is stored as given, so keeping it within the range is up to the caller.
void PlayerPrefsManager::SetSpeedUpgradeLevel(int level) { WriteInt("SpeedUpgrade", level); }
int PlayerPrefsManager::GoldUpgradeLevel() { return ReadInt("GoldUpgrade", 1); }
void PlayerPrefsManager::SetGoldUpgradeLevel(int level) { WriteInt("GoldUpgrade", level); }
int PlayerPrefsManager::GrowthUpgradeLevel() { return ReadInt("GrowthUpgrade", 1); }
void PlayerPrefsManager::SetGrowthUpgradeLevel(int level) { WriteInt("GrowthUpgrade", level); }

// Stages.
int PlayerPrefsManager::MaxStageNum() { return ReadInt("MaxStageNum", 1); }
// The highest stage unlocked so far, while StageNum is the one being played. SetStageExp raises
// this by one for each clear while locked stages remain.
void PlayerPrefsManager::SetMaxStageNum(int stage) { WriteInt("MaxStageNum", stage); }
int PlayerPrefsManager::StageNum() { return ReadInt("StageNum", 1); }
void PlayerPrefsManager::SetStageNum(int stage) { WriteInt("StageNum", stage); }
int PlayerPrefsManager::RotationStageNum() { return ReadInt("RotationStageNum", 0); }
// 0, the unset value, means the rotation has not begun. SetStageExp moves it on only once no
// locked stage is left.
void PlayerPrefsManager::SetRotationStageNum(int position) { WriteInt("RotationStageNum", position); }
bool PlayerPrefsManager::ClearLastStage() { return ReadFlag("ClearLastStage"); }
// SetStageExp raises this flag and never lowers it; the same goes for NewStage and ShowIntro.
void PlayerPrefsManager::SetClearLastStage(bool cleared) { WriteFlag("ClearLastStage", cleared); }
bool PlayerPrefsManager::NewStage() { return ReadFlag("NewStage"); }
void PlayerPrefsManager::SetNewStage(bool pending) { WriteFlag("NewStage", pending); }
bool PlayerPrefsManager::ShowIntro() { return ReadFlag("ShowIntro"); }
void PlayerPrefsManager::SetShowIntro(bool show) { WriteFlag("ShowIntro", show); }
int PlayerPrefsManager::StageExp() { return ReadInt("StageExp", 0); }
StageState PlayerPrefsManager::GetStageState(int stage) {
  // A stage that was never saved reads as the state with value 0. The cast does no checking, so an
  // unlisted number in the store passes through unchanged.
  return static_cast<StageState>(ReadInt(IndexedKey("Stage", stage).View(), 0));
}
void PlayerPrefsManager::SetStageState(int stage, StageState state) {
  WriteInt(IndexedKey("Stage", stage).View(), static_cast<int>(state));
}
// The suffix keeps the count apart from the state of the same stage: "Stage3PlayNum" next to
// "Stage3".
int PlayerPrefsManager::GetStagePlayNum(int stage) { return ReadInt(IndexedKey("Stage", stage, "PlayNum").View(), 0); }
void PlayerPrefsManager::SetStagePlayNum(int stage, int count) {
  WriteInt(IndexedKey("Stage", stage, "PlayNum").View(), count);
}
// Follows StageNum at the moment of the call. SetStageExp can move StageNum on, so a count meant
// for the stage just played has to be saved before it.
int PlayerPrefsManager::CurStagePlayNum() { return GetStagePlayNum(StageNum()); }
void PlayerPrefsManager::SetCurStagePlayNum(int count) { SetStagePlayNum(StageNum(), count); }

// Match counters.
int PlayerPrefsManager::PlayNum() { return ReadInt("PlayNum", 0); }
void PlayerPrefsManager::SetPlayNum(int count) { WriteInt("PlayNum", count); }
int PlayerPrefsManager::BestLevel() { return ReadInt("BestLevel", 0); }
void PlayerPrefsManager::SetBestLevel(int level) { WriteInt("BestLevel", level); }
bool PlayerPrefsManager::BattleModeOpen() { return ReadFlag("BattleModeOpen"); }
void PlayerPrefsManager::SetBattleModeOpen(bool open) { WriteFlag("BattleModeOpen", open); }
int PlayerPrefsManager::BattleModePlayNum() { return ReadInt("BattleModePlayNum", 0); }
void PlayerPrefsManager::SetBattleModePlayNum(int count) { WriteInt("BattleModePlayNum", count); }

// Characters and colours.
ItemState PlayerPrefsManager::GetCharacterState(int id) {
  // An id that was never saved reads as Lock, so characters added to the resource lists later
  // start out locked without any migration.
  return static_cast<ItemState>(ReadInt(IndexedKey("CharacterState", id).View(), 0));
}
void PlayerPrefsManager::SetCharacterState(int id, ItemState state) {
  WriteInt(IndexedKey("CharacterState", id).View(), static_cast<int>(state));
}
ItemState PlayerPrefsManager::GetColorState(int id) {
  // Colours follow the same rule as characters under a prefix of their own, so equal ids do not
  // collide.
  return static_cast<ItemState>(ReadInt(IndexedKey("ColorState", id).View(), 0));
}
void PlayerPrefsManager::SetColorState(int id, ItemState state) {
  WriteInt(IndexedKey("ColorState", id).View(), static_cast<int>(state));
}
// Stores the id without checking that it is locked; NewCharacterId makes that check when it reads
// the value.
void PlayerPrefsManager::SetNewCharacterId(int id) { WriteInt("NewCharacterId", id); }
int PlayerPrefsManager::NewCharacterGauge() { return ReadInt("NewCharacterGauge", 0); }
void PlayerPrefsManager::SetNewCharacterGauge(int progress) { WriteInt("NewCharacterGauge", progress); }

// Settings and social.
bool PlayerPrefsManager::SoundState() { return ReadInt("SoundState", 1) == 1; }
// Writes 1 or 0, which fits the exact comparison in SoundState. That getter defaults to 1, so
// sound is on until it is switched off.
void PlayerPrefsManager::SetSoundState(bool on) { WriteFlag("SoundState", on); }
bool PlayerPrefsManager::RateApp() { return ReadFlag("RateApp"); }
void PlayerPrefsManager::SetRateApp(bool rated) { WriteFlag("RateApp", rated); }
void PlayerPrefsManager::SetTodayRateApp(bool shown) { WriteFlag("TodayRateApp", shown); }
bool PlayerPrefsManager::Social() { return ReadFlag("Social"); }
void PlayerPrefsManager::SetSocial(bool settled) { WriteFlag("Social", settled); }

// Access dates.
int PlayerPrefsManager::LastAccessYear() { return ReadInt("LastAccessYear", ReleaseDate().year); }
// Year, month, day, hour and minute are separate keys with separate defaults. UpdateLastAccess
// writes them together; setting just one can produce a date that does not exist.
void PlayerPrefsManager::SetLastAccessYear(int year) { WriteInt("LastAccessYear", year); }
int PlayerPrefsManager::LastAccessMonth() { return ReadInt("LastAccessMonth", ReleaseDate().month); }
void PlayerPrefsManager::SetLastAccessMonth(int month) { WriteInt("LastAccessMonth", month); }
int PlayerPrefsManager::LastAccessDay() { return ReadInt("LastAccessDay", ReleaseDate().day); }
void PlayerPrefsManager::SetLastAccessDay(int day) { WriteInt("LastAccessDay", day); }
int PlayerPrefsManager::LastAccessHour() { return ReadInt("LastAccessHour", 0); }
// Hour and minute default to 0, not to the release date's time, so an unset last access is
// midnight of the release day.
void PlayerPrefsManager::SetLastAccessHour(int hour) { WriteInt("LastAccessHour", hour); }
int PlayerPrefsManager::LastAccessMinute() { return ReadInt("LastAccessMinute", 0); }
void PlayerPrefsManager::SetLastAccessMinute(int minute) { WriteInt("LastAccessMinute", minute); }
int PlayerPrefsManager::AccessDayNum() { return ReadInt("AccessDayNum", 0); }
void PlayerPrefsManager::SetAccessDayNum(int count) { WriteInt("AccessDayNum", count); }
int PlayerPrefsManager::AccessDayInRowNum() { return ReadInt("AccessDayInRowNum", 1); }
// The default is 1, not 0: a player without a saved streak is already on its first day.
void PlayerPrefsManager::SetAccessDayInRowNum(int count) { WriteInt("AccessDayInRowNum", count); }

// House adverts.
int PlayerPrefsManager::LastUpdateHouseAdNativeYear() {
  // The four house-advert parts are written together by UpdateLastHouseAdNativeDate and put back
  // together by LastUpdateHouseAdNative.
  return ReadInt("HouseAdNativeYear", ReleaseDate().year);
}
int PlayerPrefsManager::LastUpdateHouseAdNativeMonth() {
  return ReadInt("HouseAdNativeMonth", ReleaseDate().month);
}
int PlayerPrefsManager::LastUpdateHouseAdNativeDay() {
  return ReadInt("HouseAdNativeDay", ReleaseDate().day);
}
int PlayerPrefsManager::LastUpdateHouseAdNativeHour() {
  // Unlike LastAccessHour, the default here is the hour of the release date.
  return ReadInt("HouseAdNativeHour", ReleaseDate().hour);
}
int PlayerPrefsManager::NativeShowNum() { return ReadInt("NativeShowNum", 0); }
void PlayerPrefsManager::SetNativeShowNum(int count) { WriteInt("NativeShowNum", count); }
int PlayerPrefsManager::NativeIndex() { return ReadInt("NativeIndex", 0); }
void PlayerPrefsManager::SetNativeIndex(int index) { WriteInt("NativeIndex", index); }
bool PlayerPrefsManager::NativeClicked() { return ReadFlag("NativeClicked"); }
void PlayerPrefsManager::SetNativeClicked(bool clicked) { WriteFlag("NativeClicked", clicked); }

// Tuning values.
float PlayerPrefsManager::ScaleIncreaseRatio() { return ReadFloat("ScaleIncreaseRatio", kScaleIncreaseRatio); }
// A value set here lasts only until the next Awake that claims the instance, although it is
// written to the store like any other key.
void PlayerPrefsManager::SetScaleIncreaseRatio(float value) { WriteFloat("ScaleIncreaseRatio", value); }
float PlayerPrefsManager::InitSpeed() { return ReadFloat("InitSpeed", kInitSpeed); }
void PlayerPrefsManager::SetInitSpeed(float value) { WriteFloat("InitSpeed", value); }
float PlayerPrefsManager::SpeedIncreaseRatio() { return ReadFloat("SpeedIncreaseRatio", kSpeedIncreaseRatio); }
void PlayerPrefsManager::SetSpeedIncreaseRatio(float value) { WriteFloat("SpeedIncreaseRatio", value); }
int PlayerPrefsManager::ExpIncreaseValue() { return ReadInt("ExpIncreaseValue", kExpIncreaseValue); }
void PlayerPrefsManager::SetExpIncreaseValue(int value) { WriteInt("ExpIncreaseValue", value); }
float PlayerPrefsManager::CameraLengthIncreaseRatio() {
  return ReadFloat("CameraLengthIncreaseRatio", kCameraLengthIncreaseRatio);
}
void PlayerPrefsManager::SetCameraLengthIncreaseRatio(float value) { WriteFloat("CameraLengthIncreaseRatio", value); }
float PlayerPrefsManager::FishAndStickmanScaleUpValue() {
  return ReadFloat("FishAndStickmanScaleUpValue", kFishAndStickmanScaleUpValue);
}
void PlayerPrefsManager::SetFishAndStickmanScaleUpValue(float value) {
  WriteFloat("FishAndStickmanScaleUpValue", value);
}
float PlayerPrefsManager::GoldIncreaseValue() { return ReadFloat("GoldIncreaseValue", kGoldIncreaseValue); }
// The bonus per level above the first: at 0.03, GoldUpgradeValue gives 1.03 at level 2.
void PlayerPrefsManager::SetGoldIncreaseValue(float value) { WriteFloat("GoldIncreaseValue", value); }
float PlayerPrefsManager::SpeedIncreaseValue() { return ReadFloat("SpeedIncreaseValue", kSpeedIncreaseValue); }
void PlayerPrefsManager::SetSpeedIncreaseValue(float value) { WriteFloat("SpeedIncreaseValue", value); }
float PlayerPrefsManager::GrowthIncreaseValue() { return ReadFloat("GrowthIncreaseValue", kGrowthIncreaseValue); }
void PlayerPrefsManager::SetGrowthIncreaseValue(float value) { WriteFloat("GrowthIncreaseValue", value); }
float PlayerPrefsManager::OtherPlayerMoveMinInterval() {
  return ReadFloat("OtherPlayerMoveMinInterval", kOtherPlayerMoveMinInterval);
}
void PlayerPrefsManager::SetOtherPlayerMoveMinInterval(float value) {
  WriteFloat("OtherPlayerMoveMinInterval", value);
}
float PlayerPrefsManager::OtherPlayerMoveMaxInterval() {
  return ReadFloat("OtherPlayerMoveMaxInterval", kOtherPlayerMoveMaxInterval);
}
void PlayerPrefsManager::SetOtherPlayerMoveMaxInterval(float value) {
  WriteFloat("OtherPlayerMoveMaxInterval", value);
}

// Writes through the public setters, so the store and the getters agree at once. A new tuning
// value has to be added here as well, or a changed one would survive into later launches.
void PlayerPrefsManager::ResetEditableValues() {
  SetScaleIncreaseRatio(kScaleIncreaseRatio);
  SetInitSpeed(kInitSpeed);
  SetSpeedIncreaseRatio(kSpeedIncreaseRatio);
  SetExpIncreaseValue(kExpIncreaseValue);
  SetCameraLengthIncreaseRatio(kCameraLengthIncreaseRatio);
  SetFishAndStickmanScaleUpValue(kFishAndStickmanScaleUpValue);
  SetGoldIncreaseValue(kGoldIncreaseValue);
  SetSpeedIncreaseValue(kSpeedIncreaseValue);
  SetGrowthIncreaseValue(kGrowthIncreaseValue);
  SetOtherPlayerMoveMinInterval(kOtherPlayerMoveMinInterval);
  SetOtherPlayerMoveMaxInterval(kOtherPlayerMoveMaxInterval);
}
