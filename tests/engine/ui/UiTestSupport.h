#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/headless/HeadlessDisplay.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A 1080 x 2340 portrait screen with one overlay canvas scaled to a 720-wide
// reference (1.5 screen pixels per canvas unit, 720 x 1560 units) and an
// event system.
class UiTest : public scenetest::EngineTest {
 protected:
  static constexpr float kScale = 1.5f;

  void SetUp() override {
    EngineTest::SetUp();
    display = std::make_shared<backend::headless::HeadlessDisplay>();
    display->SetSize(1080, 2340);
    engine::Platform::SetDisplay(display);
    canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720.0f, 1280.0f});
    scaler->SetMatchWidthOrHeight(0.0f);
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Canvas::ForceUpdateCanvases();
  }

  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
  }

  engine::RectTransform* CanvasRect() const { return canvas->GetRectTransform(); }

  // A centred element of the given size at a position relative to its parent's centre.
  engine::RectTransform* Element(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 position, engine::Vector2 size) {
    auto* rect = engine::GameObject::Create<engine::RectTransform>(name, parent ? parent : CanvasRect())
                     ->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  // The screen pixel of a canvas position measured from the canvas centre.
  static engine::Vector2 Screen(engine::Vector2 canvasPosition) {
    return {540.0f + canvasPosition.x * kScale, 1170.0f + canvasPosition.y * kScale};
  }

  void Press(engine::Vector2 screen) { events->ProcessPointer(screen, true, false); }
  void MoveTo(engine::Vector2 screen) { events->ProcessPointer(screen, false, false); }
  void Release(engine::Vector2 screen) { events->ProcessPointer(screen, false, true); }
  void Click(engine::Vector2 screen) {
    Press(screen);
    Release(screen);
  }

  std::shared_ptr<backend::headless::HeadlessDisplay> display;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  engine::EventSystem* events = nullptr;
};

}  // namespace uitest
