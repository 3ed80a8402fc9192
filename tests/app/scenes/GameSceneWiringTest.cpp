/*
 * Checks that events raised by the menus, the play screen and the world reach the main scene's
 * handlers, with one table row per connection. A row holds functions for an optional preparation,
 * for raising the event and for reading what should hold afterwards. The fixture loads the game
 * scene on a headless platform and steps it up to the title; the test body then prepares, raises,
 * steps a few frames and looks at the result. Rows reach screens and player through the running
 * scene, and those comparing before and after share variables at namespace scope.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "data/PlayerPrefsManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/LocalPlayer.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/Intro.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "game/scenes/CharacterScreenLink.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/OrthoView.h"
#include "support/SceneTestSupport.h"
#include "tools/TestModule.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePopup.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/SocialScreen.h"
#include "ui/menus/TitleScreen.h"
#include "ui/toolkit/UIFadeAnimation.h"

namespace {

// A fixed step of a sixtieth of a second, so simulated time does not depend on how fast the
// machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// Steps the runtime in whole frames. The added half rounds to the nearest frame instead of cutting
// down, so 0.1 seconds gives 6 steps and 2.5 seconds gives 150.
void Seconds(float seconds) {
  for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
}
// These accessors look everything up again on each call. The rows' functions are built before a
// fixture has loaded the scene, so they must not hold pointers of their own.
MainScene* Driver() { return MainScene::Instance(); }
MainUI* Ui() { return Driver()->mainUI; }
PlayScreen* Play() { return Ui()->PlayScreen(); }
TitleScreen* Title() { return Ui()->TitleScreen(); }
LocalPlayer* Local() { return Driver()->world->LocalPlayer(); }
// Tests the whole parent chain, so a screen under a hidden parent does not count as shown. Null
// counts as not shown.
bool Shown(const engine::Component* component) {
  return component != nullptr && component->GetGameObject()->ActiveInHierarchy();
}
// From the title through the count into a playing stage match.
void InMatch() {
  // Needs the title up, since the match starts from the title's own event. The 4.5 seconds are 270
  // frames and have to outlast the count.
  Title()->TapToStartAction.Invoke();
  Seconds(4.5f);
}

// One connection of the driver: what raises the event, and what its handler did.
struct WiringRow {
  const char* name;
  // May be null, which the test checks before calling. It starts at the title but may leave it, as
  // InMatch does.
  std::function<void()> prepare;
  // Called without a check, so a row with nothing to raise gives an empty lambda; calling an empty
  // std::function would throw.
  std::function<void()> raise;
  std::function<bool()> observed;
};

// Loads the game scene anew for each row with fixed preferences, so the table can expect plain
// numbers.
class GameSceneWiringTest : public scenetest::EngineTest, public ::testing::WithParamInterface<WiringRow> {
 protected:
  // The order matters: platform and preferences are in place before the scene loads, so they are
  // there from its first frame.
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    PlayerPrefsManager::Init();
    PlayerPrefsManager::SetShowIntro(false);
    // Starts at 4 so that the rows closing a match can look for exactly one more, 5.
    PlayerPrefsManager::SetPlayNum(4);
    PlayerPrefsManager::SetRateApp(true);
    PlayerPrefsManager::SetSocial(true);
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kName);
    Seconds(2.5f);
  }
  void TearDown() override {
    // Puts a default configuration back before the base fixture tears down, so the next test does
    // not start from this one's.
    GameScene::Configure({});
    EngineTest::TearDown();
  }
  backend::headless::HeadlessPlatform platform;
};

TEST_P(GameSceneWiringTest, TheEventReachesItsHandler) {
  const WiringRow& row = GetParam();
  // Rows raise title events or start a match from the title, so a launch that ended elsewhere
  // stops here instead of showing up as a misleading failure of the row.
  ASSERT_TRUE(Shown(Title()));
  if (row.prepare) row.prepare();
  row.raise();
  // Six frames give work that a handler leaves to later updates time to happen before the check.
  Seconds(0.1f);
  EXPECT_TRUE(row.observed()) << row.name;
}

// A toggle has no fixed target, so the state is compared with the one recorded before the event:
// an object that was on must now be off, and the reverse. A null object gives false, which fails
// the row without a dereference.
bool FlipsStageObject(engine::GameObject* object, bool before) { return object != nullptr && object->ActiveSelf() != before; }

// Shared by the two rows that toggle the stage model. prepare and observed are separate functions
// without captures, so the old state passes between them here; prepare writes it before the event,
// and a value left by an earlier row is never read.
bool stageModelBefore = false;
bool surfaceBefore = false;
bool fishAnimBefore = false;

// Row names become test name suffixes, so they must be unique and made of letters and digits.
// Expected values follow from the fixture or the raised argument: closing a score takes PlayNum
// from 4 to 5, and the try offer expects its 5 as both character and color. The time over row
// accepts either sign of an ended match, play stopped or the play popup gone. Building with
// SEAFEAST_DEV_TOOLS set adds one last row.
INSTANTIATE_TEST_SUITE_P(
    Rows, GameSceneWiringTest,
    ::testing::Values(
        WiringRow{"ShopShowDimsTheView", nullptr, [] { Ui()->ShopPopup()->ShowAction.Invoke(); },
                  [] { return Shown(Driver()->orthoView->blind.Get()); }},
        WiringRow{"TapToStartReadiesTheMatch", nullptr, [] { Title()->TapToStartAction.Invoke(); },
                  [] { return Shown(Play()) && !Shown(Driver()->orthoView.Get()); }},
        WiringRow{"SettingsButtonShowsTheSettings", nullptr, [] { Title()->SettingsButtonAction.Invoke(); },
                  [] { return Shown(Ui()->SettingsScreen()); }},
        WiringRow{"CharacterButtonShowsTheCharacters",
                  [] { Title()->characterButtonNewMark->SetActive(true); },
                  [] { Title()->CharacterButtonAction.Invoke(); },
                  [] { return Shown(Ui()->CharacterScreen()) && !Title()->characterButtonNewMark->ActiveSelf(); }},
        WiringRow{"StageButtonShowsTheMap", nullptr, [] { Title()->StageButtonAction.Invoke(); },
                  [] { return Shown(Ui()->MapScreen()) && !Local()->GetGameObject()->ActiveSelf(); }},
        WiringRow{"NameChangedRenamesTheLocalPlayer", nullptr, [] { Title()->NameChangedAction.Invoke("Finn"); },
                  [] { return Local()->Name == "Finn"; }},
        WiringRow{"BattleButtonPlaysABattle", [] { PlayerPrefsManager::SetBattleModePlayNum(1); },
                  [] { Title()->BattleModeButtonAction.Invoke(); }, [] { return Driver()->BattleMode(); }},
        WiringRow{"BackgroundButtonTogglesTheStageModel",
                  [] { stageModelBefore = Driver()->world->CurStage()->model->ActiveSelf(); },
                  [] { Title()->BackgroundOnOffButtonAction.Invoke(); },
                  [] { return FlipsStageObject(Driver()->world->CurStage()->model, stageModelBefore); }},
        WiringRow{"CharacterBackShowsTheTitle", [] { Driver()->ShowCharacterScreen(false); },
                  [] { Ui()->CharacterScreen()->BackButtonAction.Invoke(); }, [] { return Shown(Title()); }},
        WiringRow{"CharacterTryStartsATry", nullptr, [] { Ui()->CharacterScreen()->TryAction.Invoke(4); },
                  [] { return PlayerPrefsManager::SelectedCharacter() == 4 && Shown(Play()); }},
        WiringRow{"TryOfferIgnoresTheIntroToPlay", nullptr, [] {},
                  [] {
                    // This row raises nothing and checks a reference instead: tryShark must hold
                    // the game object of the driver's own introToPlay, which is tested for null
                    // before that object is read.
                    return Driver()->introToPlay != nullptr &&
                           Driver()->world->tryShark->introToPlay.Get() == Driver()->introToPlay->GetGameObject();
                  }},
        WiringRow{"TryOfferStartsATry", nullptr, [] { Driver()->world->tryShark->TryAction.Invoke(5); },
                  [] { return PlayerPrefsManager::SelectedCharacter() == 5 && PlayerPrefsManager::SelectedColor() == 5; }},
        WiringRow{"CharacterNotiMarksTheTitle", [] { Title()->characterButtonNewMark->SetActive(false); },
                  [] { Ui()->CharacterScreen()->ShowTitleNewCharacterNotiAction.Invoke(); },
                  [] { return Title()->characterButtonNewMark->ActiveSelf(); }},
        WiringRow{"CharacterBuyPlaysTheDraw", nullptr, [] { Ui()->CharacterScreen()->BuyCharacterAction.Invoke(1); },
                  [] { return Driver()->CharacterLink()->Drawing(); }},
        WiringRow{"CharacterViewEndUnlocksTheBack", [] { Ui()->CharacterScreen()->LockBackButton = true; },
                  [] { Driver()->world->CharacterViewAnimEndAction.Invoke(); },
                  [] { return !Ui()->CharacterScreen()->LockBackButton; }},
        WiringRow{"MapBackShowsTheTitle", [] { Driver()->OnStageButton(); },
                  [] { Ui()->MapScreen()->BackButtonAction.Invoke(); }, [] { return Shown(Title()); }},
        WiringRow{"MapChangeStageSavesIt", [] { PlayerPrefsManager::SetMaxStageNum(3); },
                  [] { Ui()->MapScreen()->ChangeStageAction.Invoke(3); },
                  [] { return PlayerPrefsManager::StageNum() == 3 && Driver()->world->StageNum() == 3; }},
        WiringRow{"SocialTakePlaysTheDraw", nullptr, [] { Ui()->SocialScreen()->TakeAction.Invoke(2); },
                  [] { return Driver()->CharacterLink()->Drawing(); }},
        WiringRow{"TimeOverEndsAStageMatch", InMatch, [] { Play()->PlayPopup->TimeOverAction.Invoke(); },
                  [] { return !GameManager::Playing() || !Shown(Play()->PlayPopup.Get()); }},
        WiringRow{"ScoreCloseReturnsToTheTitle", InMatch, [] { Play()->ScorePopup->CloseAction.Invoke(false); },
                  [] { return PlayerPrefsManager::PlayNum() == 5 && Shown(Title()); }},
        WiringRow{"DeadCloseReturnsToTheTitle", InMatch, [] { Play()->DeadPopup->CloseAction.Invoke(false); },
                  [] { return PlayerPrefsManager::PlayNum() == 5 && Shown(Title()); }},
        WiringRow{"OvertimePlaysOn", InMatch, [] { Play()->ScorePopup->OvertimeAction.Invoke(); },
                  [] { return Driver()->OvertimePlayed(); }},
        WiringRow{"BackKeyReachesTheScreenInFront", [] { Driver()->OnSettingsButton(); },
                  [] { GameManager::BackButtonAction.Invoke(); },
                  [] { return !Shown(Ui()->SettingsScreen()); }},
        WiringRow{"BossEatenEndsTheMatch", InMatch, [] { Local()->KillBossPlayerAction.Invoke(); },
                  [] { return !Shown(Play()->PlayPopup.Get()); }},
        WiringRow{"LocalPlayerEatenOffersAContinue", [] { InMatch(); Local()->SetRank(2); },
                  [] { Local()->KilledAction.Invoke(nullptr); },
                  [] { return engine::Summary::Get("continue_offered") == "1"; }},
        WiringRow{"LastOpponentGoneEndsTheMatch", InMatch,
                  [] {
                    // The event carries no argument, so the count is set to zero first for its
                    // handler to find no opponent alive.
                    World::AliveOtherPlayerNum = 0;
                    Driver()->world->UpdateAliveOtherPlayerNumAction.Invoke();
                  },
                  [] { return !Shown(Play()->PlayPopup.Get()); }},
        WiringRow{"StageBackgroundToggle",
                  [] { stageModelBefore = Driver()->world->CurStage()->model->ActiveSelf(); },
                  [] { Play()->SwitchStageBackgroundAction.Invoke(); },
                  [] { return FlipsStageObject(Driver()->world->CurStage()->model, stageModelBefore); }},
        WiringRow{"WaterSurfaceToggle",
                  [] { surfaceBefore = Driver()->world->CurStage()->waterSurface->ActiveSelf(); },
                  [] { Play()->SwitchWaterSurfaceAction.Invoke(); },
                  [] { return FlipsStageObject(Driver()->world->CurStage()->waterSurface, surfaceBefore); }},
        WiringRow{"FishAnimToggle", [] { fishAnimBefore = MainScene::UseFishAnim(); },
                  [] { Play()->SwitchFishAnimAction.Invoke(); },
                  [] { return MainScene::UseFishAnim() != fishAnimBefore; }}
#if SEAFEAST_DEV_TOOLS
        ,
        WiringRow{"TuningPanelRebuildsTheCycle", InMatch,
                  [] { engine::FindObjectOfType<TestModule>(true)->RebuildSceneAction.Invoke(); },
                  [] { return !GameManager::Playing(); }}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
