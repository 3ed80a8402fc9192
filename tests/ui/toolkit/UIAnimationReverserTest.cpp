/*
 * Tests UIAnimationReverser, which plays a screen's listed animations backwards (StartAnimation)
 * and makes them ready to run forwards again (StopAnimation). The fixture lists two animations
 * that start when enabled, one that does not, one on an inactive object, and an empty entry.
 * StopAnimation works by switching active entries off and on, so what happens next depends on
 * animateOnEnable. Hiding and showing the whole screen restarts them the same way. Passes last
 * four frames, so two steps reach the midpoint.
 */
#include "ui/toolkit/UIAnimationReverser.h"

#include <string>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/UIFadeAnimation.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UIScaleAnimation.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A screen with a title that pops in when shown, a panel that slides in when
// shown, a badge that only plays on request, and a hidden tip.
class ReverserTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The screen stays inactive so that the components below capture their start values and run
    // their enable step only when a test shows it, with the fields filled in.
    screen = InactiveElement("Screen");
    reverser = screen->GetGameObject()->AddComponent<UIAnimationReverser>();

    title = Element("Title", screen)->GetGameObject()->AddComponent<UIScaleAnimation>();
    // The forward pass runs from 1 - 0.5 = 0.5 up to 1.
    title->scaleToInitScale = true;
    title->deltaScale = {0.5f, 0.5f, 0.5f};
    title->animTime = 0.5f;
    title->animateOnEnable = true;

    engine::RectTransform* panelRect = Element("Panel", screen);
    panelRect->SetAnchoredPosition({0.0f, 100.0f});
    panel = panelRect->GetGameObject()->AddComponent<UIMoveAnimation>();
    // The slide runs from y = 100 - 40 = 60 to the captured 100.
    panel->moveToInitPos = true;
    panel->deltaPos = {0.0f, 40.0f};
    panel->animTime = 0.5f;
    panel->animateOnEnable = true;

    badge = Element("Badge", screen)->GetGameObject()->AddComponent<UIScaleAnimation>();
    badge->deltaScale = {1.0f, 1.0f, 1.0f};
    badge->animTime = 0.5f;

    engine::RectTransform* tipRect = Element("Tip", screen);
    tipRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    tip = tipRect->GetGameObject()->AddComponent<UIFadeAnimation>();
    tip->animTime = 0.5f;
    tip->animateOnEnable = true;
    // Switched off itself, so showing the screen does not activate it.
    tipRect->GetGameObject()->SetActive(false);

    // The null entry sits in the middle to show that the entries after it are still reached.
    reverser->animations = {title, nullptr, panel, badge, tip};
  }

  engine::Transform* TitleTransform() const { return title->GetTransform(); }
  engine::RectTransform* PanelRect() const { return panel->rectTransform; }

  engine::RectTransform* screen = nullptr;
  UIAnimationReverser* reverser = nullptr;
  UIScaleAnimation* title = nullptr;
  UIMoveAnimation* panel = nullptr;
  UIScaleAnimation* badge = nullptr;
  UIFadeAnimation* tip = nullptr;
};

TEST_F(ReverserTest, StopAnimationOnAHiddenScreenChangesNothingAndShowingAnimatesForwards) {
  reverser->StopAnimation();
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  screen->GetGameObject()->SetActive(true);
  // The forward pass writes its start values within SetActive, before a frame has run.
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.5f);
  EXPECT_EQ(PanelRect()->AnchoredPosition(), Vector2(0.0f, 60.0f));
  Step(4);
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 1.0f);
  EXPECT_EQ(PanelRect()->AnchoredPosition(), Vector2(0.0f, 100.0f));
  EXPECT_EQ(badge->GetTransform()->LocalScale(), Vector3::One()) << "not on enable";
}

TEST_F(ReverserTest, StartAnimationPlaysEveryActiveEntryBackwardsAtOnce) {
  screen->GetGameObject()->SetActive(true);
  Step(4);
  reverser->StartAnimation();
  EXPECT_TRUE(title->animating);
  EXPECT_TRUE(panel->animating);
  EXPECT_TRUE(badge->animating);
  EXPECT_FALSE(tip->animating) << "its object is inactive";
  EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 2.0f) << "a backward pass starts at the end";
  Step(2);
  // Halfway back, the three entries stand at 1 - 0.25, 100 - 20 and 2 - 0.5.
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.75f);
  EXPECT_EQ(PanelRect()->AnchoredPosition(), Vector2(0.0f, 80.0f));
  EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.5f);
  Step(2);
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.5f);
  EXPECT_EQ(PanelRect()->AnchoredPosition(), Vector2(0.0f, 60.0f));
  EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(ReverserTest, StopAnimationReTogglesActiveEntriesSoTheyReplayForwards) {
  screen->GetGameObject()->SetActive(true);
  Step(4);
  reverser->StartAnimation();
  Step(2);
  reverser->StopAnimation();
  // The toggle stops the backward passes and the enable step restarts forwards.
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.5f);
  EXPECT_EQ(PanelRect()->AnchoredPosition(), Vector2(0.0f, 60.0f));
  EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.5f) << "stopped where it stood, no restart";
  EXPECT_FALSE(badge->animationRoutine.IsRunning());
  EXPECT_FALSE(tip->GetGameObject()->ActiveSelf()) << "inactive entries are left alone";
  // A full pass length shows that the badge has stopped for good while the other two finish.
  Step(4);
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 1.0f);
  EXPECT_EQ(PanelRect()->AnchoredPosition(), Vector2(0.0f, 100.0f));
  EXPECT_FLOAT_EQ(badge->GetTransform()->LocalScale().x, 1.5f);
}

TEST_F(ReverserTest, AScreenLeftAndShownAgainAnimatesInFromTheStart) {
  screen->GetGameObject()->SetActive(true);
  Step(4);
  reverser->StartAnimation();
  Step(4);
  screen->GetGameObject()->SetActive(false);
  // With the screen hidden this call has no active entry to toggle, so the forward pass comes from
  // showing the screen below.
  reverser->StopAnimation();
  screen->GetGameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.5f);
  Step(2);
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.75f);
}

TEST_F(ReverserTest, EmptyListsDoNothing) {
  screen->GetGameObject()->SetActive(true);
  Step(4);
  for (const auto& list : {std::vector<engine::ObjectRef<UIAnimation>>{},
                           std::vector<engine::ObjectRef<UIAnimation>>{nullptr, nullptr}}) {
    // Title and panel have finished their enable passes and are no longer listed, so they must
    // stay at rest through both calls.
    reverser->animations = list;
    reverser->StartAnimation();
    reverser->StopAnimation();
    EXPECT_FALSE(title->animating);
    EXPECT_FALSE(panel->animating);
    EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 1.0f);
  }
}

TEST_F(ReverserTest, ADestroyedEntryReadsAsEmpty) {
  screen->GetGameObject()->SetActive(true);
  Step(4);
  // Destroyed at once, so the list holds a dead reference when StartAnimation walks it. The title
  // reads 0.5 afterwards because StopAnimation has restarted it forwards.
  engine::DestroyImmediate(badge->GetGameObject());
  reverser->StartAnimation();
  reverser->StopAnimation();
  EXPECT_FLOAT_EQ(TitleTransform()->LocalScale().x, 0.5f);
}

}  // namespace
