/*
 * Carries the game from the logo's end through intro, title and match and back to the title.
 * OnLogoEnd and ReturnToTitle both run Init first, which rebuilds the world and screens and clears
 * the flags of the last match. A match starts through StartReadyCount, whose callback picks the
 * start method, and ends through matchEnd, which is handed this driver with each call. The current
 * driver is held in a static record, and isInstance keeps a second copy inert.
 */
#include "game/scenes/MainScene.h"

#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "data/StageState.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Sequence.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Gacha.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/Intro.h"
#include "game/flow/Stage.h"
#include "game/flow/World.h"
#include "game/scenes/CharacterScreenLink.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/MainSceneWiring.h"
#include "game/scenes/OrthoView.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePopup.h"
#include "ui/hud/WorldUI.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ScreenType.h"
#include "ui/menus/SocialScreen.h"
#include "ui/menus/TitleScreen.h"
#include "ui/menus/UnlockScreen.h"
#include "ui/toolkit/SetShown.h"

namespace {

// Lives outside the component, so the static accessors work with no driver in the scene and the
// fish animation switch outlasts a driver.
struct Statics {
  MainScene* instance = nullptr;
  bool useFishAnim = true;
  bool changeFishAnimState = false;
};

// The second static's initializer registers the reset once, on the first call. The reset puts a
// fresh Statics in place, so instance goes back to null and useFishAnim to true.
Statics& State() {
  static Statics statics;
  static const bool registered = (engine::StaticResets::Register([] { State() = Statics{}; }), true);
  (void)registered;
  return statics;
}

engine::Sequence DropFishAnimStateNextFrame() {
  co_await engine::NextFrame();
  State().changeFishAnimState = false;
}

}  // namespace

MainScene* MainScene::Instance() { return State().instance; }

bool MainScene::Active() {
  const MainScene* driver = Instance();
  return driver != nullptr && driver->GetGameObject()->ActiveInHierarchy();
}

void MainScene::SetActive(bool active) {
  if (MainScene* driver = Instance()) driver->GetGameObject()->SetActive(active);
}

void MainScene::ResetForTests() { State() = Statics{}; }

// The two modes use different limits. A battle looks only at the continues taken, so 0 and 1 pass
// and 2 is refused; a stage match looks only at the rank, so 1 to 6 pass and 7 is refused.
bool MainScene::ContinueAllowed(bool battle, int continues, int rank) {
  if (battle) return continues < kBattleContinues;
  return rank >= kContinueBestRank && rank <= kContinueWorstRank;
}

bool MainScene::InterstitialDue(bool adTiming, float playTime) {
  return adTiming && playTime >= kMinPlayTimeForInterstitial;
}

// Due at play counts 3, 6, 9 and so on until rateApp is set; playNum > 1 keeps out 0, which also
// divides by 3.
bool MainScene::RateAppDue(bool rateApp, int playNum) { return !rateApp && playNum > 1 && playNum % 3 == 0; }

// Due at 4, 7, 10 and so on, one play behind the rate prompt, so the two never fall due on the
// same count. The test playNum > 3 keeps out 1, where playNum - 1 is 0.
bool MainScene::SocialDue(bool social, int playNum) { return !social && playNum > 3 && (playNum - 1) % 3 == 0; }

// With a step of 50, a gauge of 0 becomes 50, and a gauge of 50 reaches 100, which sets full and
// returns 0. Anything above 100 is dropped, so 70 also returns 0. A caller that needs just the
// gauge may pass null for full.
int MainScene::NextNewCharacterGauge(int gauge, bool* full) {
  const int next = gauge + kNewCharacterGaugeStep;
  const bool reached = next >= 100;
  if (full != nullptr) *full = reached;
  return reached ? 0 : next;
}

