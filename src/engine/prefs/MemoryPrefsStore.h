#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// Keeps the preferences in memory for one run: the store of the tests, of
// `--prefs :memory:` and the fallback when no file can be used.
class MemoryPrefsStore final : public PrefsStore {
 public:
  const PrefsValue* Find(std::string_view key) const override;
  void Set(std::string_view key, PrefsValue value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::size_t Count() const override;

 private:
  // Ordered with a transparent comparison so a lookup by string_view does not
  // build a string.
  std::map<std::string, PrefsValue, std::less<>> values_;
};

}  // namespace engine
