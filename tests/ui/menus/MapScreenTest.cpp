/*
 * Covers a stage map that spreads fifteen stages over three planets, with a dot for each planet.
 * Stage states and the current stage go in through PlayerPrefsManager before the map is shown;
 * results are read from the dots, the active state of the buttons and the recorded actions.
 * Choosing a place takes two calls, SelectStage and then OnClickSelectButton, and the second acts
 * on the stage set by the first. Closing takes half a second, so tests step frames before they
 * expect the map to be gone.
 */
#include "ui/menus/MapScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "data/StageState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/ListIndicator.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// A null parent makes the object a root, as for the screen itself.
GameObject* Rect(const std::string& name, engine::Transform* parent) {
  return GameObject::Create<engine::RectTransform>(name, parent);
}

// The map screen with its parts and three prepared dots; stages 1 to 3 open,
// the rest locked.
class MapScreenTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* root = Rect("MapScreen", nullptr);
    root->SetActive(false);
    engine::Transform* t = root->GetTransform();
    for (const char* name : {"BackButton", "SelectButton", "PrevButton", "NextButton"}) {
      Rect(name, t)->AddComponent<engine::Button>();
    }
    Rect("ButtonLock", t);
    GameObject* dots = Rect("PlanetListIndicator", t);
    for (int i = 0; i < 3; ++i) Rect("Dot" + std::to_string(i), dots->GetTransform())->AddComponent<engine::Image>();
    // Added after the dots, so the three images already exist when the indicator is created.
    indicator = dots->AddComponent<ListIndicator>();
    Rect("Noti", t);
    Rect("TouchPos", t);
    Rect("WorldNameText", t)->AddComponent<engine::Text>();
    screen = root->AddComponent<MapScreen>();
    screen->BackButtonAction.Add([this] { ++backs; });
    screen->ChangeStageAction.Add([this](int stage) { changes.push_back(stage); });
    screen->NextAction.Add([this] { ++nexts; });
    screen->PrevAction.Add([this] { ++prevs; });
    // The single switch on and off happens once the parts and handlers are there, and leaves the
    // map hidden for Show to open.
    root->SetActive(true);
    root->SetActive(false);
    for (int stage = 1; stage <= 15; ++stage) {
      PlayerPrefsManager::SetStageState(stage, stage <= 3 ? StageState::Unlock : StageState::Lock);
    }
  }

  // The stage number must be saved before Show, because the planet the map opens on follows from
  // it.
  void Open(int stageNum) {
    PlayerPrefsManager::SetStageNum(stageNum);
    screen->Show();
  }
  // Gives the lowest index whose color equals selectedColor, or -1 if no dot is lit.
  int LitDot() const {
    for (int i = 0; i < 3; ++i) {
      if (indicator->Dot(i)->GetColor() == indicator->selectedColor) return i;
    }
    return -1;
  }
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(0.1f);
  }

  MapScreen* screen = nullptr;
  ListIndicator* indicator = nullptr;
  int backs = 0;
  int nexts = 0;
  int prevs = 0;
  std::vector<int> changes;
};

// Stage numbers start at 1, dots at 0.
struct DotCase {
  int stageNum;
  int dot;
};

class MapScreenDotTest : public MapScreenTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(MapScreenDotTest, TheSavedStageLightsItsPlanetsDot) {
  Open(GetParam().stageNum);
  EXPECT_EQ(screen->PlanetIndex(), GetParam().dot);
  EXPECT_EQ(LitDot(), GetParam().dot);
  EXPECT_FALSE(PlayerPrefsManager::NewStage()) << "opening the map clears the new-stage mark";
}

// With five stages to a planet the dot is (stageNum - 1) / 5 in whole numbers: 5 gives 0, 6 gives
// 1 and 11 gives 2. The cases are the first and last stage of each planet, where a shift by one
// would show.
INSTANTIATE_TEST_SUITE_P(Stages, MapScreenDotTest,
                         ::testing::Values(DotCase{1, 0}, DotCase{5, 0}, DotCase{6, 1}, DotCase{10, 1}, DotCase{11, 2},
                                           DotCase{15, 2}));

TEST_F(MapScreenTest, NextAndPreviousWrapAroundTheThreePlanets) {
  // Stage 12 lies on planet 2, the last one, so next has to wrap to 0 and previous from there back
  // to 2.
  Open(12);
  screen->OnClickNextButton();
  EXPECT_EQ(screen->PlanetIndex(), 0);
  EXPECT_EQ(LitDot(), 0);
  screen->OnClickPrevButton();
  EXPECT_EQ(screen->PlanetIndex(), 2);
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(prevs, 1);
}

TEST_F(MapScreenTest, ALockedPlaceShowsTheBadgeAndItsSelectDoesNothing) {
  Open(2);
  screen->SelectStage(4, "Pearl Lagoon");
  EXPECT_EQ(screen->WorldNameText()->GetText(), "Pearl Lagoon");
  EXPECT_TRUE(screen->ButtonLock()->ActiveSelf());
  EXPECT_FALSE(screen->SelectButton()->GetGameObject()->ActiveSelf());
  // Calls the handler directly although the button is hidden, so the handler's own refusal of a
  // locked stage is tested, not just the missing button.
  screen->OnClickSelectButton();
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(backs, 0);
  screen->SelectStage(3, "Turtle Cove");
  EXPECT_FALSE(screen->ButtonLock()->ActiveSelf());
  EXPECT_TRUE(screen->SelectButton()->GetGameObject()->ActiveSelf());
  // Stage 3 is open and is not the current stage 2, so this press reports a change.
  screen->OnClickSelectButton();
  EXPECT_EQ(changes, std::vector<int>{3});
}

TEST_F(MapScreenTest, SelectingTheCurrentStageClosesTheMapInsteadOfReloading) {
  Open(2);
  screen->SelectStage(2, "Coral Garden");
  screen->OnClickSelectButton();
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(backs, 1);
  // These parts vanish as soon as closing starts, while the screen itself is still active.
  EXPECT_FALSE(screen->Noti()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->PrevButton()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf()) << "it plays its way out first";
  // Six frames make 0.6 s, just past the half second the way out takes.
  Step(6);
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

TEST_F(MapScreenTest, OpeningAgainWithinHalfASecondOfClosingKeepsTheMapOpen) {
  Open(1);
  screen->OnClickBackButton();
  // Only 0.2 s of the closing have passed when the map opens again. The ten frames after that go
  // well beyond the moment the first close would have hidden it, so a leftover timer would show.
  Step(2);
  Open(1);
  Step(10);
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(screen->Noti()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(screen->NextButton()->GetGameObject()->ActiveSelf());
}

// Uses the indicator alone, without opening the map. Unlike the map's next and previous buttons,
// its Move does not wrap: forward from 2 stays at 2 and back from 0 stays at 0.
TEST_F(MapScreenTest, TheIndicatorsMoveStopsAtBothEnds) {
  indicator->Show(2);
  indicator->Move(true);
  EXPECT_EQ(indicator->Current(), 2);
  EXPECT_EQ(LitDot(), 2);
  indicator->Show(0);
  indicator->Move(false);
  EXPECT_EQ(indicator->Current(), 0);
  EXPECT_EQ(LitDot(), 0);
  indicator->Move(true);
  EXPECT_EQ(LitDot(), 1);
}

}  // namespace