void MainScene::Awake() {
  // A later driver switches its own object off and leaves isInstance false, so Start and OnDestroy
  // pass it by and the first one stays in charge.
  if (State().instance != nullptr) {
    GetGameObject()->SetActive(false);
    return;
  }
  State().instance = this;
  isInstance = true;
  // The intros prepare themselves while active; the driver puts them away before the first frame.
  for (Intro* intro : {introToPlay.Get(), introToTitle.Get(), introToBattleMode.Get()}) SetShown(intro, true);
  SetShown(gacha.Get(), false);
  if (PlayerPrefsManager::FirstAccess()) PlayerPrefsManager::Init();
  // After a first run's defaults, which would turn the intro on again.
  if (hideIntro) {
    PlayerPrefsManager::SetShowIntro(false);
  } else if (showIntro) {
    PlayerPrefsManager::SetShowIntro(true);
  }
  // A stage added since the last one was cleared opens again.
  if (PlayerPrefsManager::ClearLastStage() &&
      PlayerPrefsManager::MaxStageNum() < static_cast<int>(ResourceManager::StageList().size())) {
    // With 8 as the highest stage and 9 in the list, 8 < 9 holds: the cleared flag goes, the
    // rotation restarts at 1 and stage 8 becomes the current one.
    PlayerPrefsManager::SetClearLastStage(false);
    PlayerPrefsManager::SetRotationStageNum(1);
    PlayerPrefsManager::SetStageNum(PlayerPrefsManager::MaxStageNum());
  }
}

void MainScene::OnDestroy() {
  // The pointer is compared too, because ResetForTests can empty the record and let another driver
  // take the place while this one still exists.
  if (isInstance && State().instance == this) State().instance = nullptr;
}

void MainScene::Start() {
  if (!isInstance) return;
  for (Intro* intro : {introToPlay.Get(), introToTitle.Get(), introToBattleMode.Get()}) SetShown(intro, false);
  // The menus make their screens as the scene wakes, after it was built.
  if (PlayScreen* play = mainUI != nullptr ? mainUI->PlayScreen() : nullptr) {
    if (play->PlayPopup == nullptr) play->PlayPopup = playPopup.Get();
    if (play->WorldUI == nullptr) play->WorldUI = worldUI.Get();
  }
  MainSceneWiring::ConnectMenus(*this);
  ApplyDevelopmentSwitches();
  MainSceneWiring::ConnectMatch(*this);
}

void MainScene::ApplyDevelopmentSwitches() {
#if SEAFEAST_DEV_TOOLS
  if (unlockAllStages) {
    const int stages = static_cast<int>(ResourceManager::StageList().size());
    PlayerPrefsManager::SetMaxStageNum(stages);
    // Stages are numbered from 1 up to and including the list size, while the color and character
    // ids below start at 0 and stop one short of it.
    for (int stage = 1; stage <= stages; ++stage) PlayerPrefsManager::SetStageState(stage, StageState::Unlock);
  }
  if (unlockAllColors) {
    for (int id = 0, n = static_cast<int>(ResourceManager::CharacterColorList().size()); id < n; ++id) {
      PlayerPrefsManager::SetColorState(id, ItemState::Unlock);
    }
  }
  if (unlockAllCharacters) {
    for (int id = 0, n = static_cast<int>(ResourceManager::CharacterModelList().size()); id < n; ++id) {
      PlayerPrefsManager::SetCharacterState(id, ItemState::Unlock);
    }
  }
  if (fillGold) PlayerPrefsManager::SetGold(1000000);
#endif
}

