/*
 * Typed access on top of one owned store. Reads go through FindAs, which gives null both for an
 * absent key and for a value of another kind, so each getter needs a single test before its
 * default. Writes wrap the value in the matching variant kind and leave saving, and any failure to
 * save, to the store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <utility>

#include "engine/core/StaticResets.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {
namespace {

const bool resetRegistered =
    (StaticResets::Register([] { PlayerPrefs::ResetForTests(); }, StaticResets::kServicesPriority), true);

std::unique_ptr<PrefsStore>& CurrentStore() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

template <typename T>
const T* FindAs(std::string_view key) {
  const PrefsValue* value = PlayerPrefs::Store().Find(key);
  // No conversion takes place: a key set with SetInt to 1 gives null for float, so GetFloat
  // returns its default.
  return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const auto* value = FindAs<std::int32_t>(key);
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto* value = FindAs<float>(key);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* value = FindAs<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  // Naming the kind outright fixes what FindAs will later match.
  Store().Set(key, PrefsValue(std::in_place_type<std::int32_t>, value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().Set(key, PrefsValue(std::in_place_type<float>, value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().Set(key, PrefsValue(std::in_place_type<std::string>, value));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::Save() { Store().Flush(); }

void PlayerPrefs::SetStore(std::unique_ptr<PrefsStore> store) {
  // The new store is in place before the old one is destroyed; an old SqlitePrefsStore tries once
  // more to save its pending changes then.
  CurrentStore() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

PrefsStore& PlayerPrefs::Store() {
  auto& store = CurrentStore();
  // Covers use before SetStore, so callers can rely on a valid reference.
  if (!store) store = std::make_unique<MemoryPrefsStore>();
  return *store;
}

void PlayerPrefs::ResetForTests() { CurrentStore() = std::make_unique<MemoryPrefsStore>(); }

}  // namespace engine
