#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// The game's saved key-value preferences: typed reads with a default and
// writes that last once the call returns, all through one replaceable store.
// Main thread only.
class PlayerPrefs {
 public:
  // A read returns its default while the key is absent or holds another kind
  // of value; the default is never stored.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // A write replaces the key's value whatever kind it held before.
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // True while the key holds a value of any kind.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every write that succeeded is already kept; this saves again the writes
  // that failed (a file locked by another program, a full disk).
  static void Save();

  // Null installs a fresh in-memory store.
  static void SetStore(std::unique_ptr<PrefsStore> store);
  // The current store; an in-memory one until a store is set.
  static PrefsStore& Store();
  static void ResetForTests();
};

}  // namespace engine