void MainScene::Init(bool afterPlay, bool battle) {
  // Comes first, so that no driver sequence left from the last match runs on into the rebuilt
  // world.
  StopAllSequences();
  // The lock state tells a character on trial from an owned one. The earlier choice, character and
  // color together, returns before the world is set up again.
  if (PlayerPrefsManager::GetCharacterState(PlayerPrefsManager::SelectedCharacter()) == ItemState::Lock) {
    PlayerPrefsManager::SetSelectedCharacter(PlayerPrefsManager::PreselectedCharacter());
    PlayerPrefsManager::SetSelectedColor(PlayerPrefsManager::PreselectedColor());
  }
  if (world != nullptr) world->Init(PlayerPrefsManager::StageNum(), battle);
  if (mainUI != nullptr) mainUI->Init();
  PlayScreen* play = mainUI != nullptr ? mainUI->PlayScreen() : nullptr;
  if (play != nullptr && world != nullptr) play->Init(world->LocalPlayer(), world->OtherPlayers());
  // The HUD stands on canvases of its own: it shows with the play screen only.
  SetPlayOverlayShown(false);
  if (orthoView != nullptr) orthoView->Init();
  if (world != nullptr) {
    for (Intro* intro : {introToPlay.Get(), introToTitle.Get(), introToBattleMode.Get()}) {
      if (intro != nullptr) intro->Init(world->CameraBackgroundColor());
    }
  }
  GameManager::SetPause(false);
  GameManager::SetContinued(false);
  GameManager::SetPlaying(false);
  GameManager::SetMatching(false);
  matchEnd.Reset();
  showRateAppOnTitle = false;
  showSocialOnTitle = false;
  battleMode = battle;
  // The prompts are weighed only on the way back from a match. ReturnToTitle has raised PlayNum by
  // then, so the rules count the match just finished.
  if (afterPlay) {
    showRateAppOnTitle = RateAppDue(PlayerPrefsManager::RateApp(), PlayerPrefsManager::PlayNum());
    showSocialOnTitle = SocialDue(PlayerPrefsManager::Social(), PlayerPrefsManager::PlayNum());
  }
  SetShown(orthoView.Get(), false);
  if (mainUI != nullptr) SetShown(mainUI->GoldInfo(), false);
}

void MainScene::OnLogoEnd() {
  engine::Summary::Set("launched", "1");
  if (mainUI != nullptr) mainUI->SetScreensActive(false);
  Init(false, false);
  if (!PlayerPrefsManager::ShowIntro()) {
    ShowTitle();
    return;
  }
  // The intro is spent before it plays, so the next launch goes straight to the title unless the
  // flag is set again.
  PlayerPrefsManager::SetShowIntro(false);
  // The intro that leads into a match is for a player with no plays yet and a network; a finished
  // play or a missing network gives the one that ends at the title.
  if (PlayerPrefsManager::PlayNum() != 0 || !DeviceManager::InternetEnabled()) {
    PlayIntroToTitle();
  } else {
    PlayIntroToPlay();
  }
}

void MainScene::ShowTitle() {
  if (mainUI == nullptr) return;
  TitleScreen* title = mainUI->TitleScreen();
  bool socialShown = false;
  // At most one of these notices goes up. The battle-mode notice drops both prompts for this
  // cycle, the rate prompt comes next and the social screen last. A prompt's flag is cleared as it
  // is used, so another ShowTitle before the next match doesn't repeat it.
  if (title != nullptr && title->ShowUnlockBattleMode) {
    showRateAppOnTitle = false;
    showSocialOnTitle = false;
  } else if (showRateAppOnTitle) {
    showRateAppOnTitle = false;
    CommonUI::ShowRateAppScreen(nullptr);
  } else if (showSocialOnTitle) {
    showSocialOnTitle = false;
    if (SocialScreen* social = mainUI->SocialScreen()) {
      social->Show();
      socialShown = true;
    }
  }
  // StartIntroView switches this object off, so a title reached after an intro has to switch it on
  // again.
  mainUI->GetGameObject()->SetActive(true);
  mainUI->ShowGoldInfo();
  if (world != nullptr) world->ShowTitleView();
  if (title != nullptr) title->Show();
  if (orthoView != nullptr) orthoView->ShowTitleView();
  engine::Summary::Set("title_shown", "1");
  // Characters obtained since the title last showed are presented over it,
  // unless the battle-mode notice or the social screen has the player's attention.
  if ((title == nullptr || !title->ShowUnlockBattleMode) && !socialShown && mainUI->UnlockScreen() != nullptr &&
      PlayerPrefsManager::NewCharacter()) {
    mainUI->UnlockScreen()->Show();
  }
}

void MainScene::OnClickBackButton() {
  if (mainUI != nullptr) mainUI->OnClickBackButton();
}

// ---- intros

void MainScene::StartIntroView() {
  // Whatever follows the intro must switch the menu object on again: ShowTitle, OnIntroToPlayReady
  // and OnBattleIntroEnd each do so.
  if (mainUI != nullptr) {
    mainUI->HideGoldInfo();
    mainUI->GetGameObject()->SetActive(false);
  }
  if (world != nullptr) world->StartIntroView();
}

