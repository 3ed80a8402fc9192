#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ComponentClone.h"

// Measures the device's screen once, sorts it into the aspect classes that
// per-device layouts pick from, converts lengths between pixels, canvas units
// and points, and reaches the phone's network, vibrator, packages and region.
class DeviceManager : public engine::ComponentClone<DeviceManager> {
 public:
  static DeviceManager* Instance();

  // Nothing sets it; kept for the layout code that reads it.
  static bool ResolutionChanged() { return resolutionChanged; }
  // The native display in pixels, whatever the render size.
  static float ScreenWidth() { return screenWidth; }
  static float ScreenHeight() { return screenHeight; }
  // Render height over width (width over height in landscape) as measured at
  // creation; 0 before.
  static float ScreenRatio() { return screenRatio; }
  // 0 when the platform reports no pixel density.
  static float DiagonalInches() { return diagonalInches; }

  // Exactly one is true once a screen with a positive ratio has been measured.
  static bool IpadScreen() { return screenRatio > 0.0f && screenRatio < 1.45f; }
  static bool GalaxyTabScreen() { return screenRatio >= 1.45f && screenRatio < 1.7f; }
  static bool StandardScreen() { return screenRatio >= 1.7f && screenRatio < 1.9f; }
  static bool GalaxyScreen() { return screenRatio >= 1.9f; }

  static bool Landscape();

  // Screen sizes here are the current render size; canvas sizes come from the
  // common canvas at every call.
  static float ConvertScreenToCanvas(float px);
  static float ConvertCanvasToScreenX(float v);
  static float ConvertCanvasToScreenY(float v);
  static float ScaleCanvasLengthReferenceToDevice(float len);
  static float ConvertPxToDp(float px);
  static float ConvertDpToPx(float dp);

  // True unless the platform reports the network as not reachable.
  static bool InternetEnabled();
  // Only a request: the system decides whether the network comes on, and
  // nothing reports whether it did. A game does not switch radios off.
  static void SetInternetEnabled(bool enabled);
  // Does nothing while the sound is muted: vibration follows the sound switch.
  static void Vibrate(std::int64_t milliseconds);
  // The sound switch Vibrate asks; the sound manager installs its own. Without
  // one the saved sound setting decides.
  static void SetMuteQuery(bool (*query)());
  static bool IsPackageInstalled(std::string_view packageName);
  // The English name of the region of the device's locale; empty (and one log
  // line) when the locale names no region or one that the region data lacks.
  static std::string GetCountryName();
  // The English region name of every specific locale the platform knows, each once.
  static std::vector<std::string> GetCountryList();
  // The API level: the two characters after the first "-" of the system's
  // description (the first two without one). False and 0 when no number.
  static bool GetAndroidVersionNum(int& version);

  void Awake() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  static void InitDeviceInfo();

  static bool resolutionChanged;
  static float screenWidth;
  static float screenHeight;
  static float screenRatio;
  static float diagonalInches;
};
