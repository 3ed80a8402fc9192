#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/flow/CommonDialogs.h"

namespace engine {
class Camera;
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace engine

class CautionScreen;
class LogoScreen;
class RateAppScreen;

// The UI canvas that lives for the whole run under the game manager: the
// start-up logo, a full-screen blind for fades and dimming, the common
// dialogs that take the back key first, and the probe rectangle through
// which the game converts canvas, screen and world positions.
class CommonUI : public engine::ComponentClone<CommonUI>, public CommonDialogs {
 public:
  // Each part not set before the canvas wakes is found by its child name:
  // "CanvasPosReference", "Blind", "LogoScreen", "CautionScreen",
  // "InternetCautionScreen", "ExitScreen", "RateAppScreen".
  //
  // A rectangle on this canvas moved and read back by every conversion; a
  // canvas position is its anchored position.
  engine::Ref<engine::RectTransform> canvasPosReference;
  engine::Ref<engine::GameObject> blind;
  engine::Ref<LogoScreen> logoScreen;
  // Shown for the first frame only.
  std::vector<engine::Ref<engine::GameObject>> preloadObjects;
  engine::Ref<CautionScreen> cautionScreen;
  engine::Ref<CautionScreen> internetCautionScreen;
  engine::Ref<CautionScreen> exitScreen;
  engine::Ref<RateAppScreen> rateAppScreen;

  static inline std::string adCautionHead = "Is there no advertising?";
  static inline std::string adCautionBody = "Sorry, Ad inventory is missing";
  static inline std::string exitHead = "Quit {0}?";
  static inline std::string exitBody = "Would you like to quit the game?";

  static CommonUI* Instance();

  // The canvas scaler of the common canvas; null without an instance.
  static engine::CanvasScaler* CanvasScaler();
  // Reference width × screen height ÷ screen width: the canvas height when
  // the canvas is as wide as its reference.
  static float CanvasHeight();
  // The common canvas rectangle's size as laid out now; zero without an instance.
  static engine::Vector2 RectSize();
  // The common canvas rectangle's size delta.
  static engine::Vector2 Size();

  // Each conversion moves the probe and reads it back; the probe keeps the
  // last position written. Without an instance or probe they give zero.
  static engine::Vector3 CanvasToWorldPos(engine::Vector2 canvasPos);
  static engine::Vector3 GetScreenPosByCanvasPos(engine::Vector2 canvasPos);
  static engine::Vector2 GetCanvasPosByScreenPos(engine::Vector3 screenPos);
  // Through the scene's main camera (looked up again whenever the kept one
  // is gone); (0, 0) when there is none.
  static engine::Vector2 WorldToCanvasPos(engine::Vector3 worldPos);
  // Where rect stands on the canvas that contains it, however deeply it is
  // nested under layout groups.
  static engine::Vector2 GetStandardCanvasPos(const engine::RectTransform* rect);

  // Fades the image's alpha from fromValue to toValue over time seconds of
  // game time, activating its object first; the last frame writes toValue.
  static engine::Sequence FadeRoutine(engine::Image* image, float fromValue, float toValue, float time);
  // Fades the blind; a new fade replaces one still running.
  static void StartFade(float fromValue, float toValue, float time);
  static void StartFadeOut(float time);
  static void ShowBlind(float alpha);
  static void ShowBlind();
  static void HideBlind();

  static void ShowExitScreen();
  // Only while the device is online.
  static void ShowAdCautionScreen();
  static void ShowCautionScreen(std::string head, std::string body);
  static void ShowInternetCautionScreen();
  // The rate-the-app dialog with its stars reset; onNotNow runs if the player declines.
  static void ShowRateAppScreen(engine::Action<> onNotNow);
  static void OnClickExitOkButton();

  // Closes the internet caution, else the caution, else the rate-app screen
  // and answers true; false when none is open (the exit dialog is left to
  // the screens).
  bool OnClickBackButton() override;
  engine::Action<>* LogoScreenDeactivateAction() override;

  // The name of the open dialog the player sees first, else "LogoScreen"
  // while the logo shows, else empty.
  static std::string OpenDialogName();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Null (with one log line per caller) when the instance or its probe is missing.
  static engine::RectTransform* Probe(const char* caller);
  // Fills the parts left unset from the child names.
  void FindParts();
  engine::Sequence HidePreloadObjects();

  engine::Ref<engine::CanvasScaler> canvasScaler_;
  engine::Ref<engine::RectTransform> rootRect_;
  engine::SequenceHandle fade_;
  engine::ObjectRef<engine::Camera> cachedCamera_;
};
