/*
 * Loads the publishing settings (release date, web folder, store hosts, page addresses) from JSON
 * and opens the game's outside pages. Awake claims the instance, reads its settings file, lays an
 * optional override file on top and only then builds the release date. Both readers end in
 * LoadSettingsText, which keeps the earlier value of a field when it refuses the new one. The
 * static getters and page methods read the claimed instance and get empty text without one, except
 * ReleaseDate, which falls back to the default file. Page addresses are checked when they are
 * opened, not when they are loaded.
 */
#include "services/PublishManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "data/DeviceManager.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Singleton.h"

namespace {

using Json = nlohmann::json;

// The saved dates default to the release date; the prefs layer asks here for it.
const bool releaseDateInstalled =
    (PlayerPrefsManager::SetReleaseDateSource([] { return PublishManager::ReleaseDate(); }), true);

// The release date used before any publishing object exists, from the default file.
std::optional<engine::DateTime>& FallbackReleaseDate() {
  // Empty until ReleaseDate first needs it; a reset empties it again, so the default file is read
  // anew.
  static std::optional<engine::DateTime> date;
  static const bool registered =
      (engine::StaticResets::Register([] { PublishManager::ResetForTests(); }), true);
  (void)registered;
  return date;
}

void LogBadField(std::string_view path, const char* field, const char* expected) {
  engine::Log::Error("PublishManager: \"" + std::string(path) + "\": \"" + field + "\" is not " + expected +
                     "; keeping " + field + " as it was");
}

// An absent field leaves out alone without a message, so a file may name only what it changes. A
// number written as 3.0 is a float to the JSON library and is refused like a text.
void ReadInt(const Json& settings, std::string_view path, const char* field, int& out) {
  const auto found = settings.find(field);
  if (found == settings.end()) return;
  if (!found->is_number_integer()) {
    LogBadField(path, field, "an integer");
    return;
  }
  out = found->get<int>();
}

void ReadText(const Json& settings, std::string_view path, const char* field, std::string& out) {
  const auto found = settings.find(field);
  if (found == settings.end()) return;
  if (!found->is_string()) {
    LogBadField(path, field, "a text");
    return;
  }
  out = found->get<std::string>();
}

// A host name or address with nothing else: no user, port, path or space.
bool IsPlainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  // A colon is not in the set, so an IPv6 address does not pass.
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
}

// The host of an http or https address, lower case; none when the address
// has another scheme, names a user (which could pass one host for another)
// or has no host.
std::optional<std::string> HostOf(std::string_view address) {
  std::string lower(address.substr(0, std::min<std::size_t>(address.size(), 8)));
  // tolower is undefined for negative values, which a plain char above 0x7f can have; hence the
  // unsigned parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t start = 0;
  if (lower.starts_with("https://")) {
    start = 8;
  } else if (lower.starts_with("http://")) {
    start = 7;
  } else {
    return std::nullopt;
  }
  const std::string_view rest = address.substr(start);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    authority = authority.substr(0, colon);
  }
  if (!IsPlainHost(authority)) return std::nullopt;
  std::string host(authority);
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

bool IsLoopbackHost(std::string_view host) {
  return host == "localhost" || host == "127.0.0.1" || (host.starts_with("127.") && host.size() <= 15);
}

// Remote files are fetched from this root: only an encrypted address will do,
// so that nobody on the way can hand the game other advert timings or
// entries; plain http only to this machine itself, for a developer's local
// web folder.
bool IsAcceptableDomain(std::string_view domain) {
  // Whatever is appended after a ? or # would no longer be part of the path, so a root with either
  // is refused.
  if (domain.find_first_of(" \t\r\n?#") != std::string_view::npos) return false;
  const std::optional<std::string> host = HostOf(domain);
  if (!host) return false;
  return domain.starts_with("https://") || (domain.starts_with("http://") && IsLoopbackHost(*host));
}

std::string& SettingsOverride() {
  static std::string path;
  static const bool registered =
      (engine::StaticResets::Register([] { PublishManager::ResetForTests(); }), true);
  (void)registered;
  return path;
}

