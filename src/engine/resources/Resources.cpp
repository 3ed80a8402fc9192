/*
 * Looks assets up by relative path, first among entries registered in memory and then on disk, and
 * keeps sprite atlases by name. LoadText and LoadBytes both go through Find, which refuses
 * unacceptable paths before it touches either source. The root, the registered contents and the
 * atlases share one static state, which a reset replaces as a whole.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

#ifndef SEAFEAST_ASSET_DIR
#define SEAFEAST_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

// The comma expression registers the reset while this constant is being initialised and then
// yields true.
const bool resetRegistered =
    (StaticResets::Register([] { Resources::ResetForTests(); }, StaticResets::kServicesPriority), true);

constexpr std::array<std::string_view, 6> kExtensions = {"", ".txt", ".json", ".bytes", ".csv",
                                                         ".xml"};

struct State {
  std::filesystem::path root = SEAFEAST_ASSET_DIR;
  // The transparent comparator lets FindAtlas search by string_view without building a string.
  std::map<std::string, std::string, std::less<>> registered;
  std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
};

State& Current() {
  static State state;
  return state;
}

// A missing or unopenable file gives none without a log entry, since Find probes several names in
// turn; a read that breaks off midway is logged.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Binary mode keeps line endings untranslated, so LoadBytes returns the file's exact bytes.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error("Resources: could not read \"" + file.string() + "\"");
    return std::nullopt;
  }
  return content;
}

}  // namespace

bool Resources::IsAcceptablePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: for "a/" the second pass
  // starts at 2 and finds an empty segment. For "a/b" the passes see "a" and "b", then start is 4
  // and the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  for (const char c : path) {
    // A backslash could be a separator on another system; a colon a drive or scheme.
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

void Resources::SetRoot(std::filesystem::path root) { Current().root = std::move(root); }

const std::filesystem::path& Resources::Root() { return Current().root; }

std::optional<std::string> Resources::Find(std::string_view path) {
  if (!IsAcceptablePath(path)) {
    Log::Error("Resources: refused path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  auto& state = Current();
  std::string candidate;
  // The whole extension list is tried in memory before any file is read, so a registered "map.xml"
  // wins over a file "map.txt" when "map" is asked for.
  for (const auto extension : kExtensions) {
    candidate.assign(path).append(extension);
    if (const auto it = state.registered.find(candidate); it != state.registered.end()) {
      return it->second;
    }
  }
  for (const auto extension : kExtensions) {
    candidate.assign(path).append(extension);
    if (auto content = ReadFile(state.root / candidate)) return content;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto content = Find(path);
  // The mark is three bytes long. LoadBytes leaves it in place.
  if (content && content->starts_with("\xEF\xBB\xBF")) content->erase(0, 3);
  return content;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  const auto content = Find(path);
  if (!content) return std::nullopt;
  return std::vector<std::uint8_t>(content->begin(), content->end());
}

void Resources::Register(std::string_view path, std::string content) {
  if (!IsAcceptablePath(path)) {
    Log::Error("Resources: refused path \"" + std::string(path) + "\"");
    return;
  }
  Current().registered.insert_or_assign(std::string(path), std::move(content));
}

void Resources::RegisterAtlas(std::shared_ptr<SpriteAtlas> atlas) {
  if (!atlas) {
    Log::Error("Resources: RegisterAtlas without an atlas");
    return;
  }
  // The name is copied out first because the pointer is moved from in the next statement.
  const std::string name = atlas->Name();
  Current().atlases.insert_or_assign(name, std::move(atlas));
}

std::shared_ptr<SpriteAtlas> Resources::FindAtlas(std::string_view name) {
  auto& atlases = Current().atlases;
  const auto it = atlases.find(name);
  return it == atlases.end() ? nullptr : it->second;
}

void Resources::ResetForTests() { Current() = State{}; }

}  // namespace engine
