// Fuzz target: what the game reads out of downloaded files and addresses:
// the version date at the start of a timing file, cache file names taken
// from addresses, and the address checks before a request or an open.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"
#include "engine/platform/ApplicationService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DataManager::GetDateTime(text);
  DataManager::GetFileNameFromUrl(text);
  if (const auto name = DataManager::GetSafeFileName(text)) {
    if (name->empty() || *name == "." || *name == ".." || name->find('/') != std::string_view::npos) __builtin_trap();
  }
  engine::HttpService::IsSupportedUrl(text);
  engine::ApplicationService::IsOpenableUrl(text);
  const std::string quoted = engine::Log::Quoted(text);
  for (const char c : quoted) {
    if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  return 0;
}
