/*
 * Measures the screen when an instance that claims the singleton awakes, and keeps the results in
 * static fields that the accessors and the screen classes read. The length conversions do not use
 * those fields: they ask the display or the common canvas at each call, so they follow a changed
 * render size. HasSize guards the conversions that divide by a measured size. Both country
 * functions name regions through RegionName, so their spellings agree. After a static reset the
 * measurements stay at zero until InitDeviceInfo runs again.
 */
#include "data/DeviceManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_set>

#include <unicode/locid.h>
#include <unicode/region.h>
#include <unicode/unistr.h>

#include "data/AndroidVibration.h"
#include "data/CanvasSpace.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/CanvasScaler.h"

bool DeviceManager::resolutionChanged = false;
float DeviceManager::screenWidth = 0.0f;
float DeviceManager::screenHeight = 0.0f;
float DeviceManager::screenRatio = 0.0f;
float DeviceManager::diagonalInches = 0.0f;

namespace {

// The variable exists for its initialiser: the comma expression registers the reset while this
// file's statics are set up, then yields true.
const bool registered = (engine::StaticResets::Register([] { DeviceManager::ResetForTests(); }), true);

constexpr int kTargetFrameRate = 60;
// One dp is one pixel at this density, so at 480 dpi it is three.
constexpr float kBaseDpi = 160.0f;

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The English name of a two-letter region; empty unless the region data knows
// it as a territory (not a grouping, a deprecated code or the unknown region).
std::string RegionName(std::string_view code) {
  // The length test also refuses number codes such as the "419" of Latin American Spanish. isalpha
  // is undefined for negative values, hence the casts.
  if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1]))) {
    return {};
  }
  const char upper[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(code[0]))),
                         static_cast<char>(std::toupper(static_cast<unsigned char>(code[1]))), '\0'};
  UErrorCode status = U_ZERO_ERROR;
  const icu::Region* region = icu::Region::getInstance(upper, status);
  if (U_FAILURE(status) || region == nullptr || region->getType() != URGN_TERRITORY) return {};
  icu::UnicodeString name;
  icu::Locale("", upper).getDisplayCountry(icu::Locale::getEnglish(), name);
  return ToUtf8(name);
}

// The integer the text holds, allowing surrounding blanks and a sign.
bool ParseInt(std::string_view text, int& value) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "1x" returns false although value is already 1, so read value
  // only after true.
  return error == std::errc() && end == text.data() + text.size();
}

// Both sizes must be positive for a conversion; otherwise the length stays as
// it is, which keeps layouts usable on a screen or canvas not yet set up.
bool HasSize(float screen, float canvas, const char* conversion) {
  if (screen > 0.0f && canvas > 0.0f) return true;
  engine::Log::Error(std::string(conversion) + ": no screen or canvas size, length left unchanged");
  return false;
}

}  // namespace

DeviceManager* DeviceManager::Instance() { return engine::Singleton<DeviceManager>::Instance(); }

void DeviceManager::Awake() {
  // An instance that fails to claim the singleton leaves the measurements as they are.
  if (!engine::Singleton<DeviceManager>::ClaimInstance(this)) return;
  InitDeviceInfo();
}

void DeviceManager::OnDestroy() { engine::Singleton<DeviceManager>::ReleaseInstance(this); }

void DeviceManager::ResetForTests() {
  resolutionChanged = false;
  screenWidth = 0.0f;
  screenHeight = 0.0f;
  screenRatio = 0.0f;
  diagonalInches = 0.0f;
}

void DeviceManager::InitDeviceInfo() {
  engine::DisplayService& display = engine::Platform::Display();
  const float width = static_cast<float>(display.Width());
  const float height = static_cast<float>(display.Height());
  // 1080x1920 upright and 1920x1080 in landscape both give 1.78, which is StandardScreen. A zero
  // divisor gives 0 instead of a division.
  if (Landscape()) {
    screenRatio = height > 0.0f ? width / height : 0.0f;
  } else {
    screenRatio = width > 0.0f ? height / width : 0.0f;
  }
  if (screenRatio <= 0.0f) {
    engine::Log::Error("DeviceManager: screen size " + std::to_string(display.Width()) + "x" +
                       std::to_string(display.Height()) + " gives no screen class");
    // At 0 all four screen classes are false, so layouts must cope with having none.
    screenRatio = 0.0f;
  }

  // The diagonal uses native pixels, unlike the ratio above: 1080x1920 at 440 dpi is about 2203 /
  // 440, or 5.0 inches.
  screenWidth = static_cast<float>(display.NativeWidth());
  screenHeight = static_cast<float>(display.NativeHeight());
  const float dpi = display.Dpi();
  diagonalInches = dpi > 0.0f ? std::sqrt(screenWidth * screenWidth + screenHeight * screenHeight) / dpi : 0.0f;

  display.SetKeepAwake(true);
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
}

bool DeviceManager::Landscape() { return engine::Platform::Display().IsLandscape(); }