// A folder is one or more plain path segments below the domain.
bool IsAcceptableFolder(std::string_view folder) {
  if (folder.empty() || folder.front() == '/' || folder.back() == '/') return false;
  if (folder.find_first_of(" \t\r\n?#:\\") != std::string_view::npos) return false;
  std::size_t start = 0;
  // For "ads/v1" the first turn checks "ads" and moves start to 4; the second finds no slash, so
  // min turns npos into the size 6, checks "v1" and moves start to 7, which ends the loop. An
  // empty segment, as in "a//b", is refused, and so are dots that would step out of the folder.
  while (start <= folder.size()) {
    const std::size_t end = std::min(folder.find('/', start), folder.size());
    const std::string_view segment = folder.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

PublishManager* PublishManager::Instance() { return engine::Singleton<PublishManager>::Instance(); }

engine::DateTime PublishManager::ReleaseDate() {
  // The instance's date is built at the end of Awake, after its settings are read.
  if (const PublishManager* instance = Instance()) return instance->releaseDate_;
  std::optional<engine::DateTime>& fallback = FallbackReleaseDate();
  if (!fallback) {
    // This temporary object never goes through Awake, so it does not claim the instance. Its date
    // is stored, and later calls without an instance do not read the file again.
    PublishManager defaults;
    defaults.LoadSettings(kDefaultSettingsPath);
    fallback = defaults.BuildReleaseDate();
  }
  return *fallback;
}

std::string PublishManager::Domain() {
  const PublishManager* instance = Instance();
  return instance ? instance->domain : std::string();
}

std::string PublishManager::ControllerFolder() {
  const PublishManager* instance = Instance();
  return instance ? instance->controllerFolder : std::string();
}

std::string PublishManager::GameFolder() {
  const PublishManager* instance = Instance();
  return instance ? instance->gameFolder : std::string();
}

bool PublishManager::LoadSettings(std::string_view path) {
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("PublishManager: settings file \"" + std::string(path) + "\" not found");
    return false;
  }
  return LoadSettingsText(*text, path);
}

bool PublishManager::LoadSettingsFile(const std::string& path) {
  // Reads from the file system, whereas LoadSettings asks the game's resources.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("PublishManager: settings file \"" + path + "\" cannot be read");
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return LoadSettingsText(text.str(), path);
}

bool PublishManager::LoadSettingsText(const std::string& text, std::string_view path) {
  // With exceptions off, broken JSON comes back as a discarded value, which the next test catches
  // together with valid JSON that is not an object, such as a list.
  const Json settings = Json::parse(text, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Log::Error("PublishManager: settings file \"" + std::string(path) + "\" is not a JSON object");
    return false;
  }

  // The four parts are read into copies and taken together or not at all, because each may be in
  // range and the date still wrong. With day 31 in place, a file that sets only releaseMonth to 2
  // is refused and the old month stays.
  int year = releaseYear, month = releaseMonth, day = releaseDay, hour = releaseHour;
  ReadInt(settings, path, "releaseYear", year);
  ReadInt(settings, path, "releaseMonth", month);
  ReadInt(settings, path, "releaseDay", day);
  ReadInt(settings, path, "releaseHour", hour);
  if (engine::DateTime{year, month, day, hour, 0, 0}.IsValid()) {
    releaseYear = year;
    releaseMonth = month;
    releaseDay = day;
    releaseHour = hour;
  } else {
    engine::Log::Error("PublishManager: \"" + std::string(path) + "\": release date " + std::to_string(year) + "-" +
                       std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
                       ":00 is not a date; keeping the release date as it was");
  }

  // Starts as the current value, so an absent or wrongly typed field compares equal below and is
  // not checked or reported a second time.
  std::string domainText = domain;
  ReadText(settings, path, "domain", domainText);
  if (domainText != domain) {
    if (IsAcceptableDomain(domainText)) {
      domain = domainText;
    } else {
      engine::Log::Error("PublishManager: \"" + std::string(path) + "\": domain \"" + domainText +
                         "\" is not an https address (or http on this machine); keeping domain as it was");
    }
  }
  for (auto [field, out] : {std::pair{"controllerFolder", &controllerFolder}, std::pair{"gameFolder", &gameFolder}}) {
    std::string folder = *out;
    ReadText(settings, path, field, folder);
    // Unchanged, absent or of the wrong type: nothing to check, and ReadText has already reported
    // a wrong type.
    if (folder == *out) continue;
    if (IsAcceptableFolder(folder)) {
      *out = folder;
    } else {
      engine::Log::Error("PublishManager: \"" + std::string(path) + "\": " + field + " \"" + folder +
                         "\" is not a folder path; keeping " + field + " as it was");
    }
  }
  // Page addresses are checked here only for being texts; OpenPage looks at their form before it
  // opens them.
  ReadText(settings, path, "androidProductPage", androidProductPage);
  ReadText(settings, path, "iosProductPage", iosProductPage);
  for (auto [field, out] : {std::pair{"developerPage", &developerPage}, std::pair{"policyPage", &policyPage},
                            std::pair{"facebookPage", &facebookPage}, std::pair{"twitterPage", &twitterPage},
                            std::pair{"instagramPage", &instagramPage}, std::pair{"tiktokPage", &tiktokPage}}) {
    ReadText(settings, path, field, *out);
  }
  if (const auto hosts = settings.find("storeHosts"); hosts != settings.end()) {
    std::vector<std::string> read;
    const bool ok = hosts->is_array() && std::all_of(hosts->begin(), hosts->end(), [](const Json& host) {
      return host.is_string() && IsPlainHost(host.get<std::string>());
    });
    if (ok) {
      for (const Json& host : *hosts) read.push_back(host.get<std::string>());
      storeHosts = std::move(read);
    } else {
      LogBadField(path, "storeHosts", "a list of host names");
    }
  }
  // True says only that the text was a JSON object; single fields may have been refused and
  // logged.
  return true;
}

// Awake is what reads this path, so it has to be set before the manager wakes.
void PublishManager::SetSettingsOverride(std::string path) { SettingsOverride() = std::move(path); }

void PublishManager::Awake() {
  // An object that does not get the instance loads nothing.
  if (!engine::Singleton<PublishManager>::ClaimInstance(this)) return;
  LoadSettings(settingsPath);
  // Loaded second so that its fields win; fields it leaves out keep what the first file gave.
  if (!SettingsOverride().empty()) LoadSettingsFile(SettingsOverride());
  // Has to follow both loads, since either file may change the date's parts.
  releaseDate_ = BuildReleaseDate();
}

void PublishManager::OnDestroy() { engine::Singleton<PublishManager>::ReleaseInstance(this); }

void PublishManager::ResetForTests() {
  FallbackReleaseDate().reset();
  SettingsOverride().clear();
}

engine::DateTime PublishManager::BuildReleaseDate() const {
  return engine::DateTime{releaseYear, releaseMonth, releaseDay, releaseHour, 0, 0};
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() <= prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
  }
  return true;
}

