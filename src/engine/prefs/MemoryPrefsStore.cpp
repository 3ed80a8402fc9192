/*
 * Wraps a map whose writes report no failure, so the inherited Flush suffices.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <utility>

namespace engine {

// Points into the map itself, so erasing the key invalidates the result.
const PrefsValue* MemoryPrefsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefsStore::Set(std::string_view key, PrefsValue value) {
  // Overwriting in place builds no key string; only a new key is copied.
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
    return;
  }
  values_.emplace(std::string(key), std::move(value));
}

void MemoryPrefsStore::Delete(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPrefsStore::DeleteAll() { values_.clear(); }

std::size_t MemoryPrefsStore::Count() const { return values_.size(); }

}  // namespace engine