float DeviceManager::ConvertScreenToCanvas(float px) {
  const float screen = static_cast<float>(engine::Platform::Display().Width());
  const float canvas = CanvasSpace::RectSize().x;
  if (!HasSize(screen, canvas, "ConvertScreenToCanvas")) return px;
  // On a screen 1080 wide with a canvas 720 wide the factor is 1.5, so 300 pixels are 200 canvas
  // units.
  return px / (screen / canvas);
}

float DeviceManager::ConvertCanvasToScreenX(float v) {
  const float screen = static_cast<float>(engine::Platform::Display().Width());
  const float canvas = CanvasSpace::RectSize().x;
  if (!HasSize(screen, canvas, "ConvertCanvasToScreenX")) return v;
  return screen / canvas * v;
}

// Height has its own factor, because screen and canvas need not have the same proportions.
float DeviceManager::ConvertCanvasToScreenY(float v) {
  const float screen = static_cast<float>(engine::Platform::Display().Height());
  const float canvas = CanvasSpace::RectSize().y;
  if (!HasSize(screen, canvas, "ConvertCanvasToScreenY")) return v;
  return screen / canvas * v;
}

float DeviceManager::ScaleCanvasLengthReferenceToDevice(float len) {
  const auto* scaler = CanvasSpace::CanvasScaler();
  // Without a scaler the reference is 0, which HasSize refuses, so len comes back unchanged.
  const float reference = scaler != nullptr ? scaler->ReferenceResolution().y : 0.0f;
  if (!HasSize(CanvasSpace::RectSize().y, reference, "ScaleCanvasLengthReferenceToDevice")) return len;
  // With a reference height of 1280 and a canvas height of 1600, a length of 100 becomes 125.
  return CanvasSpace::RectSize().y / reference * len;
}

float DeviceManager::ConvertPxToDp(float px) {
  const float dpi = engine::Platform::Display().Dpi();
  // Density is the only size needed here, so it stands in for both arguments.
  if (!HasSize(dpi, dpi, "ConvertPxToDp")) return px;
  // 300 pixels at 480 dpi are 100 dp.
  return px * kBaseDpi / dpi;
}

float DeviceManager::ConvertDpToPx(float dp) { return engine::Platform::Display().Dpi() * dp / kBaseDpi; }

bool DeviceManager::InternetEnabled() {
  return engine::Platform::Device().Reachability() != engine::NetworkReachability::NotReachable;
}

void DeviceManager::SetInternetEnabled(bool enabled) {
  if (!enabled) {
    engine::Log::Info("InternetEnabled: switching the network off is not requested of the device");
    return;
  }
  engine::Platform::Device().RequestNetworkOn();
}

namespace {

bool (*muteQuery)() = nullptr;

}  // namespace

// Passing null goes back to the saved sound setting.
void DeviceManager::SetMuteQuery(bool (*query)()) { muteQuery = query; }

void DeviceManager::Vibrate(std::int64_t milliseconds) {
  // The two sources have opposite senses: the query answers true for muted, SoundState true for
  // sound on. It is asked at every call, so a changed switch takes effect at once.
  const bool muted = muteQuery != nullptr ? muteQuery() : !PlayerPrefsManager::SoundState();
  if (muted) return;
  AndroidVibration::Vibrate(milliseconds);
}

bool DeviceManager::IsPackageInstalled(std::string_view packageName) {
  return engine::Platform::Device().IsPackageInstalled(packageName);
}

std::string DeviceManager::GetCountryName() {
  const std::optional<std::string> code = engine::Platform::Device().RegionCode();
  if (!code || code->empty()) {
    engine::Log::Warning("GetCountryName failed: the device's locale names no region");
    return {};
  }
  std::string name = RegionName(*code);
  if (name.empty()) engine::Log::Warning("GetCountryName failed: unknown region \"" + *code + "\"");
  return name;
}

std::vector<std::string> DeviceManager::GetCountryList() {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  int32_t count = 0;
  // ICU owns this array, so it is not freed here.
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t i = 0; i < count; ++i) {
    // Specific locales are those of a language in one region.
    if (locales[i].getCountry()[0] == '\0') continue;
    std::string name = RegionName(locales[i].getCountry());
    // Several languages share a region: en_US and es_US both give "United States", and only the
    // first is kept. insert copies the name, so it can still be moved into the list.
    if (name.empty() || !seen.insert(name).second) continue;
    names.push_back(std::move(name));
  }
  return names;
}

// "API-33 x" gives 33. "API-9 x" yields "9 ", whose blank ParseInt trims, giving 9.
bool DeviceManager::GetAndroidVersionNum(int& version) {
  const std::string system = engine::Platform::Device().OperatingSystem();
  const std::size_t dash = system.find('-');
  const std::size_t start = dash == std::string::npos ? 0 : dash + 1;
  version = 0;
  // Both characters must exist; this also keeps substr from starting past the end.
  if (system.size() < start + 2) return false;
  int parsed = 0;
  // Parsed into a local because ParseInt may write a value even when it returns false, and version
  // must then stay 0.
  if (!ParseInt(std::string_view(system).substr(start, 2), parsed)) return false;
  version = parsed;
  return true;
}