void MainScene::PlayIntroToTitle() {
  if (introToTitle == nullptr) {
    ShowTitle();
    return;
  }
  StartIntroView();
  // The callbacks hold an ObjectRef instead of this, so one that fires after the driver is gone
  // does nothing.
  const engine::ObjectRef<MainScene> self(this);
  introToTitle->Show(nullptr,
                     [self] {
                       if (MainScene* driver = self.Get()) driver->OnIntroToTitleEnd();
                     },
                     [self] {
                       if (MainScene* driver = self.Get()) driver->ShowTitle();
                     });
}

void MainScene::OnIntroToTitleEnd() {
  if (world != nullptr && introToTitle != nullptr) world->EndIntroView(*introToTitle, false);
}

void MainScene::PlayIntroToPlay() {
  PlayerPrefsManager::SetShowIntro(false);
  if (introToPlay == nullptr) {
    OnIntroToPlayReady();
    return;
  }
  StartIntroView();
  const engine::ObjectRef<MainScene> self(this);
  introToPlay->Show(
      [self] {
        if (MainScene* driver = self.Get()) driver->OnIntroToPlayReady();
      },
      nullptr, nullptr);
}

void MainScene::OnIntroToPlayReady() {
  if (mainUI != nullptr) SetShown(mainUI->GoldInfo(), false);
  if (orthoView != nullptr) orthoView->Hide();
  if (world != nullptr) world->ReadyToStart(false);
  if (mainUI == nullptr) return;
  // Needed here and not in ReadyToStart, because StartIntroView has switched the menu object off.
  // The intro itself is hidden later, in StartStageAfterIntro.
  mainUI->GetGameObject()->SetActive(true);
  mainUI->SetScreensActive(false);
  mainUI->ShowScreen(ScreenType::Play);
  StartReadyCount(true);
}

void MainScene::PlayBattleIntro() {
  if (introToBattleMode == nullptr) {
    PlayBattleMode();
    return;
  }
  StartIntroView();
  // The density is kept before it is overwritten, because OnBattleIntroEnd restores it from
  // savedFogDensity; the other order would save the intro's own 0.125.
  savedFogDensity = engine::RenderSettings::FogDensity();
  engine::RenderSettings::SetFogDensity(kBattleIntroFogDensity);
  const engine::ObjectRef<MainScene> self(this);
  introToBattleMode->Show([] { CommonUI::StartFadeOut(1.0f); },
                          [self] {
                            if (MainScene* driver = self.Get()) driver->OnBattleIntroEnd();
                          },
                          nullptr);
}

void MainScene::OnBattleIntroEnd() {
  engine::RenderSettings::SetFogDensity(savedFogDensity);
  CommonUI::HideBlind();
  if (world != nullptr) {
    SetShown(world->LocalPlayer(), true);
    SetShown(world->Camera(), true);
  }
  if (mainUI != nullptr) mainUI->GetGameObject()->SetActive(true);
  // PlayBattleMode checks the network again, so a connection lost during the intro leads back to
  // the title and not into a battle.
  PlayBattleMode();
}

// ---- starting a match

void MainScene::ReadyToStart() {
  if (orthoView != nullptr) orthoView->Hide();
  if (mainUI == nullptr) return;
  mainUI->HideGoldInfo();
  if (world != nullptr) world->ReadyToStart(false);
  mainUI->ShowScreen(ScreenType::Play);
  StartReadyCount(false);
}

// The character screen's link has put the world and the play screen at the
// start with the tried character; the count leads into a stage match.
void MainScene::ReadyToStartAfterTry() { StartReadyCount(false); }

void MainScene::StartReadyCount(bool afterIntro) {
  PlayScreen* play = mainUI != nullptr ? mainUI->PlayScreen() : nullptr;
  if (play == nullptr) return;
  SetPlayOverlayShown(true);
  const engine::ObjectRef<MainScene> self(this);
  play->ReadyToStart(
      [self, afterIntro] {
        MainScene* driver = self.Get();
        if (driver == nullptr) return;
        if (afterIntro) {
          driver->StartStageAfterIntro();
        } else {
          driver->StartStage();
        }
      },
      afterIntro);
}

