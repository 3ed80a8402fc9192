#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One saved value; the three kinds are kept apart, so an int 1 and a float 1
// under the same key are different values.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

// Where the saved preferences live: PlayerPrefs reads and writes through one
// store, and each store decides how long its writes last.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // The value under the key, or null while the key is absent. The pointer is
  // valid until the next write to the store.
  virtual const PrefsValue* Find(std::string_view key) const = 0;
  // Replaces whatever the key held, whatever its kind.
  virtual void Set(std::string_view key, PrefsValue value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::size_t Count() const = 0;
  // Saves again what an earlier write could not; false while some of it
  // still cannot be saved. A store whose writes cannot fail has nothing to do.
  virtual bool Flush() { return true; }
};

}  // namespace engine
