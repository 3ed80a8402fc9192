/*
 * Serves the whole game from one shared canvas: position conversions, a full-screen blind with
 * fades, and the common dialogs. Awake claims the single instance, and the static functions reach
 * their parts through it, mostly returning zero, null or doing nothing when it is absent.
 * Conversions work by moving one probe rect and reading its position back in the other space, so
 * each result must be read before the next conversion moves it. The blind is shared as well: a new
 * fade replaces the running one, and HideBlind ends both.
 */
#include "ui/menus/CommonUI.h"

#include <optional>
#include <string>
#include <utility>

#include "data/CanvasSpace.h"
#include "data/DeviceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "services/PublishManager.h"
#include "ui/menus/CautionScreen.h"
#include "ui/menus/LogoScreen.h"
#include "ui/menus/RateAppScreen.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

bool IsOpen(const CautionScreen* dialog) { return dialog != nullptr && dialog->IsOpen(); }

// Replaces one occurrence only, and text without the marker comes back unchanged: "Quit {0}?" with
// the value "Game" gives "Quit Game?", while a second "{0}" would stay.
std::string ReplaceFirst(std::string text, std::string_view marker, std::string_view value) {
  if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

// The layers below the screens convert through this canvas without knowing it.
const bool canvasSpaceInstalled = (CanvasSpace::Install({&CommonUI::RectSize, &CommonUI::CanvasScaler,
                                                         &CommonUI::GetStandardCanvasPos,
                                                         &CommonUI::GetScreenPosByCanvasPos,
                                                         &CommonUI::CanvasToWorldPos, &CommonUI::Size,
                                                         &CommonUI::GetCanvasPosByScreenPos,
                                                         &CommonUI::WorldToCanvasPos}),
                                   true);

}  // namespace

CommonUI* CommonUI::Instance() { return engine::Singleton<CommonUI>::Instance(); }

// Parts already set by the scene are kept and only null ones are looked up by name, so repeated
// calls are harmless.
void CommonUI::FindParts() {
  const engine::GameObject& root = *GetGameObject();
  if (canvasPosReference == nullptr) {
    canvasPosReference = ChildLookup::Find<engine::RectTransform>(root, "CanvasPosReference");
  }
  if (blind == nullptr) blind = ChildLookup::FindObject(root, "Blind");
  if (logoScreen == nullptr) logoScreen = ChildLookup::Find<LogoScreen>(root, "LogoScreen");
  if (cautionScreen == nullptr) cautionScreen = ChildLookup::Find<CautionScreen>(root, "CautionScreen");
  if (internetCautionScreen == nullptr) {
    internetCautionScreen = ChildLookup::Find<CautionScreen>(root, "InternetCautionScreen");
  }
  if (exitScreen == nullptr) exitScreen = ChildLookup::Find<CautionScreen>(root, "ExitScreen");
  if (rateAppScreen == nullptr) rateAppScreen = ChildLookup::Find<RateAppScreen>(root, "RateAppScreen");
}

void CommonUI::Awake() {
  // An object that fails the claim leaves before it touches the shared parts or the offline hook.
  if (!engine::Singleton<CommonUI>::ClaimInstance(this)) return;
  FindParts();
  canvasScaler_ = GetComponent<engine::CanvasScaler>();
  rootRect_ = GetComponent<engine::RectTransform>();
  if (logoScreen != nullptr) logoScreen->GetGameObject()->SetActive(true);
  // These are switched on here so that they get drawn once; Start hides them again a frame later.
  for (engine::GameObject* object : preloadObjects) {
    if (object != nullptr) object->SetActive(true);
  }
  if (blind != nullptr) blind->SetActive(false);
  // The hook is static and outlives this object, which is why OnDestroy clears it.
  PublishManager::OfflineCautionAction = [] { ShowInternetCautionScreen(); };
}

