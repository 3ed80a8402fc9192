/*
 * Holds the progress rules on top of the saved keys: upgrade factors, stage clears, the next
 * character to win, access days and the opponent names still free. Results are worked out from the
 * store on each call, except for the free-name lists and the offline time, which live in memory
 * for the run. A free list and its saved string of used indices describe the same thing from two
 * sides, so they have to change together.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// The run's free-name lists; built from the store on first use.
struct NameLists {
  // No value means not built yet, while an empty list means every name is used; UnusedNames treats
  // the two differently.
  std::optional<std::vector<int>> make;
  std::optional<std::vector<int>> generated;
  std::chrono::seconds offlineTime{0};
};

// Created on first use, which also registers the reset, once. The comma expression is there to
// give the static a value to hold.
NameLists& RunState() {
  static NameLists state;
  static const bool registered =
      (engine::StaticResets::Register([] { PlayerPrefsManager::ResetForTests(); }), true);
  (void)registered;
  return state;
}

std::optional<int> ParseDecimal(std::string_view piece) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!piece.empty() && isSpace(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && isSpace(piece.back())) piece.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so a leading plus is removed first.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The number has to fill the whole piece: "12a" stops early and is refused, as is a value too
  // large for an int.
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// Appends, so the list must be empty beforehand. A table without rows adds nothing and its free
// list stays empty.
void Refill(std::vector<int>& list, int rowCount) {
  for (int i = 0; i < rowCount; ++i) list.push_back(i);
}

// The free list of one name table: built from its saved string the first
// time, and started over (saved string emptied) whenever it runs dry.
std::vector<int>& UnusedNames(std::optional<std::vector<int>>& slot, std::string_view key, int rowCount) {
  // The saved string is read only here. With 4 rows and "2,0" saved, the free list becomes 1, 3.
  if (!slot) {
    slot.emplace();
    std::vector<int> used = PlayerPrefsManager::StringToIntList(engine::PlayerPrefs::GetString(key, ""));
    for (int i = 0; i < rowCount; ++i) {
      const auto found = std::find(used.begin(), used.end(), i);
      if (found != used.end()) {
        // Each row is looked up once, so a duplicate or an index beyond the table simply stays
        // behind in the local list.
        used.erase(found);
      } else {
        slot->push_back(i);
      }
    }
  }
  // Checked on the first read too: a run that starts with every name used
  // must not hand out an empty list to draw from.
  if (slot->empty()) {
    // The string must be emptied along with the refill. Otherwise new indices would be added to a
    // full list, and the next run would again see every name as used.
    engine::PlayerPrefs::SetString(key, "");
    Refill(*slot, rowCount);
  }
  return *slot;
}

// Updates both sides: the index leaves the free list and joins the string, so "2,0" and 3 give
// "2,0,3". An index the caller has already removed from the list is still saved.
void AddUsedName(std::vector<int>& unused, std::string_view key, int index) {
  const auto found = std::find(unused.begin(), unused.end(), index);
  if (found != unused.end()) unused.erase(found);
  const std::string saved = engine::PlayerPrefs::GetString(key, "");
  const std::string number = std::to_string(index);
  engine::PlayerPrefs::SetString(key, saved.empty() ? number : saved + "," + number);
}

}  // namespace

// Computed values.
float PlayerPrefsManager::SpeedUpgradeValue() {
  // At level 31 with the default step this is 1 + 0.01 * 30 = 1.3; level 1 gives exactly 1.
  return 1.0f + SpeedIncreaseValue() * static_cast<float>(SpeedUpgradeLevel() - 1);
}
float PlayerPrefsManager::GoldUpgradeValue() {
  // The default step of 0.03 gives 1.9 at level 31, and the growth value below works out the same.
  return 1.0f + GoldIncreaseValue() * static_cast<float>(GoldUpgradeLevel() - 1);
}
float PlayerPrefsManager::GrowthUpgradeValue() {
  return 1.0f + GrowthIncreaseValue() * static_cast<float>(GrowthUpgradeLevel() - 1);
}

bool PlayerPrefsManager::RemainLockedStage() {
  // Widened to 64 bits so that adding 1 cannot overflow. With 6 stages, a maximum of 5 gives true
  // and 6 gives false.
  return static_cast<std::int64_t>(MaxStageNum()) + 1 <= StageCount();
}

bool PlayerPrefsManager::FirstAccess() { return GetCharacterState(0) == ItemState::Lock; }

bool PlayerPrefsManager::NewCharacter() {
  for (int id = 0, count = CharacterCount(); id < count; ++id) {
    if (GetCharacterState(id) == ItemState::New) return true;
  }
  return false;
}

bool PlayerPrefsManager::NewColor() {
  for (int id = 0, count = ColorCount(); id < count; ++id) {
    if (GetColorState(id) == ItemState::New) return true;
  }
  return false;
}

// Stage clear.
void PlayerPrefsManager::SetStageExp(int exp) {
  // Written directly, as calling SetStageExp from here would recurse. 399 is saved and nothing
  // more happens; 450 counts as a clear and leaves 0.
  engine::PlayerPrefs::SetInt("StageExp", exp);
  if (exp < ExpPerStage) return;
  // Experience beyond one stage's worth is dropped: one clear per call.
  engine::PlayerPrefs::SetInt("StageExp", 0);
  // Has to come before StageNum moves on, or the clear would be recorded for the next stage.
  SetStageState(StageNum(), StageState::Clear);
  if (RemainLockedStage()) {
    // The lines below read the raised maximum back from the store, so this comes first. Going from
    // 5 to 6 unlocks stage 6, selects it and opens battle mode.
    SetMaxStageNum(MaxStageNum() + 1);
    SetStageState(MaxStageNum(), StageState::Unlock);
    SetStageNum(MaxStageNum());
    SetNewStage(true);
    SetShowIntro(true);
    if (MaxStageNum() == BattleModeOpenStageNum) SetBattleModeOpen(true);
    return;
  }
  SetClearLastStage(true);
  SetRotationStageNum(RotationStageNum() + 1);
  // At least 1, so that an empty stage list cannot cause a division by zero.
  const int stageCount = std::max(StageCount(), 1);
  // With 10 stages, position 10 becomes 11, and (11 - 1) % 10 is 0, so the rotation returns to
  // stage 1.
  if ((RotationStageNum() - 1) % stageCount == 0) SetRotationStageNum(1);
  SetStageNum(RotationStageNum());
}

// New-character choice.
int PlayerPrefsManager::NewCharacterId() {
  const int id = engine::PlayerPrefs::GetInt("NewCharacterId", 0);
  // An unset id reads as 0, which Init unlocks, so the first call makes a draw. A saved -1 has no
  // state of its own, reads as locked and is returned as it is.
  if (GetCharacterState(id) != ItemState::Lock) return UpdateNewCharacterId();
  return id;
}

int PlayerPrefsManager::UpdateNewCharacterId() {
  // Rolls are rare (a full gauge), so a local list is fine here.
  std::vector<int> locked;
  for (int id = 0, count = CharacterCount(); id < count; ++id) {
    if (GetCharacterState(id) == ItemState::Lock) locked.push_back(id);
  }
  // The upper bound of Range is exclusive, so the size itself is never drawn as an index.
  const int result =
      locked.empty() ? -1 : locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
  SetNewCharacterId(result);
  return result;
}

// Access days.
engine::DateTime PlayerPrefsManager::LastAccessDateTime() {
  return engine::DateTime{LastAccessYear(), LastAccessMonth(), LastAccessDay(),
                          LastAccessHour(), LastAccessMinute(), 0};
}

void PlayerPrefsManager::UpdateLastAccess() {
  // One reading of the clock supplies all five parts; separate readings around midnight could mix
  // two days.
  const engine::DateTime now = engine::Platform::Clock().Now();
  SetLastAccessYear(now.year);
  SetLastAccessMonth(now.month);
  SetLastAccessDay(now.day);
  SetLastAccessHour(now.hour);
  SetLastAccessMinute(now.minute);
}

bool PlayerPrefsManager::CheckAfterDayAccess() {
  // Compares the start of today with the last access: 23:59 yesterday counts, while 00:00 today
  // does not. A saved date in the future gives false.
  return engine::Platform::Clock().Now().Date() > LastAccessDateTime();
}

bool PlayerPrefsManager::CheckVeryNextDayAccess() {
  if (!CheckAfterDayAccess()) return false;
  const engine::DateTime last = LastAccessDateTime();
  // A saved date that is no date (a hand-edited store) cannot be the day before.
  if (!last.IsValid()) return false;
  // Calendar days, not elapsed hours: a visit at 00:00 yesterday is
  // yesterday, and days of 23 or 25 hours count as one day each.
  return engine::DateTime::DaysBetween(last, engine::Platform::Clock().Now()) == 1;
}

std::chrono::seconds PlayerPrefsManager::OfflineTime() { return RunState().offlineTime; }
// Kept in memory only, so it is gone when the run ends.
void PlayerPrefsManager::SetOfflineTime(std::chrono::seconds span) { RunState().offlineTime = span; }

// House adverts.
engine::DateTime PlayerPrefsManager::LastUpdateHouseAdNative() {
  return engine::DateTime{LastUpdateHouseAdNativeYear(), LastUpdateHouseAdNativeMonth(),
                          LastUpdateHouseAdNativeDay(), LastUpdateHouseAdNativeHour(), 0, 0};
}

void PlayerPrefsManager::UpdateLastHouseAdNativeDate(const engine::DateTime& date) {
  // Minutes and seconds are not saved, so 14:35 reads back as 14:00.
  engine::PlayerPrefs::SetInt("HouseAdNativeYear", date.year);
  engine::PlayerPrefs::SetInt("HouseAdNativeMonth", date.month);
  engine::PlayerPrefs::SetInt("HouseAdNativeDay", date.day);
  engine::PlayerPrefs::SetInt("HouseAdNativeHour", date.hour);
}

// Used names.
std::vector<int>& PlayerPrefsManager::UnusedNameMake() {
  return UnusedNames(RunState().make, "UsedNameMake", NameMakeCount());
}

// Fetching the list first builds it from the string before the new index is added, or starts it
// over if it has run dry.
void PlayerPrefsManager::AddUsedNameMake(int index) { AddUsedName(UnusedNameMake(), "UsedNameMake", index); }

std::vector<int>& PlayerPrefsManager::UnusedNameGenerated() {
  return UnusedNames(RunState().generated, "UsedNameGenerated", NameGeneratedCount());
}

void PlayerPrefsManager::AddUsedNameGenerated(int index) {
  AddUsedName(UnusedNameGenerated(), "UsedNameGenerated", index);
}

std::vector<int> PlayerPrefsManager::StringToIntList(std::string_view text) {
  std::vector<int> result;
  // An empty string is the normal state before any name is used; leaving early avoids a warning
  // about an empty piece.
  if (text.empty()) return result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    if (const std::optional<int> value = ParseDecimal(piece)) {
      result.push_back(*value);
    } else {
      engine::Log::Warning("StringToIntList: skipping \"" + std::string(piece) + "\", not a number");
    }
    if (comma == std::string_view::npos) break;
    // After a trailing comma this equals the length, which substr accepts; the empty last piece is
    // then logged and skipped.
    start = comma + 1;
  }
  return result;
}

// The next use builds the lists from the store again. References returned by the Unused methods
// are no longer valid after this.
void PlayerPrefsManager::ResetForTests() { RunState() = NameLists{}; }
