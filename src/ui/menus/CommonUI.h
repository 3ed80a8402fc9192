#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/GameObject.h"
#include "game/flow/CommonDialogs.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

class LogoScreen;

// The UI canvas that lives for the whole run under the game manager: the
// start-up logo, the common dialogs that take the back key first, and the
// probe rectangle through which the game converts canvas, screen and world
// positions.
class CommonUI : public engine::ComponentClone<CommonUI>, public CommonDialogs {
 public:
  // A rectangle on this canvas moved and read back by every conversion; a
  // canvas position is its anchored position.
  engine::Ref<engine::RectTransform> canvasPosReference;
  engine::Ref<LogoScreen> logoScreen;
  // The common dialogs, in the order the back key tries them.
  engine::Ref<engine::GameObject> internetCautionScreen;
  engine::Ref<engine::GameObject> cautionScreen;
  engine::Ref<engine::GameObject> rateAppScreen;

  static CommonUI* Instance();

  // Closes the first open dialog (internet caution, caution, rate-app) and
  // answers true; false when none is open.
  bool OnClickBackButton() override;
  engine::Action<>* LogoScreenDeactivateAction() override;

  // The common canvas rectangle's size in canvas units as laid out now;
  // zero without an instance.
  static engine::Vector2 RectSize();
  // The canvas scaler of the common canvas; null without an instance.
  static engine::CanvasScaler* CanvasScaler();

  // Where rect stands on the canvas that contains it, however deeply it is
  // nested under layout groups.
  static engine::Vector2 GetStandardCanvasPos(const engine::RectTransform* rect);
  // The screen position (the world position on an overlay canvas) of a canvas position.
  static engine::Vector3 GetScreenPosByCanvasPos(engine::Vector2 canvasPos);
  // The same conversion; the world passes it through the camera's screen-to-world step.
  static engine::Vector3 CanvasToWorldPos(engine::Vector2 canvasPos);

  void Awake() override;
  void OnDestroy() override;

 private:
  // Null (with a log line naming the caller) when the instance or its probe is missing.
  static engine::RectTransform* Probe(const char* caller);

  engine::CanvasScaler* canvasScaler_ = nullptr;
  engine::RectTransform* rootRect_ = nullptr;
};
