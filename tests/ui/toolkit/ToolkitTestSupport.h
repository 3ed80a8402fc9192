#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Action.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTestSupport.h"

namespace toolkittest {

// Exact in binary, so elapsed times add up without rounding.
inline constexpr float kFrame = 0.125f;

// Counts the calls of the end actions it hands out.
struct EndCounter {
  int count = 0;
  engine::Action<> Action() {
    return [this] { ++count; };
  }
};

// A clean engine on the headless platform, stepped by whole frames of kFrame.
class ToolkitTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
  }

  static void Step(int frames = 1, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }

  // A UI element at the root, or under parent; its rectangle is 100 x 100.
  static engine::RectTransform* Element(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create<engine::RectTransform>(name, parent)->GetComponent<engine::RectTransform>();
  }

  // An inactive UI element, so components added to it wait for their set-up
  // until the test has filled in their scene values.
  static engine::RectTransform* InactiveElement(const std::string& name, engine::Transform* parent = nullptr) {
    engine::RectTransform* rect = Element(name, parent);
    rect->GetGameObject()->SetActive(false);
    return rect;
  }

  // read() after the start call (entry 0) and after each of the frames.
  static std::vector<float> Trace(int frames, const std::function<float()>& read, float delta = kFrame) {
    std::vector<float> values{read()};
    for (int i = 0; i < frames; ++i) {
      Step(1, delta);
      values.push_back(read());
    }
    return values;
  }

  static void ExpectTrace(const std::vector<float>& actual, const std::vector<float>& expected,
                          float tolerance = 1e-4f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
    }
  }

  backend::headless::HeadlessPlatform platform;
};

}  // namespace toolkittest
