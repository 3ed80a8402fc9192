#include "ui/menus/CommonUI.h"

#include <string>

#include "data/CanvasSpace.h"
#include "engine/core/Log.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/LogoScreen.h"

namespace {

bool CloseIfOpen(engine::GameObject* dialog) {
  if (dialog == nullptr || !dialog->ActiveInHierarchy()) return false;
  dialog->SetActive(false);
  return true;
}

// The layers below the screens convert through this canvas without knowing it.
const bool canvasSpaceInstalled = (CanvasSpace::Install({&CommonUI::RectSize, &CommonUI::CanvasScaler,
                                                         &CommonUI::GetStandardCanvasPos,
                                                         &CommonUI::GetScreenPosByCanvasPos,
                                                         &CommonUI::CanvasToWorldPos}),
                                   true);

}  // namespace

CommonUI* CommonUI::Instance() { return engine::Singleton<CommonUI>::Instance(); }

engine::Action<>* CommonUI::LogoScreenDeactivateAction() {
  return logoScreen != nullptr ? &logoScreen->DeactivateAction : nullptr;
}

void CommonUI::Awake() {
  if (!engine::Singleton<CommonUI>::ClaimInstance(this)) return;
  canvasScaler_ = GetComponent<engine::CanvasScaler>();
  rootRect_ = GetComponent<engine::RectTransform>();
  if (logoScreen != nullptr) logoScreen->GetGameObject()->SetActive(true);
}

void CommonUI::OnDestroy() { engine::Singleton<CommonUI>::ReleaseInstance(this); }

bool CommonUI::OnClickBackButton() {
  return CloseIfOpen(internetCautionScreen) || CloseIfOpen(cautionScreen) || CloseIfOpen(rateAppScreen);
}

engine::Vector2 CommonUI::RectSize() {
  const CommonUI* instance = Instance();
  if (instance == nullptr || instance->rootRect_ == nullptr) return {};
  return instance->rootRect_->GetRect().Size();
}

engine::CanvasScaler* CommonUI::CanvasScaler() {
  const CommonUI* instance = Instance();
  return instance ? instance->canvasScaler_ : nullptr;
}

engine::RectTransform* CommonUI::Probe(const char* caller) {
  const CommonUI* instance = Instance();
  if (instance == nullptr || instance->canvasPosReference == nullptr) {
    // The HUD converts every frame: one line says enough about a scene built without the probe.
    static bool logged = false;
    if (!logged) engine::Log::Error(std::string("CommonUI.") + caller + ": no common canvas probe; using (0, 0)");
    logged = true;
    return nullptr;
  }
  return instance->canvasPosReference;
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
  probe->SetParent(canvas->GetTransform(), true);
  probe->SetPosition(rect->Position());
  const engine::Vector2 position = probe->AnchoredPosition();
  probe->SetParent(Instance()->rootRect_, true);
  return position;
}

engine::Vector3 CommonUI::GetScreenPosByCanvasPos(engine::Vector2 canvasPos) {
  engine::RectTransform* probe = Probe("GetScreenPosByCanvasPos");
  if (probe == nullptr) return {};
  probe->SetAnchoredPosition(canvasPos);
  return probe->Position();
}

engine::Vector3 CommonUI::CanvasToWorldPos(engine::Vector2 canvasPos) {
  engine::RectTransform* probe = Probe("CanvasToWorldPos");
  if (probe == nullptr) return {};
  probe->SetAnchoredPosition(canvasPos);
  return probe->Position();
}
