#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "common/SequenceUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/UIAnimationReverser.h"
#include "ui/toolkit/UIFadeAnimation.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

// Shows and leaves a popup the way the game's screens do: reset the reverser
// and activate; play it backwards and hide after the backward runs.
class PanelScreen : public engine::ComponentClone<PanelScreen> {
 public:
  void Show() {
    reverser->StopAnimation();
    popup->SetActive(true);
    score->Init(0, "", " pts");
    score->StartAnimation(40);
  }
  void Hide() {
    reverser->StartAnimation();
    SequenceUtil::SetActiveDelayed(this, popup, false, 0.5f, true);
  }

  engine::GameObject* popup = nullptr;
  UIAnimationReverser* reverser = nullptr;
  UINumberAnimation* score = nullptr;
};

// A popup whose panel slides in from the left and fades in when shown, with
// a score that counts up, under a reverser; 0.5 s passes, frames of 0.125 s.
class PanelSceneTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::RectTransform* canvasRect = Element("Canvas");
    canvasRect->GetGameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* popupRect = InactiveElement("Popup", canvasRect);
    auto* reverser = popupRect->GetGameObject()->AddComponent<UIAnimationReverser>();

    panel = Element("Panel", popupRect);
    panel->SetSizeDelta({400.0f, 300.0f});
    group = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* slide = panel->GetGameObject()->AddComponent<UIMoveAnimation>();
    slide->moveToInitPos = true;
    slide->deltaPos = {400.0f, 0.0f};
    slide->animTime = 0.5f;
    slide->animateOnEnable = true;
    auto* fade = panel->GetGameObject()->AddComponent<UIFadeAnimation>();
    fade->startFromTransparent = true;
    fade->repeatNum = 1;
    fade->animTime = 0.5f;
    fade->animateOnEnable = true;
    reverser->animations = {slide, fade};

    engine::RectTransform* scoreRect = Element("Score", panel);
    label = scoreRect->GetGameObject()->AddComponent<engine::Text>();
    auto* score = scoreRect->GetGameObject()->AddComponent<UINumberAnimation>();
    score->animTime = 0.5f;

    screen = engine::GameObject::Create("Screens")->AddComponent<PanelScreen>();
    screen->popup = popupRect->GetGameObject();
    screen->reverser = reverser;
    screen->score = score;
  }

  struct Frame {
    float x;
    float alpha;
    const char* score;
    bool shown;
  };

  void ExpectFrame(const Frame& f, int index) {
    EXPECT_EQ(screen->popup->ActiveSelf(), f.shown) << "frame " << index;
    EXPECT_NEAR(panel->AnchoredPosition().x, f.x, 1e-4f) << "frame " << index;
    EXPECT_NEAR(group->Alpha(), f.alpha, 1e-4f) << "frame " << index;
    EXPECT_EQ(label->GetText(), f.score) << "frame " << index;
  }
  // Entry 0 holds right after the call, entry k after the k-th frame.
  void Run(const std::vector<Frame>& frames) {
    ExpectFrame(frames[0], 0);
    for (std::size_t i = 1; i < frames.size(); ++i) {
      runner.StepFrames(1);
      ExpectFrame(frames[i], static_cast<int>(i));
    }
  }

  backend::headless::HeadlessRunner runner{toolkittest::kFrame};
  engine::RectTransform* panel = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Text* label = nullptr;
  PanelScreen* screen = nullptr;
};

TEST_F(PanelSceneTest, SlidesInFadesCountsAndSlidesOutUnderTheReverser) {
  screen->Show();
  Run({{-400, 0.0f, "0 pts", true},
       {-300, 0.25f, "10 pts", true},
       {-200, 0.5f, "20 pts", true},
       {-100, 0.75f, "30 pts", true},
       {0, 1.0f, "40 pts", true},
       {0, 1.0f, "40 pts", true}});

  screen->Hide();
  Run({{0, 1.0f, "40 pts", true},
       {-100, 0.75f, "40 pts", true},
       {-200, 0.5f, "40 pts", true},
       {-300, 0.25f, "40 pts", true},
       // The 0.5 s hide delay runs out in the frame of the runs' last step and
       // hides the popup first: the last step is never taken, and never seen.
       {-300, 0.25f, "40 pts", false},
       {-300, 0.25f, "40 pts", false}});

  // Shown again, it animates in from the start.
  screen->Show();
  Run({{-400, 0.0f, "0 pts", true}, {-300, 0.25f, "10 pts", true}, {-200, 0.5f, "20 pts", true}});
}

TEST_F(PanelSceneTest, ShowingWhileVisibleRestartsTheElementsForwards) {
  screen->Show();
  runner.StepFrames(2);
  screen->Show();
  Run({{-400, 0.0f, "0 pts", true}, {-300, 0.25f, "10 pts", true}});
}

}  // namespace
