#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Key=value pairs that a scene adds to the headless run's summary line.
class Summary {
 public:
  // Keys are letters, digits, '_', '-' and '.'; the runner's own keys
  // ("frames", "fixed_steps", "sim_seconds", "wall_ms") are reserved. A bad
  // key is logged and ignored. Whitespace and '=' in a value become '_', so
  // the line stays parseable. Setting a key again replaces its value in place.
  static void Set(std::string_view key, std::string_view value);
  // Empty when the key is not set.
  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);
  // In the order the keys were first set.
  static const std::vector<std::pair<std::string, std::string>>& Entries();
  // " key=value" for every entry, in order, after the refresher has run.
  static std::string Format();
  // Run before every Format and Refresh, for values a scene reports as they
  // stand at that moment; Clear removes it.
  static void SetRefresher(std::function<void()> refresher);
  static void Refresh();
  static void Clear();
};

}  // namespace engine
