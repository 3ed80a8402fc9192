// Fuzz target: the text tables' two line rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DataManager::ReadCountryList("fuzz", text);
  DataManager::ReadNameList("fuzz", text);
  return 0;
}
