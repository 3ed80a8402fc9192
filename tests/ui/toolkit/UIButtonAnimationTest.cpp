/*
 * Checks the pressed look of a button: the scale shrinks and the label's shadow closes in while
 * the pointer is down, and both snap back on release. The fixture builds a canvas with an inactive
 * button, so a test can change the starting state before Activate lets the component capture it.
 * Most presses call the pointer handlers directly, while one goes through the event system. The
 * later tests cover StayClicked and ReleaseClicked, which hold and undo the pressed scale and
 * colour without a pointer.
 */
#include "ui/toolkit/UIButtonAnimation.h"

#include <string>
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Shadow.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A frame of 1/32 s: exact in binary, and three of them fall inside a press.
constexpr float kPressFrame = 0.03125f;

class ButtonAnimationTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    canvas = Element("Canvas");
    canvas->GetGameObject()->AddComponent<engine::Canvas>();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Inactive until Activate, because the component captures its initial scale and shadows when
    // the object first becomes active. The label must exist before that too.
    rect = InactiveElement("Button", canvas);
    object = rect->GetGameObject();
    image = object->AddComponent<engine::Image>();
    button = object->AddComponent<engine::Button>();
    shadowObject = Element("Label", rect)->GetGameObject();
    shadowObject->AddComponent<engine::Image>();
    shadow = shadowObject->AddComponent<engine::Shadow>();
    shadow->SetEffectDistance({2.0f, -2.0f});
    animation = object->AddComponent<UIButtonAnimation>();
  }

  void Activate() {
    object->SetActive(true);
    // The pointer test presses right after Activate without a frame in between, so the canvases
    // are brought up to date here.
    engine::Canvas::ForceUpdateCanvases();
  }

  void Down() { animation->OnPointerDown(pointer); }
  void Up() { animation->OnPointerUp(pointer); }

  float ScaleX() const { return rect->LocalScale().x; }

  engine::RectTransform* canvas = nullptr;
  engine::EventSystem* events = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::GameObject* object = nullptr;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* shadowObject = nullptr;
  engine::Shadow* shadow = nullptr;
  UIButtonAnimation* animation = nullptr;
  engine::PointerEventData pointer{nullptr};
};

// The clicked scale is the initial one minus 0.05 on each axis, not 95 percent of it: 2 becomes
// 1.95, where a factor would give 1.9.
TEST_F(ButtonAnimationTest, CreationCapturesScaleShadowsAndButton) {
  rect->SetLocalScale({2.0f, 2.0f, 1.0f});
  Activate();
  EXPECT_EQ(animation->initScale, Vector3(2.0f, 2.0f, 1.0f));
  EXPECT_EQ(animation->clickedScale, Vector3(1.95f, 1.95f, 0.95f));
  EXPECT_EQ(animation->button, button);
  EXPECT_EQ(animation->rectTransform, rect);
  ASSERT_EQ(animation->shadows.size(), 1u);
  EXPECT_EQ(animation->shadows[0].Get(), shadow);
  ASSERT_EQ(animation->initShadowDists.size(), 1u);
  EXPECT_EQ(animation->initShadowDists[0], Vector2(2.0f, -2.0f));
}

// Shadows are gathered at activation from active descendants only. With none found, a press must
// still run its scale part.
TEST_F(ButtonAnimationTest, InactiveDescendantsBringNoShadows) {
  shadowObject->SetActive(false);
  Activate();
  EXPECT_TRUE(animation->shadows.empty());
  Down();
  Step(1, kPressFrame);
  EXPECT_LT(ScaleX(), 1.0f) << "only the scale animates";
}

struct PressCase {
  const char* name;
  bool decreaseShadow;
  float timeScale;
  std::vector<float> scales;  // after the press, then after each frame
  // Sampled in the same callback as the scale, so both lists have the same length.
  std::vector<float> shadowX;
};

class PressTraceTest : public ButtonAnimationTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTraceTest, ShrinksOverATenthOfASecondAndRestsShortOfTheEnd) {
  const PressCase& c = GetParam();
  Activate();
  animation->decreaseShadow = c.decreaseShadow;
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);
  Down();
  std::vector<float> shadows;
  // One callback records both values, which keeps the shadow and the scale of a frame at the same
  // index.
  const auto scales = Trace(
      static_cast<int>(c.scales.size()) - 1,
      [&] {
        shadows.push_back(shadow->EffectDistance().x);
        return ScaleX();
      },
      kPressFrame);
  ExpectTrace(scales, c.scales);
  ExpectTrace(shadows, c.shadowX);

  Up();
  EXPECT_EQ(rect->LocalScale(), Vector3::One()) << "a release snaps back";
  EXPECT_EQ(shadow->EffectDistance(), Vector2(2.0f, -2.0f));
  EXPECT_FALSE(animation->pressRoutine);
}

