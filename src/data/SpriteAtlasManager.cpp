/*
 * Copies the sprites of two atlases into tables keyed by name and answers lookups from them. Awake
 * fills the tables, so a lookup before it finds nothing. Ids and stage numbers are formatted into
 * sprite names and share one lookup that logs a miss; a country name is first mapped to the
 * spelling its flag bears, and a miss there is silent.
 */
#include "data/SpriteAtlasManager.h"

#include <cstdio>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "engine/core/Log.h"
#include "engine/scene/Singleton.h"

namespace {

constexpr std::string_view kReunion = "Reunion";
constexpr std::string_view kCoteDIvoire = "Cote d\u2019Ivoire";
constexpr std::string_view kCloneMark = "(Clone)";

// Primary strength drops accents and case; the case level brings case back,
// so "Réunion" matches "Reunion" while "france" still misses "France".
const icu::Collator* AccentBlindCollator() {
  // Built once, on the first comparison, and owned here from then on. A failure is kept too: it is
  // logged once and every later call gets null.
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getEnglish(), status));
    if (U_SUCCESS(status) && made) {
      made->setStrength(icu::Collator::PRIMARY);
      made->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
    }
    if (U_FAILURE(status) || !made) {
      engine::Log::Error("SpriteAtlasManager: no collator, country names compare exactly");
      made.reset();
    }
    return made;
  }();
  return collator.get();
}

std::string WithoutCloneMark(std::string name) {
  // The search resumes at the cut, so repeated marks all go: "Coin(Clone)(Clone)" becomes "Coin".
  for (std::size_t at = name.find(kCloneMark); at != std::string::npos; at = name.find(kCloneMark, at)) {
    name.erase(at, kCloneMark.size());
  }
  return name;
}

// At least two digits, as "D2" writes them: 7 -> "07", 123 -> "123", -5 -> "-05".
std::string TwoDigits(int number) {
  char text[16];
  // The sign is written apart so that the two-digit minimum counts digits alone. Negating as
  // unsigned also holds for the lowest int, where signed negation would overflow.
  std::snprintf(text, sizeof text, number < 0 ? "-%02u" : "%02u",
                number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number));
  return text;
}

}  // namespace

SpriteAtlasManager* SpriteAtlasManager::Instance() { return engine::Singleton<SpriteAtlasManager>::Instance(); }

void SpriteAtlasManager::Awake() {
  static std::uint64_t lastStamp = 0;
  // Taken before the claim, so a manager that fails it or has no atlas still carries a stamp of
  // its own.
  flagsStamp = ++lastStamp;
  if (!engine::Singleton<SpriteAtlasManager>::ClaimInstance(this)) return;
  // Flags depend on the main atlas too: without it neither table is filled.
  if (!spriteAtlas) return;
  TakeSprites(*spriteAtlas, sprites, spriteTable);
  if (flagAtlas) TakeSprites(*flagAtlas, flagSprites, flagTable);
}

void SpriteAtlasManager::OnDestroy() { engine::Singleton<SpriteAtlasManager>::ReleaseInstance(this); }

void SpriteAtlasManager::TakeSprites(const engine::SpriteAtlas& atlas,
                                     std::vector<std::shared_ptr<engine::Sprite>>& list, SpriteTable& table) {
  list.clear();
  table.clear();
  // The tables share copies, not the atlas's own sprites. The list keeps a sprite even when a
  // later one takes its name in the table.
  for (const engine::Sprite* sprite : atlas.GetSprites()) list.push_back(std::make_shared<engine::Sprite>(*sprite));
  // A later sprite of the same name replaces an earlier one.
  for (const auto& sprite : list) table.insert_or_assign(WithoutCloneMark(sprite->Name()), sprite);
}

std::shared_ptr<engine::Sprite> SpriteAtlasManager::GetSprite(std::string_view name) const {
  const auto found = spriteTable.find(name);
  if (found != spriteTable.end()) return found->second;
  // Missing content is the game's fault, not the caller's: the picture stays empty.
  engine::Log::Error("GetSprite failed: " + std::string(name));
  return nullptr;
}

std::shared_ptr<engine::Sprite> SpriteAtlasManager::GetSharkPreview(int characterId) const {
  return GetSprite(TwoDigits(characterId));
}

std::shared_ptr<engine::Sprite> SpriteAtlasManager::GetStageThumbnail(int stageNumber) const {
  return GetSprite("Stage_" + TwoDigits(stageNumber));
}

std::shared_ptr<engine::Sprite> SpriteAtlasManager::GetCountryFlag(std::string_view countryName) const {
  if (countryName.empty()) return nullptr;
  const auto found = flagTable.find(FlagName(countryName));
  return found != flagTable.end() ? found->second : nullptr;
}

std::string_view SpriteAtlasManager::FlagName(std::string_view countryName) {
  if (EqualsIgnoringAccents(countryName, kReunion)) return kReunion;
  if (EqualsIgnoringAccents(countryName, kCoteDIvoire)) return kCoteDIvoire;
  return countryName;
}

bool SpriteAtlasManager::EqualsIgnoringAccents(std::string_view a, std::string_view b) {
  const icu::Collator* collator = AccentBlindCollator();
  // Without a collator only the exact spelling matches, so "Réunion" no longer finds the "Reunion"
  // flag.
  if (collator == nullptr) return a == b;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  // A comparison that fails counts as unequal, and FlagName then keeps the name as given.
  return U_SUCCESS(status) && result == UCOL_EQUAL;
}