void CommonUI::Start() {
  // Awake's early return does not stop Start from running, so an object that lost the claim is
  // turned away here too.
  if (Instance() != this) return;
  StartSequence(HidePreloadObjects());
}

engine::Sequence CommonUI::HidePreloadObjects() {
  // Drawn once: the frame that started this sequence renders them.
  co_await engine::NextFrame();
  for (engine::GameObject* object : preloadObjects) {
    if (object != nullptr) object->SetActive(false);
  }
}

void CommonUI::OnDestroy() {
  // This has to come before the release, while Instance still tells whether this object is the
  // holder. Another object's destruction must not clear the holder's hook.
  if (Instance() == this) PublishManager::OfflineCautionAction.Clear();
  engine::Singleton<CommonUI>::ReleaseInstance(this);
}

engine::Action<>* CommonUI::LogoScreenDeactivateAction() {
  // The lookup is repeated here so that a caller can subscribe before Awake has run. The returned
  // pointer leads into the logo screen and is valid only as long as that screen lives.
  FindParts();
  return logoScreen != nullptr ? &logoScreen->DeactivateAction : nullptr;
}

bool CommonUI::OnClickBackButton() {
  // True means that the press was used up by a dialog. One press closes at most one, with the
  // internet caution asked first, so stacked dialogs need one press each. An open exit dialog is
  // not handled here and gives false.
  if (IsOpen(internetCautionScreen)) {
    internetCautionScreen->OnClickOkButton();
    return true;
  }
  if (IsOpen(cautionScreen)) {
    cautionScreen->OnClickOkButton();
    return true;
  }
  if (rateAppScreen != nullptr && rateAppScreen->IsOpen()) {
    rateAppScreen->OnClickBackButton();
    return true;
  }
  return false;
}

std::string CommonUI::OpenDialogName() {
  const CommonUI* instance = Instance();
  if (instance == nullptr) return {};
  // The first open dialog in this order gives the name, and the logo screen counts only when none
  // is open. An empty string means that nothing is showing.
  for (const CautionScreen* dialog :
       {instance->internetCautionScreen, instance->cautionScreen, instance->exitScreen}) {
    if (IsOpen(dialog)) return dialog->GetGameObject()->Name();
  }
  if (instance->rateAppScreen != nullptr && instance->rateAppScreen->IsOpen()) {
    return instance->rateAppScreen->GetGameObject()->Name();
  }
  if (instance->logoScreen != nullptr && instance->logoScreen->GetGameObject()->ActiveInHierarchy()) {
    return "LogoScreen";
  }
  return {};
}

// ---- Sizes.

engine::CanvasScaler* CommonUI::CanvasScaler() {
  const CommonUI* instance = Instance();
  return instance ? instance->canvasScaler_ : nullptr;
}

float CommonUI::CanvasHeight() {
  const engine::CanvasScaler* scaler = CanvasScaler();
  const engine::DisplayService& display = engine::Platform::Display();
  if (scaler == nullptr || display.Width() <= 0) return 0.0f;
  // The reference width is kept and the height follows the display's shape: a reference width of
  // 1080 on a 1440 by 2960 display gives 1080 * 2960 / 1440 = 2220. The check above keeps a zero
  // width out of the division.
  return static_cast<float>(static_cast<double>(scaler->ReferenceResolution().x) * display.Height() /
                            display.Width());
}

engine::Vector2 CommonUI::RectSize() {
  const CommonUI* instance = Instance();
  if (instance == nullptr || instance->rootRect_ == nullptr) return {};
  return instance->rootRect_->GetRect().Size();
}

engine::Vector2 CommonUI::Size() {
  const CommonUI* instance = Instance();
  if (instance == nullptr || instance->rootRect_ == nullptr) return {};
  // This is the size relative to the anchors, unlike RectSize, which reads the rect as laid out.
  // The two agree only while the anchors coincide.
  return instance->rootRect_->SizeDelta();
}

// ---- Conversions.

