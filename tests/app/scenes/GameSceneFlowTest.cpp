/*
 * Drives the whole game loop on a headless platform: launch and intro, title, stage match or
 * battle, death and continue, results, gift box and back to the title. Most tests begin with
 * Launch, which installs the platform and the recording analytics, prepares the saved settings,
 * loads the scene and steps past the logo; they then press buttons or raise the match's own events
 * and step for a fixed time. Outcomes are read from the screens shown, the saved counters and the
 * recorded start events. TearDown clears the analytics service and the scene's configuration
 * before the base fixture's own teardown.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/content/IntroContent.h"
#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/flow/GameManager.h"
#include "game/flow/Intro.h"
#include "game/flow/World.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/OrthoView.h"
#include "services/Analytics.h"
#include "services/MemoryAnalytics.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePopup.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/TitleScreen.h"
#include "ui/toolkit/ChildLookup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene's loop, driven the way a player drives it: the title's
// buttons, the match's own events and the popups' buttons.
class GameSceneFlowTest : public scenetest::EngineTest {
 protected:
  void SetUp() override { EngineTest::SetUp(); }
  void TearDown() override {
    Analytics::SetService(nullptr);
    GameScene::Configure({});
    EngineTest::TearDown();
  }

  // prepare runs on the empty store before the scene loads; past the logo.
  void Launch(const std::function<void()>& prepare = nullptr) {
    Load(prepare);
    Seconds(2.5f);
  }
  // The scene loaded, before its first frame.
  void Load(const std::function<void()>& prepare) {
    // The platform comes first because prepare may change the device, as the launch without
    // internet does. The analytics service is set before the scene loads so that early events are
    // recorded too.
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    analytics = std::make_shared<MemoryAnalytics>();
    Analytics::SetService(analytics);
    if (prepare != nullptr) prepare();
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
  }
  // A player who has played before and seen the intro.
  static void Returning() {
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    PlayerPrefsManager::SetPlayNum(4);
    // Rated and followed: no prompt stands over the title.
    PlayerPrefsManager::SetRateApp(true);
    PlayerPrefsManager::SetSocial(true);
  }

  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  static MainScene* Driver() { return MainScene::Instance(); }
  static MainUI* Ui() { return Driver()->mainUI; }
  static PlayScreen* Play() { return Ui()->PlayScreen(); }
  static LocalPlayer* Local() { return Driver()->world->LocalPlayer(); }
  static bool Shown(const engine::Component* component) {
    // Active in the hierarchy, so a popup that is on itself under a screen that is off counts as
    // not shown. A null component counts as not shown as well.
    return component != nullptr && component->GetGameObject()->ActiveInHierarchy();
  }
  static void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  static void PressTitle(const char* name) {
    // Searched under the title screen, so a button of the same name on another screen is not
    // pressed.
    Press(ChildLookup::Find<engine::Button>(*Ui()->TitleScreen()->GetGameObject(), name));
  }
  // The popup's buttons come in with it; the coins fly before it closes.
  static void Collect(engine::Button* button) {
    Seconds(2.0f);
    Press(button);
    Seconds(6.0f);
  }
  // From the title through the count into a playing stage match.
  static void StartStageMatch() {
    PressTitle("TapToStartButton");
    // The count has to end before the match plays; 4.5 s (270 frames) covers it. A failed ASSERT
    // here leaves only the helper, not the calling test.
    Seconds(4.5f);
    ASSERT_TRUE(GameManager::Playing());
  }
  // Compares the name in full, so "Stage 1" does not count a "Stage 10".
  int ProgressionStarts(const std::string& name) const {
    int count = 0;
    for (const auto& event : analytics->Events()) {
      if (event.event == "progression" && event.name == name) ++count;
    }
    return count;
  }

  backend::headless::HeadlessPlatform platform;
  std::shared_ptr<MemoryAnalytics> analytics;
};

TEST_F(GameSceneFlowTest, AFirstLaunchWithInternetGoesFromTheIntroStraightIntoTheFirstMatch) {
  // The store is empty here, which makes it a first launch. The intro flag is already cleared
  // while the intro is still running, so it is the start of the intro and not its end that uses it
  // up.
  Launch();
  EXPECT_FALSE(PlayerPrefsManager::ShowIntro());
  EXPECT_TRUE(Shown(Driver()->introToPlay.Get()));
  // The intro readies play part-way; the count follows.
  Seconds(IntroContent::Length(IntroKind::ToPlay) + 3.0f);
  EXPECT_NE(engine::Summary::Get("title_shown"), "1");
  EXPECT_TRUE(Shown(Play()));
  EXPECT_TRUE(GameManager::Playing());
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), 1);
  EXPECT_EQ(ProgressionStarts("Stage 1"), 1);
}

TEST_F(GameSceneFlowTest, AFirstLaunchWithoutInternetPlaysTheIntroToTheTitle) {
  // The device goes offline before the scene loads, because the choice between the two intros is
  // made during the launch.
  Launch([this] { platform.device->SetReachability(engine::NetworkReachability::NotReachable); });
  EXPECT_FALSE(PlayerPrefsManager::ShowIntro());
  EXPECT_TRUE(Shown(Driver()->introToTitle.Get()));
  Seconds(IntroContent::Length(IntroKind::ToTitle) + 0.5f);
  EXPECT_FALSE(Shown(Driver()->introToTitle.Get()));
  EXPECT_TRUE(Shown(Ui()->TitleScreen()));
  EXPECT_FALSE(GameManager::Playing());
  EXPECT_EQ(ProgressionStarts("Stage 1"), 0);
}

TEST_F(GameSceneFlowTest, AStageMatchEndsAtTimeOverWithTheScorePopupThenTheTitle) {
  Launch(Returning);
  ASSERT_TRUE(Shown(Ui()->TitleScreen()));
  StartStageMatch();
  EXPECT_EQ(ProgressionStarts("Stage 1"), 1);
  // The time-over event, invoked by hand so that the test need not play the match's full time. The
  // play popup goes at once and the score popup follows within 3 s.
  Play()->PlayPopup->TimeOverAction.Invoke();
  // The slow motion and the zoom, then the results a second of game time later.
  EXPECT_FALSE(Shown(Play()->PlayPopup.Get()));
  Seconds(3.0f);
  ASSERT_TRUE(Shown(Play()->ScorePopup.Get()));
  // The play counter moves when the popup is collected, not when the match ends: 4 under the
  // popup, 5 after it.
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 4);
  Collect(Play()->ScorePopup->collectButton);
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 5);
  EXPECT_TRUE(Shown(Ui()->TitleScreen()));
  EXPECT_FALSE(Shown(Play()));
  // A second play of the stage sends no second start.
  StartStageMatch();
  EXPECT_EQ(ProgressionStarts("Stage 1"), 1);
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), 2);
}

TEST_F(GameSceneFlowTest, TheFirstFinishedMatchReturnsToTheCharacterScreenTutorial) {
  Launch([] {
    // PlayNum is left at its fresh value, so this match takes it to 1; that first finish leads to
    // the character screen instead of the title.
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
  });
  StartStageMatch();
  Play()->PlayPopup->TimeOverAction.Invoke();
  Seconds(3.0f);
  Collect(Play()->ScorePopup->collectButton);
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 1);
  EXPECT_TRUE(Shown(Ui()->CharacterScreen()));
  EXPECT_FALSE(Ui()->TitleScreen()->GetGameObject()->ActiveSelf());
}

struct DeathCase {
  // One death and its outcome: the rank the player dies at and whether the continue is offered
  // there. Ranks 6 and 7 are the two sides of the limit.
  const char* name;
  int rank;
  bool offered;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class GameSceneDeathTest : public GameSceneFlowTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(GameSceneDeathTest, ADeathInAStageOffersTheContinueOnlyAtRanksOneToSix) {
  const DeathCase& c = GetParam();
  Launch(Returning);
  StartStageMatch();
  Local()->SetRank(c.rank);
  // The action is raised directly, so the test itself puts the player in the dead state first. The
  // popup comes with a delay: no continue at 0.5 s, one of the two popups by 3 s.
  Local()->IsAlive = false;
  Local()->KilledAction.Invoke(Driver()->world->OtherPlayers().front());
  Seconds(0.5f);
  EXPECT_FALSE(Shown(Play()->ContinuePopup.Get()));
  Seconds(2.5f);
  EXPECT_EQ(Shown(Play()->ContinuePopup.Get()), c.offered);
  EXPECT_EQ(Shown(Play()->DeadPopup.Get()), !c.offered);
}

INSTANTIATE_TEST_SUITE_P(Ranks, GameSceneDeathTest,
                         ::testing::Values(DeathCase{"First", 1, true}, DeathCase{"Sixth", 6, true},
                                           DeathCase{"Seventh", 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneFlowTest, AContinueTakenPlaysOnAndARefusalShowsTheDeadPopup) {
  Launch(Returning);
  StartStageMatch();
  Local()->SetRank(2);
  Local()->KilledAction.Invoke(Driver()->world->OtherPlayers().front());
  Seconds(2.0f);
  ASSERT_TRUE(Shown(Play()->ContinuePopup.Get()));
  Press(Play()->ContinuePopup->reviveButton);
  Seconds(1.0f);
  EXPECT_TRUE(Driver()->Continued());
  EXPECT_EQ(Driver()->ContinueCount(), 1);
  EXPECT_TRUE(Shown(Play()->PlayPopup.Get()));
  // A second death at a rank that still offers one, refused this time.
  Local()->SetRank(2);
  Local()->KilledAction.Invoke(Driver()->world->OtherPlayers().front());
  Seconds(2.0f);
  ASSERT_TRUE(Shown(Play()->ContinuePopup.Get()));
  Press(Play()->ContinuePopup->noThanksButton);
  Seconds(2.5f);
  EXPECT_TRUE(Shown(Play()->DeadPopup.Get()) || Shown(Play()->ScorePopup.Get()));
}

TEST_F(GameSceneFlowTest, ThreeKeysOpenTheGiftBoxBeforeTheTitleAndThePlayCountWaitsForIt) {
  Launch([] {
    Returning();
    PlayerPrefsManager::SetKeyNum(3);
  });
  StartStageMatch();
  Play()->PlayPopup->TimeOverAction.Invoke();
  Seconds(3.0f);
  Collect(Play()->ScorePopup->collectButton);
  ASSERT_TRUE(Shown(Ui()->GiftBoxScreen()));
  EXPECT_FALSE(Shown(Play()));
  // The count stays at 4 while the gift box is open and becomes 5 after its Close, so the collect
  // button alone does not complete the count here.
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 4);
  Ui()->GiftBoxScreen()->Close();
  Seconds(1.0f);
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 5);
  EXPECT_TRUE(Shown(Ui()->TitleScreen()));
}

// The opponents are made at one point and stand there until the world places
// them: they stay off till then, so their colliders never pile up on each
// other, and once placed they still meet what they swim into and eat it.
TEST_F(GameSceneFlowTest, OpponentsStayOffUntilPlacedThenMeetAndEatWhatTheySwimInto) {
  // Load and not Launch, because the opponents have to be checked from the very first frame;
  // Launch would step through those frames unseen.
  Load(Returning);
  for (int frame = 0; frame < static_cast<int>(2.5f / kFrame); ++frame) {
    engine::Runtime::Step(kFrame);
    ASSERT_NE(Driver(), nullptr);
    for (const Player* opponent : Driver()->world->OtherPlayers()) {
      ASSERT_FALSE(opponent->GetGameObject()->ActiveInHierarchy()) << "frame " << frame;
    }
  }
  ASSERT_TRUE(Shown(Ui()->TitleScreen()));
  StartStageMatch();
  Seconds(15.0f);
  // Summed over all opponents, so it is enough that one of them has eaten something by the end of
  // the 15 s.
  float eaten = 0.0f;
  for (const Player* opponent : Driver()->world->OtherPlayers()) eaten += opponent->TotalExp;
  EXPECT_GT(eaten, 0.0f);
}

TEST_F(GameSceneFlowTest, TwoEndsInOneFrameOpenOneSetOfResults) {
  Launch(Returning);
  StartStageMatch();
  // Four end signals with no frame stepped between them: time over, a change in the living
  // opponents, the same change with that count at zero, and the player's own death. The match must
  // still end once: the score popup opens, and collecting it moves the play counter by one, from 4
  // to 5.
  Play()->PlayPopup->TimeOverAction.Invoke();
  Driver()->OnAliveOtherPlayerNumChanged();
  World::AliveOtherPlayerNum = 0;
  Driver()->OnAliveOtherPlayerNumChanged();
  Local()->KilledAction.Invoke(nullptr);
  Seconds(3.0f);
  ASSERT_TRUE(Shown(Play()->ScorePopup.Get()));
  Collect(Play()->ScorePopup->collectButton);
  EXPECT_EQ(PlayerPrefsManager::PlayNum(), 5);
}

TEST_F(GameSceneFlowTest, ABattleStartsFromTheTitleAtTheTitlesLevelAndEndsAfterTheThirdDeath) {
  Launch([] {
    Returning();
    PlayerPrefsManager::SetMaxStageNum(6);
    // One battle already played, so this one skips the intro and sends no start event.
    PlayerPrefsManager::SetBattleModePlayNum(1);
  });
  const int level = Local()->Level;
  PressTitle("BattleModeButton");
  EXPECT_TRUE(Driver()->BattleMode());
  EXPECT_EQ(Local()->Level, level);
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 2);
  EXPECT_EQ(ProgressionStarts("BattleMode"), 0);
  Seconds(4.5f);
  ASSERT_TRUE(GameManager::Playing());
  // The clock runs out without ending a battle.
  Play()->PlayPopup->TimeOverAction.Invoke();
  Seconds(1.5f);
  EXPECT_FALSE(Shown(Play()->ScorePopup.Get()));
  // Two deaths are each followed by a revive; the third one, after the loop, opens the dead popup
  // and ends the battle. No rank is set here, unlike in the stage matches.
  for (int death = 0; death < 2; ++death) {
    Local()->KilledAction.Invoke(nullptr);
    Seconds(2.0f);
    ASSERT_TRUE(Shown(Play()->ContinuePopup.Get())) << death;
    Press(Play()->ContinuePopup->reviveButton);
    Seconds(1.0f);
  }
  Local()->IsAlive = false;
  Local()->KilledAction.Invoke(nullptr);
  Seconds(3.0f);
  EXPECT_FALSE(Shown(Play()->ContinuePopup.Get()));
  ASSERT_TRUE(Shown(Play()->DeadPopup.Get()));
  Collect(Play()->DeadPopup->collectButton);
  EXPECT_TRUE(Shown(Ui()->TitleScreen()));
  EXPECT_FALSE(Driver()->BattleMode());
}

TEST_F(GameSceneFlowTest, TheFirstBattleSendsItsStartEvent) {
  Launch([] {
    Returning();
    PlayerPrefsManager::SetMaxStageNum(6);
  });
  PressTitle("BattleModeButton");
  // The first battle has its intro first.
  EXPECT_TRUE(Shown(Driver()->introToBattleMode.Get()));
  EXPECT_EQ(ProgressionStarts("BattleMode"), 0);
  // The start event waits for the intro: 0 sent while it is shown, 1 sent half a second after its
  // length has passed.
  Seconds(IntroContent::Length(IntroKind::ToBattleMode) + 0.5f);
  EXPECT_EQ(ProgressionStarts("BattleMode"), 1);
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 1);
}

// A battle's count ends in the same start as a stage match's; only the
// stage match is a play of the current stage.
TEST_F(GameSceneFlowTest, ABattleCountsNoPlayOfTheStageAndTheStagesFirstPlayStillSendsItsStartEvent) {
  Launch([] {
    Returning();
    PlayerPrefsManager::SetMaxStageNum(6);
    PlayerPrefsManager::SetStageNum(6);
    PlayerPrefsManager::SetBattleModePlayNum(1);
  });
  PressTitle("BattleModeButton");
  Seconds(4.5f);
  ASSERT_TRUE(GameManager::Playing());
  ASSERT_TRUE(Driver()->BattleMode());
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), 0);
  EXPECT_EQ(ProgressionStarts("Stage 6"), 0);
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 2);

  // Back on the title (as the map's stage change leads there), the stage's first play counts.
  Driver()->OnChangeStage(6);
  ASSERT_TRUE(Shown(Ui()->TitleScreen()));
  StartStageMatch();
  EXPECT_FALSE(Driver()->BattleMode());
  EXPECT_EQ(PlayerPrefsManager::CurStagePlayNum(), 1);
  EXPECT_EQ(ProgressionStarts("Stage 6"), 1);
  EXPECT_EQ(PlayerPrefsManager::BattleModePlayNum(), 2);
}

TEST_F(GameSceneFlowTest, ATriedCharacterPlaysOneMatchAndTheSelectionComesBack) {
  Launch(Returning);
  ASSERT_EQ(PlayerPrefsManager::GetCharacterState(4), ItemState::Lock);
  Driver()->ShowCharacterScreen(false);
  Ui()->CharacterScreen()->TryAction.Invoke(4);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 4);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 4);
  EXPECT_FALSE(Shown(Ui()->CharacterScreen()));
  Seconds(4.5f);
  EXPECT_TRUE(GameManager::Playing());
  // Init ends the try: the saved character and colour go from 4 back to 0, the selection before
  // the try.
  Driver()->Init(false, false);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 0);
  EXPECT_EQ(PlayerPrefsManager::SelectedColor(), 0);
}

TEST_F(GameSceneFlowTest, TheStageChosenOnTheMapIsSavedAndTheTitleComesBack) {
  Launch([] {
    Returning();
    PlayerPrefsManager::SetMaxStageNum(3);
  });
  PressTitle("StageButton");
  Seconds(1.0f);
  ASSERT_TRUE(Shown(Ui()->MapScreen()));
  Ui()->MapScreen()->ChangeStageAction.Invoke(2);
  // The stage is held twice, in the saved settings and in the running world, and both have to
  // follow the map's choice.
  EXPECT_EQ(PlayerPrefsManager::StageNum(), 2);
  EXPECT_EQ(Driver()->world->StageNum(), 2);
  EXPECT_TRUE(Shown(Ui()->TitleScreen()));
  EXPECT_FALSE(Shown(Ui()->MapScreen()));
}

TEST_F(GameSceneFlowTest, TheDevelopmentSwitchesAreOffAndNothingOfThemIsSaved) {
  Launch(Returning);
  EXPECT_FALSE(Driver()->fillGold);
  EXPECT_FALSE(Driver()->unlockAllStages);
  EXPECT_FALSE(Driver()->unlockAllCharacters);
  EXPECT_FALSE(Driver()->unlockAllColors);
  EXPECT_FALSE(Driver()->overExp);
  EXPECT_FALSE(Driver()->unblockNoInternetPlay);
  EXPECT_FALSE(Ui()->TitleScreen()->unblockNoInternetPlay);
  EXPECT_FALSE(Play()->overExp);
  // The purse and a locked character after a full launch show that the gold and character switches
  // have written nothing to the store: 500 gold is what a new player starts with.
  EXPECT_EQ(PlayerPrefsManager::Gold(), 500);
  EXPECT_EQ(PlayerPrefsManager::GetCharacterState(1), ItemState::Lock);
}

}  // namespace