void MainScene::SendStartEvent(const std::string& name) {
  Analytics::NewProgressionEvent(Analytics::ProgressionStatus::Start, name);
}

// On the first play of stage 3 the saved count is 0, so the event "Stage 3" is sent and 1 is
// saved; the next play reads 1 and sends nothing. playCountBefore keeps the value from before the
// raise.
void MainScene::CountStagePlay() {
  playCountBefore = PlayerPrefsManager::CurStagePlayNum();
  if (playCountBefore == 0) SendStartEvent("Stage " + std::to_string(PlayerPrefsManager::StageNum()));
  PlayerPrefsManager::SetCurStagePlayNum(playCountBefore + 1);
  GameManager::SetPlaying(true);
}

void MainScene::StartStage() {
  // A battle is played on the battle stage and counted as a battle when it
  // began: the current stage's plays and its first-play event wait for a
  // match on that stage.
  if (battleMode) {
    GameManager::SetPlaying(true);
  } else {
    CountStagePlay();
  }
  engine::Summary::Set("match", battleMode ? "battle" : "stage");
  PlayScreen* play = mainUI != nullptr ? mainUI->PlayScreen() : nullptr;
  if (play != nullptr) play->StartGame(kMatchTime, false);
  if (world != nullptr) world->StartGame(false);
}

void MainScene::StartStageAfterIntro() {
  CountStagePlay();
  engine::Summary::Set("match", "stage");
  SetShown(introToPlay.Get(), false);
  PlayScreen* play = mainUI != nullptr ? mainUI->PlayScreen() : nullptr;
  if (play != nullptr) play->StartGame(kMatchTime, true);
  if (world != nullptr) {
    if (introToPlay != nullptr) world->EndIntroView(*introToPlay, true);
    world->StartGame(true);
  }
}

bool MainScene::RefuseBattleOffline() {
  if (DeviceManager::InternetEnabled()) return false;
  CommonUI::ShowInternetCautionScreen();
  DeviceManager::SetInternetEnabled(true);
  // Back to the title as it was, so that a later press never plays a
  // battle through a world set up for it now.
  Init(false, false);
  ShowTitle();
  return true;
}

void MainScene::OnBattleModeButton() {
  // Refused before anything changes: the title stays, and the next press plays.
  if (RefuseBattleOffline()) return;
  // Read before Init, which sets the world up again along with its player; 1 stands in when there
  // is no player.
  battleStartLevel = world != nullptr && world->LocalPlayer() != nullptr ? world->LocalPlayer()->Level : 1;
  Init(false, true);
  if (world != nullptr && world->LocalPlayer() != nullptr) {
    // Repeats the level-ups on the player after Init: a level of 4 makes three LevelUp calls, a
    // level of 1 none.
    for (int i = 1; i < battleStartLevel; ++i) world->LocalPlayer()->LevelUp(false);
  }
  if (PlayerPrefsManager::BattleModePlayNum() != 0) {
    PlayBattleMode();
  } else {
    PlayBattleIntro();
  }
}

void MainScene::PlayBattleMode() {
  if (RefuseBattleOffline()) return;
  engine::Log::Info("PlayBattleMode");
  playCountBefore = PlayerPrefsManager::BattleModePlayNum();
  if (playCountBefore == 0) SendStartEvent("BattleMode");
  PlayerPrefsManager::SetBattleModePlayNum(playCountBefore + 1);
  if (world != nullptr) {
    if (LocalPlayer* local = world->LocalPlayer()) {
      local->MoveDirection = engine::Random::Range(0, 2) == 0 ? engine::Vector3::Right() : engine::Vector3::Left();
      local->StartAutoMove(true, false);
    }
    if (world->Camera() != nullptr) world->Camera()->TitleMove();
  }
  if (mainUI != nullptr && mainUI->TitleScreen() != nullptr) SetShown(mainUI->TitleScreen(), false);
  // The count it starts ends in StartStage, where battleMode selects the battle branch. It also
  // shows the play popup, so the timer below is set up on a popup already switched on.
  ReadyToStart();
  if (mainUI != nullptr && mainUI->PlayScreen() != nullptr && mainUI->PlayScreen()->PlayPopup != nullptr) {
    mainUI->PlayScreen()->PlayPopup->InitBattleModeTimer();
  }
}