engine::RectTransform* CommonUI::Probe(const char* caller) {
  const CommonUI* instance = Instance();
  if (instance == nullptr || instance->canvasPosReference == nullptr) {
    // The HUD converts every frame: one line per caller says enough.
    engine::Log::Once(engine::LogLevel::Error,
                      std::string("CommonUI.") + caller + ": no common canvas probe; using (0, 0)");
    return nullptr;
  }
  return instance->canvasPosReference;
}

engine::Vector3 CommonUI::CanvasToWorldPos(engine::Vector2 canvasPos) {
  engine::RectTransform* probe = Probe("CanvasToWorldPos");
  if (probe == nullptr) return {};
  // The write in canvas units moves the probe, and its world position then already includes the
  // canvas's scale and offset.
  probe->SetAnchoredPosition(canvasPos);
  return probe->Position();
}

engine::Vector3 CommonUI::GetScreenPosByCanvasPos(engine::Vector2 canvasPos) {
  engine::RectTransform* probe = Probe("GetScreenPosByCanvasPos");
  if (probe == nullptr) return {};
  probe->SetAnchoredPosition(canvasPos);
  return probe->Position();
}

engine::Vector2 CommonUI::GetCanvasPosByScreenPos(engine::Vector3 screenPos) {
  engine::RectTransform* probe = Probe("GetCanvasPosByScreenPos");
  if (probe == nullptr) return {};
  // The reverse direction: the probe is placed at the screen point and the anchored position is
  // read back.
  probe->SetPosition(screenPos);
  return probe->AnchoredPosition();
}

engine::Vector2 CommonUI::WorldToCanvasPos(engine::Vector3 worldPos) {
  CommonUI* instance = Instance();
  if (instance == nullptr) return {};
  // The main camera is looked up only while the cached reference is empty, which spares callers
  // that convert every frame the search.
  if (!instance->cachedCamera_) instance->cachedCamera_ = engine::Camera::Main();
  const engine::Camera* camera = instance->cachedCamera_.Get();
  if (camera == nullptr) return {};
  engine::RectTransform* probe = Probe("WorldToCanvasPos");
  if (probe == nullptr) return {};
  // Two steps: the camera turns the world point into a screen point, and the probe turns that into
  // canvas units.
  probe->SetPosition(camera->WorldToScreenPoint(worldPos));
  return probe->AnchoredPosition();
}

engine::Vector2 CommonUI::GetStandardCanvasPos(const engine::RectTransform* rect) {
  engine::RectTransform* probe = Probe("GetStandardCanvasPos");
  if (probe == nullptr || rect == nullptr) return {};
  const auto* canvas = rect->GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr) {
    engine::Log::Error("CommonUI.GetStandardCanvasPos: " + rect->GetGameObject()->Name() +
                       " is on no canvas; using (0, 0)");
    return {};
  }
  // An anchored position is relative to the parent, so the probe moves under the rect's own canvas
  // for this one reading.
  probe->SetParent(canvas->GetTransform(), true);
  probe->SetPosition(rect->Position());
  const engine::Vector2 position = probe->AnchoredPosition();
  // The probe must be back under the root before returning, since the other conversions read it
  // relative to that parent. Instance cannot be null here because Probe has already succeeded.
  probe->SetParent(Instance()->rootRect_, true);
  return position;
}

// ---- Blind and fades.

