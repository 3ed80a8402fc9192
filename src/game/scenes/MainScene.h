#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "game/scenes/MatchEnd.h"

class CharacterScreenLink;
class Gacha;
class Intro;
class MainUI;
class OrthoView;
class Player;
class PlayPopup;
class WorldUI;
class World;

// The driver of the game scene: connects every screen, popup, view and actor
// to each other and to its handlers once before the first frame, and owns
// the flow from the end of the logo through the intros and the title to a
// stage match or a battle, its end (through MatchEnd: the continue offer, the
// interstitial, the result popups and the gift box), and back to the title.
// The world, the overlay view, the draw and the intros are optional: without
// them the menus run alone.
class MainScene : public engine::ComponentClone<MainScene> {
 public:
  static constexpr float kMatchTime = 60.0f;
  static constexpr float kContinueOfferDelay = 1.0f;
  static constexpr float kResultDelay = 1.0f;
  // An interstitial needs at least this many seconds of the match clock.
  static constexpr float kMinPlayTimeForInterstitial = 10.0f;
  static constexpr float kBattleIntroFogDensity = 0.125f;
  static constexpr int kNewCharacterGaugeStep = 50;
  static constexpr int kGiftBoxKeys = 3;
  // Continues a stage match offers only while the local player ranks within.
  static constexpr int kContinueBestRank = 1;
  static constexpr int kContinueWorstRank = 6;
  // Deaths in a battle after which no continue is offered (continues taken).
  static constexpr int kBattleContinues = 2;

  static MainScene* Instance();
  static bool Active();
  static void SetActive(bool active);

  // Set with the scene.
  engine::Ref<::MainUI> mainUI;
  engine::Ref<::World> world;
  engine::Ref<::OrthoView> orthoView;
  engine::Ref<::Gacha> gacha;
  engine::Ref<Intro> introToPlay;
  engine::Ref<Intro> introToTitle;
  engine::Ref<Intro> introToBattleMode;
  // The in-match HUD built with the scene, handed to the play screen.
  engine::Ref<::PlayPopup> playPopup;
  engine::Ref<::WorldUI> worldUI;
  bool hideIntro = false;
  bool showIntro = false;

  // Development switches, applied once when the driver starts; they are
  // never saved and exist only in development builds (off otherwise).
  bool overExp = false;
  bool unblockNoInternetPlay = false;
  bool unlockAllStages = false;
  bool unlockAllColors = false;
  bool unlockAllCharacters = false;
  bool fillGold = false;

  // Start of every match cycle: stops the driver's sequences, puts a
  // character tried for one match back, and rebuilds the world, the screens,
  // the play screen and the view for the saved stage.
  void Init(bool afterPlay, bool battle);
  void OnLogoEnd();
  void ShowTitle();
  // The back key after the common dialogs: the shop, then the screen in front.
  void OnClickBackButton();

  // Intros.
  void PlayIntroToTitle();
  void PlayIntroToPlay();
  void PlayBattleIntro();

  // Starting and playing a match.
  void ReadyToStart();
  void StartStage();
  void StartStageAfterIntro();
  void OnBattleModeButton();
  void PlayBattleMode();
  void OnAliveOtherPlayerNumChanged();
  void OnTimeOver();
  void OnBossKilled();
  void OnLocalPlayerKilled(Player* attacker);
  void OnContinue();
  void OnOvertime();
  // Ending a match.
  void EndMatch(Player* attacker);
  void FinishMatch();
  void ShowResult();
  void OnResultPopupClosed(bool flag);
  void ShowGiftBox(bool flag);
  void ReturnToTitle();

  // Handlers of the title, the map and the character screens.
  void OnSettingsButton();
  void ShowCharacterScreen(bool firstVisit);
  void OnStageButton();
  void OnChangeStage(int stage);
  // A try is ready at the start (the character screen's link set it up): the count leads into a stage match.
  void ReadyToStartAfterTry();
  void OnNameChanged(const std::string& text);
  void OnUpgradeBought();
  void ShowTitleNewCharacterNoti();
  // Coins fly from a world position into the gold counter, which counts up
  // as the first lands; then, when set, runs after the counter's end.
  void PlayGoldEffect(const engine::Vector3& from, engine::Action<> then = nullptr);
  // The HUD stands on canvases of its own: it shows with the play screen only.
  void SetPlayOverlayShown(bool shown);

  // The play screen's test toggles.
  void SwitchStageBackground();
  void SwitchWaterSurface();
  void SwitchWaterCaustic();
  static bool UseFishAnim();
  static void SetUseFishAnim(bool use);
  // True for one frame after each set of UseFishAnim.
  static bool ChangeFishAnimState();

  bool BattleMode() const { return battleMode; }
  int ContinueCount() const { return matchEnd.ContinueCount(); }
  bool Continued() const { return matchEnd.Continued(); }
  bool OvertimePlayed() const { return matchEnd.OvertimePlayed(); }
  bool ShowRateAppOnTitle() const { return showRateAppOnTitle; }
  bool ShowSocialOnTitle() const { return showSocialOnTitle; }
  int NewCharacterIdShown() const { return matchEnd.NewCharacterIdShown(); }
  CharacterScreenLink* CharacterLink() const { return characterLink; }
  void SetCharacterLink(CharacterScreenLink* link) { characterLink = link; }

  // The flow's rules, as the handlers apply them.
  static bool ContinueAllowed(bool battle, int continueCount, int rank);
  static bool InterstitialDue(bool adTiming, float playTime);
  static bool RateAppDue(bool rateApp, int playNum);
  static bool SocialDue(bool social, int playNum);
  // What the new-character gauge becomes after a stage result; full: true
  // when it reached 100 or more and starts again with the next character.
  static int NextNewCharacterGauge(int gauge, bool* full);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  void ApplyDevelopmentSwitches();
  void OnIntroToPlayReady();
  // Shows the HUD and starts the play screen's count, whose end starts a
  // stage match (after the intro to play when afterIntro) or a battle.
  void StartReadyCount(bool afterIntro);
  void OnIntroToTitleEnd();
  void OnBattleIntroEnd();
  // The intros play over the world alone: the menus and the gold counter make way.
  void StartIntroView();
  // Without a network a battle is refused: the caution, a request for the
  // network, and the title as it was. True when it refused.
  bool RefuseBattleOffline();
  // The stage's plays so far (its first sends the start event) and one more; the game manager plays.
  void CountStagePlay();
  void SendStartEvent(const std::string& name);

  CharacterScreenLink* characterLink = nullptr;
  bool battleMode = false;
  MatchEnd matchEnd;
  bool showRateAppOnTitle = false;
  bool showSocialOnTitle = false;
  int playCountBefore = 0;
  int battleStartLevel = 1;
  float savedFogDensity = 0.0f;
  bool isInstance = false;
};