// ---- during a match

void MainScene::OnAliveOtherPlayerNumChanged() {
  PlayPopup* popup = mainUI != nullptr && mainUI->PlayScreen() != nullptr ? mainUI->PlayScreen()->PlayPopup.Get()
                                                                          : nullptr;
  switch (World::AliveOtherPlayerNum) {
    // A stage match ends when no rival is left, with null because no attacker beat the player. A
    // battle takes no end from this number.
    case 0:
      if (!battleMode) EndMatch(nullptr);
      break;
    // The number leaves out the local player, so 9 others alive means 10 are left and the player
    // is among the top 10; 29 and 49 work the same way for 30 and 50.
    case 9:
      if (popup != nullptr) popup->ShowTopRankText(10);
      break;
    case 29:
      if (popup != nullptr) popup->ShowTopRankText(30);
      break;
    case 49:
      if (popup != nullptr) popup->ShowTopRankText(50);
      break;
    default:
      break;
  }
}

void MainScene::OnTimeOver() {
  if (!battleMode) EndMatch(nullptr);
}

void MainScene::OnBossKilled() { EndMatch(nullptr); }

// This handler and the ones below pass the driver itself to matchEnd, which keeps the state of the
// ending, such as the continues taken and overtime, while the driver keeps the flow.
void MainScene::OnLocalPlayerKilled(Player* attacker) { matchEnd.OnLocalPlayerKilled(*this, attacker); }

void MainScene::OnContinue() { matchEnd.OnContinue(*this); }

void MainScene::OnOvertime() { matchEnd.OnOvertime(*this); }

void MainScene::SetPlayOverlayShown(bool shown) {
  PlayScreen* play = mainUI != nullptr ? mainUI->PlayScreen() : nullptr;
  if (play == nullptr) return;
  SetShown(play->PlayPopup.Get(), shown);
  SetShown(play->WorldUI.Get(), shown);
}

// ---- ending a match

void MainScene::EndMatch(Player* attacker) { matchEnd.EndMatch(*this, attacker); }

void MainScene::FinishMatch() { matchEnd.FinishMatch(*this); }

void MainScene::ShowResult() { matchEnd.ShowResult(*this); }

void MainScene::OnResultPopupClosed(bool flag) { matchEnd.OnResultPopupClosed(*this, flag); }

void MainScene::ShowGiftBox(bool flag) { matchEnd.ShowGiftBox(*this, flag); }

void MainScene::ReturnToTitle() {
  // Raised before Init, which reads it for the prompts: a count of 2 becomes 3 here, and the rate
  // prompt falls due.
  PlayerPrefsManager::SetPlayNum(PlayerPrefsManager::PlayNum() + 1);
  engine::Summary::Set("play_num", std::to_string(PlayerPrefsManager::PlayNum()));
  engine::Summary::Set("match", "none");
  if (mainUI != nullptr) mainUI->SetScreensActive(false);
  Init(true, false);
  if (world != nullptr && world->Camera() != nullptr) world->Camera()->ChaseImmediately = true;
  // After the very first match the player lands on the character screen. ShowTitle still runs, to
  // bring back the menus, the world's title view and the gold counter; then the title screen alone
  // is hidden.
  if (PlayerPrefsManager::PlayNum() == 1) {
    ShowTitle();
    if (mainUI != nullptr) SetShown(mainUI->TitleScreen(), false);
    ShowCharacterScreen(true);
  } else if (!PlayerPrefsManager::ShowIntro()) {
    ShowTitle();
  } else {
    PlayerPrefsManager::SetShowIntro(false);
    PlayIntroToTitle();
  }
}

// ---- menu handlers

void MainScene::OnSettingsButton() {
  if (mainUI != nullptr) mainUI->ShowScreen(ScreenType::Settings);
}

