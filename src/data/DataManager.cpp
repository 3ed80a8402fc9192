/*
 * Reads four text resources into lists of rows when a manager first claims the singleton, and
 * serves them through static getters. Text passes from GetStringFromLocalText through SplitLines
 * to one of the two list readers, which sends the rows it keeps through CleanRow. The rows live in
 * a function-local static, not in the component, so they outlast the manager that loaded them. A
 * registered reset clears them, and the next manager to claim the instance loads them again.
 */
#include "data/DataManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Utf8.h"

namespace {

// The rows of the four tables, read once per run.
struct Tables {
  bool loaded = false;
  std::vector<std::string> countryNames;
  std::vector<std::string> countryNamesHigh;
  std::vector<std::string> englishNamesMake;
  std::vector<std::string> englishNamesGenerated;
};

Tables& TheTables() {
  static Tables tables;
  // A static initialiser runs once, so the reset is registered a single time however often the
  // tables are asked for.
  static const bool registered = (engine::StaticResets::Register([] { TheTables() = Tables{}; }), true);
  (void)registered;
  return tables;
}

// The lines of text: "\r\n" counts as "\n", and every piece between line
// breaks is a line, so a final line break leaves an empty last line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The views point into text, which must outlive them; the readers copy rows into strings before
  // returning.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Only a "\r" right before the "\n" belongs to the line break.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// Tabs pass, so a country row keeps its columns. A "\r" that was not part of a line break counts
// as a control character and is dropped.
bool IsControl(char32_t c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// The row's readable part: broken UTF-8 bytes and control characters dropped.
// Logs the table's name and the 1-based line number when anything was dropped.
std::string CleanRow(std::string_view table, std::size_t lineIndex, std::string_view row) {
  std::string clean;
  clean.reserve(row.size());
  bool broken = false;
  std::size_t offset = 0;
  while (offset < row.size()) {
    const std::size_t from = offset;
    const char32_t c = engine::Utf8::Next(row, offset);
    // A replacement character really written in the text takes three bytes in UTF-8, so only one
    // reported for a single byte marks broken input; the genuine one is kept.
    const bool badByte = c == engine::Utf8::Replacement && offset - from == 1;
    if (badByte || IsControl(c)) {
      broken = true;
      continue;
    }
    clean.append(row.substr(from, offset - from));
  }
  if (broken) {
    engine::Log::Error(std::string(table) + " : line " + std::to_string(lineIndex + 1) +
                       " is not clean text; its readable part is used");
  }
  return clean;
}

}  // namespace

DataManager* DataManager::Instance() { return engine::Singleton<DataManager>::Instance(); }

// The reference stays valid for the run, but a reset empties the list behind it, so pointers to
// single rows must not be kept across one.
const std::vector<std::string>& DataManager::CountryNames() { return TheTables().countryNames; }
const std::vector<std::string>& DataManager::CountryNamesHigh() { return TheTables().countryNamesHigh; }
const std::vector<std::string>& DataManager::EnglishNamesMake() { return TheTables().englishNamesMake; }
const std::vector<std::string>& DataManager::EnglishNamesGenerated() {
  return TheTables().englishNamesGenerated;
}

void DataManager::Awake() {
  if (!engine::Singleton<DataManager>::ClaimInstance(this)) return;
  if (!TheTables().loaded) LoadTables();
}

void DataManager::OnDestroy() { engine::Singleton<DataManager>::ReleaseInstance(this); }

void DataManager::LoadTables() {
  Tables& tables = TheTables();
  // Set whatever the reads below bring, so a missing resource is logged once and not tried again
  // by each later manager.
  tables.loaded = true;
  tables.countryNames = ReadCountryList("country_names", GetStringFromLocalText("country_names"));
  tables.countryNamesHigh =
      ReadCountryList("country_names_high", GetStringFromLocalText("country_names_high"));
  tables.englishNamesMake = ReadNameList("english_names_make", GetStringFromLocalText("english_names_make"));
  tables.englishNamesGenerated =
      ReadNameList("english_names_generated", GetStringFromLocalText("english_names_generated"));
}

std::string DataManager::GetStringFromLocalText(std::string_view name) {
  std::optional<std::string> text = engine::Resources::LoadText("Data/" + std::string(name));
  if (!text) {
    engine::Log::Error(std::string(name) + " : 파일 없음.");
    return {};
  }
  if (text->empty()) {
    engine::Log::Error(std::string(name) + " : 내용 없음.");
    return {};
  }
  // The move is needed because returning *text would copy the string out of the optional.
  return std::move(*text);
}

std::vector<std::string> DataManager::ReadCountryList(std::string_view table, std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  // Empty text still splits into one empty line, so it gives a country list one empty row, while a
  // name list of it has none.
  for (std::size_t i = 0; i < lines.size(); ++i) rows.push_back(CleanRow(table, i, lines[i]));
  return rows;
}

std::vector<std::string> DataManager::ReadNameList(std::string_view table, std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // With "Ann\t3" the tab is at 3 and the column is "Ann"; without a tab, find gives npos and
    // the whole line is taken.
    const std::string_view first = lines[i].substr(0, lines[i].find('\t'));
    // Tested before cleaning: a column made only of dropped bytes does not end the list but
    // becomes an empty row, so later rows keep their index.
    if (first.empty()) break;
    rows.push_back(CleanRow(table, i, first));
  }
  return rows;
}
