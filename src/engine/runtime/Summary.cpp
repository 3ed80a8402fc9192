/*
 * Keeps an ordered list of key=value pairs and joins them into one line of text. Set checks the
 * key and cleans the value before storing it; Format first runs the refresher, which can call Set
 * to bring values up to date, and then reads the list. The list and the refresher are
 * function-local statics, built on first use, and Clear empties both.
 */
#include "engine/runtime/Summary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The initializer runs once, on first use, so the reset is registered a single time however often
// the list is read.
Entries& State() {
  static Entries entries = [] {
    StaticResets::Register([] { Summary::Clear(); });
    return Entries{};
  }();
  return entries;
}

std::function<void()>& Refresher() {
  static std::function<void()> refresher;
  return refresher;
}

bool ValidKey(std::string_view key) {
  if (key.empty()) return false;
  // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
  return std::all_of(key.begin(), key.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
  });
}

bool ReservedKey(std::string_view key) {
  static constexpr std::array<std::string_view, 4> kReserved{"frames", "fixed_steps", "sim_seconds", "wall_ms"};
  return std::find(kReserved.begin(), kReserved.end(), key) != kReserved.end();
}

}  // namespace

void Summary::Set(std::string_view key, std::string_view value) {
  if (!ValidKey(key) || ReservedKey(key)) {
    Log::Error("Summary: bad or reserved key '" + std::string(key) + "'");
    return;
  }
  std::string cleaned(value);
  // For example, "a b=c" is stored as "a_b_c"; an empty value stays empty and prints as " key=".
  for (char& c : cleaned) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0 || c == '=') c = '_';
  }
  auto& entries = State();
  for (auto& entry : entries) {
    if (entry.first == key) {
      entry.second = std::move(cleaned);
      return;
    }
  }
  entries.emplace_back(std::string(key), std::move(cleaned));
}

std::string Summary::Get(std::string_view key) {
  for (const auto& entry : State()) {
    if (entry.first == key) return entry.second;
  }
  return {};
}

bool Summary::Has(std::string_view key) {
  const auto& entries = State();
  return std::any_of(entries.begin(), entries.end(), [key](const auto& entry) { return entry.first == key; });
}

const std::vector<std::pair<std::string, std::string>>& Summary::Entries() { return State(); }

void Summary::SetRefresher(std::function<void()> refresher) {
  (void)State();  // registers the reset that clears the refresher too
  Refresher() = std::move(refresher);
}

void Summary::Refresh() {
  // A copy: the refresher may replace itself.
  if (const std::function<void()> refresher = Refresher()) refresher();
}

std::string Summary::Format() {
  // Must come before the loop: a refresher that adds a key could reallocate the vector and
  // invalidate the iteration.
  Refresh();
  std::string line;
  for (const auto& [key, value] : State()) {
    line += ' ';
    line += key;
    line += '=';
    line += value;
  }
  return line;
}

void Summary::Clear() {
  State().clear();
  Refresher() = nullptr;
}

}  // namespace engine