engine::Sequence CommonUI::FadeRoutine(engine::Image* image, float fromValue, float toValue, float time) {
  if (image == nullptr) co_return;
  // The image may be destroyed while the sequence waits between frames, so each write asks the
  // reference again instead of keeping a raw pointer.
  const engine::ObjectRef<engine::Image> target(image);
  image->GetGameObject()->SetActive(true);
  // Red, green and blue are taken once at the start, and the fade changes only alpha.
  const engine::Color color = image->GetColor();
  const auto write = [&](float alpha) {
    if (engine::Image* live = target.Get()) live->SetColor({color.r, color.g, color.b, alpha});
  };
  float elapsed = 0.0f;
  // A time of zero or less skips the loop, so the division never meets a zero and the end value is
  // written at once. With a fade from 0 to 1 over 0.5 seconds, 0.25 seconds elapsed gives an alpha
  // of 0.5.
  while (elapsed < time) {
    write(engine::Mathf::Lerp(fromValue, toValue, engine::Mathf::Clamp01(elapsed / time)));
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  // Ends exactly where it was asked to, whatever the frame times were.
  write(toValue);
}

void CommonUI::StartFade(float fromValue, float toValue, float time) {
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->blind == nullptr) {
    engine::Log::Error("CommonUI.StartFade: no blind");
    return;
  }
  auto* image = instance->blind->GetComponent<engine::Image>();
  // Two fades running together would both write alpha each frame, so the older one is stopped
  // first.
  if (instance->fade_) instance->StopSequence(instance->fade_);
  instance->blind->SetActive(true);
  instance->fade_ = instance->StartSequence(FadeRoutine(image, fromValue, toValue, time));
}

// From clear to opaque. The blind stays active and opaque afterwards, until HideBlind is called.
void CommonUI::StartFadeOut(float time) { StartFade(0.0f, 1.0f, time); }

void CommonUI::ShowBlind(float alpha) {
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->blind == nullptr) return;
  instance->blind->SetActive(true);
  if (auto* image = instance->blind->GetComponent<engine::Image>()) {
    const engine::Color color = image->GetColor();
    image->SetColor({color.r, color.g, color.b, alpha});
  }
}

void CommonUI::ShowBlind() {
  CommonUI* instance = Instance();
  // The alpha is left as the last fade or ShowBlind call set it.
  if (instance != nullptr && instance->blind != nullptr) instance->blind->SetActive(true);
}

void CommonUI::HideBlind() {
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->blind == nullptr) return;
  // A fade still running would show the blind again on its next frame.
  if (instance->fade_) instance->StopSequence(instance->fade_);
  instance->blind->SetActive(false);
}

// ---- Dialogs.

void CommonUI::ShowExitScreen() {
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->exitScreen == nullptr) return;
  std::string product = engine::Platform::Application().ProductName();
  // Only the heading carries the product name; the body is passed as it stands. The name is put in
  // at each showing, so the stored exitHead keeps its marker.
  instance->exitScreen->Show(ReplaceFirst(exitHead, "{0}", product), exitBody, [] { OnClickExitOkButton(); },
                             nullptr, true);
}

void CommonUI::ShowAdCautionScreen() {
  // Without internet this shows nothing; the offline case has its own dialog, opened through the
  // hook set in Awake.
  if (!DeviceManager::InternetEnabled()) return;
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->cautionScreen == nullptr) return;
  instance->cautionScreen->Show(adCautionHead, adCautionBody, nullptr, nullptr, false);
}

void CommonUI::ShowCautionScreen(std::string head, std::string body) {
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->cautionScreen == nullptr) return;
  instance->cautionScreen->Show(std::move(head), std::move(body), nullptr, nullptr, false);
}

void CommonUI::ShowInternetCautionScreen() {
  CommonUI* instance = Instance();
  if (instance == nullptr || instance->internetCautionScreen == nullptr) return;
  instance->internetCautionScreen->Show(std::nullopt, std::nullopt, nullptr, nullptr, false);
}

void CommonUI::ShowRateAppScreen(engine::Action<> onNotNow) {
  CommonUI* instance = Instance();
  // With no such screen the callback is dropped without being called, so a flow that continues
  // from onNotNow does not go on. The log line marks that case.
  if (instance == nullptr || instance->rateAppScreen == nullptr) {
    engine::Log::Error("CommonUI.ShowRateAppScreen: no rate-the-app screen");
    return;
  }
  instance->rateAppScreen->Show(std::move(onNotNow));
}

void CommonUI::OnClickExitOkButton() { GameManager::QuitApplication(); }