// The last step is the last one under 0.1 s: 0.09375 s, fraction 0.9375.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTraceTest,
    ::testing::Values(PressCase{"WithShadows", true, 1, {1, 0.984375f, 0.96875f, 0.953125f, 0.953125f, 0.953125f},
                                {2, 1.375f, 0.75f, 0.125f, 0.125f, 0.125f}},
                      PressCase{"ShadowsStayPut", false, 1, {1, 0.984375f, 0.96875f, 0.953125f, 0.953125f},
                                {2, 2, 2, 2, 2}},
                      // Unscaled time: a press shows while the game is paused.
                      PressCase{"WhileTimeStands", true, 0, {1, 0.984375f, 0.96875f, 0.953125f, 0.953125f},
                                {2, 1.375f, 0.75f, 0.125f, 0.125f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonAnimationTest, AShortPressIsUndoneExactly) {
  Activate();
  Down();
  Step(1, kPressFrame);
  Up();
  // Three more frames would be enough to reach 0.953125 if the release had left the press sequence
  // running.
  Step(3, kPressFrame);
  EXPECT_EQ(rect->LocalScale(), Vector3::One());
  EXPECT_EQ(shadow->EffectDistance(), Vector2(2.0f, -2.0f));
}

// The second press comes at 0.96875 without a release. It must go back to the initial scale first,
// otherwise quick presses would shrink the button further from wherever it stood.
TEST_F(ButtonAnimationTest, ASecondPressRestartsFromTheInitialScale) {
  Activate();
  Down();
  Step(2, kPressFrame);
  Down();
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  Step(1, kPressFrame);
  EXPECT_FLOAT_EQ(ScaleX(), 0.984375f);
}

TEST_F(ButtonAnimationTest, DisablingDuringAPressLetsGo) {
  Activate();
  Down();
  Step(2, kPressFrame);
  animation->SetEnabled(false);
  EXPECT_EQ(rect->LocalScale(), Vector3::One());
  EXPECT_EQ(shadow->EffectDistance(), Vector2(2.0f, -2.0f));
  Step(4, kPressFrame);
  EXPECT_EQ(rect->LocalScale(), Vector3::One()) << "the press sequence is gone too";
}

// Disabling undoes only a press in progress. A scale set by StayClicked belongs to no press and
// stays at 0.95.
TEST_F(ButtonAnimationTest, DisablingWithoutAPressTouchesNothing) {
  Activate();
  animation->StayClicked();
  animation->SetEnabled(false);
  EXPECT_FLOAT_EQ(ScaleX(), 0.95f);
}

// Each Down restarts the press, so no release is needed in between. Sound is switched back on
// before the last part, which leaves playButtonSound as the only reason for the missing vibration.
TEST_F(ButtonAnimationTest, APressVibratesUnlessMutedOrSilent) {
  Activate();
  Down();
  EXPECT_EQ(platform.device->Vibrations(), std::vector<int>{30});

  PlayerPrefsManager::SetSoundState(false);
  Down();
  EXPECT_EQ(platform.device->Vibrations().size(), 1u) << "muted: no vibration";
  Step(2, kPressFrame);
  EXPECT_FLOAT_EQ(ScaleX(), 0.96875f) << "the visual press is unchanged";

  PlayerPrefsManager::SetSoundState(true);
  animation->playButtonSound = false;
  Down();
  EXPECT_EQ(platform.device->Vibrations().size(), 1u);
}

TEST_F(ButtonAnimationTest, ThePointerOfTheEventSystemPressesAndReleases) {
  Activate();
  // The canvas fills the 1080 x 1920 screen; the button sits at its centre.
  events->ProcessPointer({540.0f, 960.0f}, true, false);
  Step(2, kPressFrame);
  EXPECT_FLOAT_EQ(ScaleX(), 0.96875f);
  events->ProcessPointer({540.0f, 960.0f}, false, true);
  EXPECT_EQ(rect->LocalScale(), Vector3::One());
}

// StayClicked sets scale and colour at once, then a routine writes them again on each frame. That
// is why a release shows the normal scale only until the next frame, and why a red image turns
// back to the pressed colour.
TEST_F(ButtonAnimationTest, StayClickedHoldsThePressedLookEveryFrame) {
  Activate();
  animation->StayClicked();
  EXPECT_FLOAT_EQ(ScaleX(), 0.95f);
  EXPECT_EQ(image->GetColor(), button->Colors().pressedColor);

  // A release snaps back for that moment only.
  Down();
  Up();
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  Step(1, kPressFrame);
  EXPECT_FLOAT_EQ(ScaleX(), 0.95f);

  image->SetColor(engine::Color::Red());
  Step(1, kPressFrame);
  EXPECT_EQ(image->GetColor(), button->Colors().pressedColor) << "held against other colour changes";

  // A distance other than the captured (2, -2), so a ReleaseClicked that restored the shadows
  // would be noticed.
  shadow->SetEffectDistance({5.0f, 5.0f});
  animation->ReleaseClicked();
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_EQ(image->GetColor(), button->Colors().normalColor);
  EXPECT_EQ(shadow->EffectDistance(), Vector2(5.0f, 5.0f)) << "shadows are not touched";
  EXPECT_FALSE(animation->stayClickedRoutine);
  Step(3, kPressFrame);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(ButtonAnimationTest, WithoutAButtonStayClickedHoldsOnlyTheScaleAndLogsOnce) {
  engine::RectTransform* bare = Element("Bare");
  auto* plain = bare->GetGameObject()->AddComponent<UIButtonAnimation>();
  // Capturing starts before StayClicked, so the message is counted over the call and the three
  // frames of holding; repeating it each frame would give more than 1.
  engine::LogCapture log;
  plain->StayClicked();
  Step(3, kPressFrame);
  EXPECT_FLOAT_EQ(bare->LocalScale().x, 0.95f);
  EXPECT_EQ(log.Count("UIButtonAnimation on 'Bare' has no Button to colour"), 1);
}

// ReleaseClicked doesn't ask whether anything was held. It writes the scale captured at
// activation, here 1, and the normal colour over whatever is there.
TEST_F(ButtonAnimationTest, ReleaseClickedWithoutStayClickedIsHarmless) {
  Activate();
  rect->SetLocalScale({0.5f, 0.5f, 0.5f});
  image->SetColor(engine::Color::Red());
  animation->ReleaseClicked();
  EXPECT_EQ(rect->LocalScale(), Vector3::One());
  EXPECT_EQ(image->GetColor(), button->Colors().normalColor);
}

}  // namespace