void MainScene::ShowCharacterScreen(bool firstVisit) {
  if (mainUI == nullptr) return;
  if (TitleScreen* title = mainUI->TitleScreen()) SetShown(title->characterButtonNewMark, false);
  if (characterLink != nullptr) {
    characterLink->ShowCharacterScreen(firstVisit);
    return;
  }
  mainUI->ShowScreen(ScreenType::Character);
}

void MainScene::OnStageButton() {
  if (mainUI == nullptr) return;
  if (TitleScreen* title = mainUI->TitleScreen()) SetShown(title->stageButtonNewMark, false);
  mainUI->HideGoldInfo();
  if (world != nullptr) {
    if (world->tryShark != nullptr) world->tryShark->Hide();
    SetShown(world->LocalPlayer(), false);
  }
  if (orthoView != nullptr) orthoView->ShowMapView();
  mainUI->ShowScreen(ScreenType::Map);
}

void MainScene::OnChangeStage(int stage) {
  // Saved before Init, which sets the world up from the stage number in the preferences.
  PlayerPrefsManager::SetStageNum(stage);
  if (mainUI != nullptr) mainUI->SetScreensActive(false);
  Init(false, false);
  ShowTitle();
}

void MainScene::OnNameChanged(const std::string& text) {
  if (world == nullptr) return;
  if (::LocalPlayer* local = world->LocalPlayer()) local->Name = text;
}

void MainScene::OnUpgradeBought() {
  // Gold equal to the price still counts as enough, so the mark and the can-buy flag stay; they go
  // once the purchase leaves less than the price.
  if (PlayerPrefsManager::Gold() >= PlayerPrefsManager::GachaPrice()) return;
  if (mainUI != nullptr && mainUI->TitleScreen() != nullptr) SetShown(mainUI->TitleScreen()->characterButtonNewMark, false);
  PlayerPrefsManager::SetCanBuy(false);
}

void MainScene::ShowTitleNewCharacterNoti() {
  if (mainUI != nullptr && mainUI->TitleScreen() != nullptr) SetShown(mainUI->TitleScreen()->characterButtonNewMark, true);
}

void MainScene::PlayGoldEffect(const engine::Vector3& from, engine::Action<> then) {
  if (orthoView == nullptr || mainUI == nullptr || mainUI->GoldInfo() == nullptr) {
    // Without the view the counter still shows what was paid.
    if (mainUI != nullptr && mainUI->GoldInfo() != nullptr) mainUI->GoldInfo()->InitText();
    // Runs at once, as there are no coins to wait for, so a caller that continues its work in then
    // isn't left hanging.
    if (then) then.Invoke();
    return;
  }
  GoldCounterLink::PlayGoldEffect(*orthoView, *mainUI->GoldInfo(), from, std::move(then));
}

// ---- test toggles

void MainScene::SwitchStageBackground() {
  engine::Log::Info("SwitchStageBackground");
  if (world == nullptr || world->CurStage() == nullptr) return;
  if (engine::GameObject* model = world->CurStage()->model) model->SetActive(!model->ActiveSelf());
}

void MainScene::SwitchWaterSurface() {
  if (world == nullptr || world->CurStage() == nullptr) return;
  if (engine::GameObject* surface = world->CurStage()->waterSurface) surface->SetActive(!surface->ActiveSelf());
}

void MainScene::SwitchWaterCaustic() {
  if (world == nullptr || world->CurStage() == nullptr) return;
  if (engine::GameObject* caustic = world->CurStage()->waterCaustic) caustic->SetActive(!caustic->ActiveSelf());
}

bool MainScene::UseFishAnim() { return State().useFishAnim; }

bool MainScene::ChangeFishAnimState() { return State().changeFishAnimState; }

void MainScene::SetUseFishAnim(bool use) {
  // The choice is stored even with no driver, but the change flag isn't raised then, because it
  // takes a sequence on the driver to lower it again.
  State().useFishAnim = use;
  MainScene* driver = Instance();
  if (driver == nullptr) return;
  State().changeFishAnimState = true;
  // A second set in the same frame restarts the wait: the flag drops one frame after the last set.
  driver->StartSequence(DropFishAnimStateNextFrame());
}
