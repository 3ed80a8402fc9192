#include "engine/platform/ApplicationService.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool ApplicationService::IsOpenableUrl(std::string_view url) {
  // Addresses can come from downloaded files; a system "open" of file: or
  // intent: addresses would let that data reach local files or other apps.
  // A space or control character has no place in an address and could let
  // the opener read one address as two, or as an option.
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return (StartsWithNoCase(url, "http://") && url.size() > 7) ||
         (StartsWithNoCase(url, "https://") && url.size() > 8) ||
         (StartsWithNoCase(url, "mailto:") && url.size() > 7) ||
         (StartsWithNoCase(url, "market://") && url.size() > 9);
}

void ApplicationService::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("OpenURL refused: " + Log::Quoted(url));
    return;
  }
  Open(url);
}

void ApplicationService::Open(std::string_view url) { Log::Info("OpenURL: " + std::string(url)); }

std::string ApplicationService::ProductName() const { return ""; }

std::string ApplicationService::TemporaryCachePath() const {
  std::error_code error;
  const auto folder = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : folder.string();
}

void ApplicationService::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond <= 0 ? -1 : framesPerSecond;
}
int ApplicationService::TargetFrameRate() const { return targetFrameRate_; }
void ApplicationService::SetRunInBackground(bool run) { runInBackground_ = run; }
bool ApplicationService::RunInBackground() const { return runInBackground_; }
void ApplicationService::Quit() { quitRequested_ = true; }
bool ApplicationService::IsQuitRequested() const { return quitRequested_; }

}  // namespace engine