// The page of that field of the instance, or empty.
std::string PageOf(std::string PublishManager::*field) {
  // The member pointer lets one function serve each page field.
  const PublishManager* instance = PublishManager::Instance();
  return instance != nullptr ? instance->*field : std::string();
}

bool OpenPage(const std::string& address, const char* which) {
  // Without an instance or a configured page the address is empty, which fails here, so it is
  // logged and not opened.
  if (!PublishManager::IsOpenableAddress(address)) {
    engine::Log::Error(std::string("PublishManager: the ") + which + " address \"" + address +
                       "\" is not an https, http or mailto address; nothing opened");
    return false;
  }
  engine::Platform::Application().OpenURL(address);
  return true;
}

bool OpenOnline(const std::string& address, const char* which) {
  // Asked before the address is looked at: offline, listeners of the caution action are told and a
  // bad address is not logged.
  if (!DeviceManager::InternetEnabled()) {
    PublishManager::OfflineCautionAction.Invoke();
    return false;
  }
  return OpenPage(address, which);
}

}  // namespace

bool PublishManager::IsOpenableAddress(std::string_view address) {
  for (const char c : address) {
    // Refuses spaces and control characters anywhere in the address. Without the cast, bytes above
    // 0x7f would be negative where char is signed and would be refused as well.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return StartsWithNoCase(address, "https://") || StartsWithNoCase(address, "http://") ||
         StartsWithNoCase(address, "mailto:");
}

// This and the developer page skip the connection check that the pages through OpenOnline make.
void PublishManager::OpenProductPage() { OpenPage(PageOf(&PublishManager::androidProductPage), "product page"); }
void PublishManager::OpenDeveloperStore() { OpenPage(PageOf(&PublishManager::developerPage), "developer page"); }
void PublishManager::OpenPolicyPage() { OpenOnline(PageOf(&PublishManager::policyPage), "privacy policy"); }
bool PublishManager::OpenFacebookPage() { return OpenOnline(PageOf(&PublishManager::facebookPage), "Facebook"); }
bool PublishManager::OpenTwitterPage() { return OpenOnline(PageOf(&PublishManager::twitterPage), "Twitter"); }
bool PublishManager::OpenInstagramPage() {
  return OpenOnline(PageOf(&PublishManager::instagramPage), "Instagram");
}
bool PublishManager::IsStoreAddress(std::string_view address) {
  if (!IsOpenableAddress(address)) return false;
  // Stricter than IsOpenableAddress: a mailto address passes there but has no host here and is
  // refused.
  const std::optional<std::string> host = HostOf(address);
  const PublishManager* instance = Instance();
  if (!host || instance == nullptr) return false;
  return std::any_of(instance->storeHosts.begin(), instance->storeHosts.end(), [&](const std::string& allowed) {
    std::string lower = allowed;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == *host;
  });
}

// For an address handed in by the caller, not one from the settings; it must be on a listed store
// host. False means nothing was opened.
bool PublishManager::OpenStoreAddress(std::string_view address) {
  if (!IsStoreAddress(address)) {
    engine::Log::Error("PublishManager: the store address " + engine::Log::Quoted(address) +
                       " is not an https or http page on an allowed store host; nothing opened");
    return false;
  }
  engine::Platform::Application().OpenURL(address);
  return true;
}

bool PublishManager::OpenTikTokPage() { return OpenOnline(PageOf(&PublishManager::tiktokPage), "TikTok"); }
