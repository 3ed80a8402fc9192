// Fuzz target: what the game reads out of downloaded files and addresses:
// the version date at the start of a timing or house advert version file,
// the house advert data file and the rotation over what it lists, cache
// file names taken from addresses, and the address checks before a request
// or an open.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"
#include "engine/platform/ApplicationService.h"
#include "services/HouseAdManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DataManager::GetDateTime(text);
  DataManager::GetFileNameFromUrl(text);
  if (const auto name = DataManager::GetSafeFileName(text)) {
    if (name->empty() || *name == "." || *name == ".." || name->find('/') != std::string_view::npos) __builtin_trap();
  }
  // Every other package counts as installed, so both show flags get exercised.
  bool installed = false;
  const HouseAdManager::ParsedData parsed =
      HouseAdManager::ParseNativeData(text, [&installed](std::string_view) { return installed = !installed; });
  for (const auto* list : {&parsed.boost, &parsed.normal}) {
    for (const NativeData& entry : *list) {
      if (entry.packageName.empty() || entry.storeUrl.find("http") == std::string::npos) __builtin_trap();
    }
    const int saved = size > 0 ? static_cast<int>(static_cast<signed char>(data[0])) : 0;
    const HouseAdManager::Choice choice =
        HouseAdManager::ChooseNativeEntry(*list, saved, saved & 7, (saved & 8) != 0, (saved & 16) != 0, 3, 6);
    if (!list->empty() && (choice.index < 0 || choice.index >= static_cast<int>(list->size()))) __builtin_trap();
  }
  engine::HttpService::IsSupportedUrl(text);
  engine::ApplicationService::IsOpenableUrl(text);
  const std::string quoted = engine::Log::Quoted(text);
  for (const char c : quoted) {
    if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  return 0;
}
