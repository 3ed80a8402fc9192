/*
 * Builds a scene's screens once, on waking, and afterwards only walks the registry that results.
 * Awake gives the registry one slot per template and fills the slots in order, so an index means
 * the same screen in both lists. A slot stays null where a template is missing or has no screen
 * component, which is why the later walks test for null first.
 */
#include "ui/menus/BaseUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/RectTransformExtensions.h"

void BaseUI::Awake() {
  canvas_ = GetComponent<engine::Canvas>();
  auto* root = dynamic_cast<engine::RectTransform*>(GetTransform());
  // Slots start out null, so a skipped template leaves a gap instead of shifting the rest: with
  // the second of three missing, the third is still index 2.
  screens_.assign(screenPrefabs.size(), engine::Ref<BaseScreen>());
  for (std::size_t i = 0; i < screenPrefabs.size(); ++i) {
    const engine::GameObject* prefab = screenPrefabs[i];
    if (prefab == nullptr) {
      engine::Log::Error("BaseUI: screen template " + std::to_string(i) + " is missing");
      continue;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab);
    // Named as its template: the screen's name is what logs and runs report.
    copy->SetName(prefab->Name());
    auto* screen = copy->GetComponent<BaseScreen>();
    if (screen == nullptr) {
      engine::Log::Error("BaseUI: screen template " + std::to_string(i) + " \"" + prefab->Name() +
                         "\" has no screen component");
    }
    // Stored before the rectangle check, so a screen that is not a UI rectangle is still
    // registered, only not parented or stretched.
    screens_[i] = screen;
    auto* rect = dynamic_cast<engine::RectTransform*>(copy->GetTransform());
    if (rect == nullptr) {
      engine::Log::Error("BaseUI: screen \"" + prefab->Name() + "\" is not a UI rectangle");
      continue;
    }
    // The parent comes first, since the local position and scale set below are relative to it.
    rect->SetParent(root != nullptr ? root : GetTransform(), true);
    rect->SetAnchorMax({1.0f, 1.0f});
    RectTransformExtensions::SetLeft(rect, 0.0f);
    RectTransformExtensions::SetTop(rect, 0.0f);
    RectTransformExtensions::SetRight(rect, 0.0f);
    RectTransformExtensions::SetBottom(rect, 0.0f);
    rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  SetScreensActive(true);
}

void BaseUI::SetScreensActive(bool active) {
  for (BaseScreen* screen : screens_) {
    if (screen != nullptr) screen->GetGameObject()->SetActive(active);
  }
}

void BaseUI::Init() {
  for (BaseScreen* screen : screens_) {
    if (screen != nullptr) screen->Init();
  }
}

BaseScreen* BaseUI::ScreenAt(int index) const {
  if (index < 0 || index >= ScreenCount()) return nullptr;
  return screens_[static_cast<std::size_t>(index)];
}

BaseScreen* BaseUI::TopmostActiveScreen() const {
  // Walks from the back: with 0 and 2 active and 1 off, the answer is 2.
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
    BaseScreen* screen = *it;
    if (screen != nullptr && screen->GetGameObject()->ActiveInHierarchy()) return screen;
  }
  return nullptr;
}

void BaseUI::OnClickBackButton() {
  if (BaseScreen* screen = TopmostActiveScreen()) screen->OnClickBackButton();
}
