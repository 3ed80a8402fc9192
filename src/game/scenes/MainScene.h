#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

class MainUI;
class OrthoView;
class World;

// The driver of the game scene: connects the screens, the shop, the gold
// counter and the overlay view to each other and to its handlers once before
// the first frame, leads from the end of the logo to the title, and owns the
// flow that starts from the title's buttons. The world behind the title and
// the overlay view are optional: without them the menus run alone.
class MainScene : public engine::ComponentClone<MainScene> {
 public:
  static MainScene* Instance();

  // Set with the scene.
  engine::Ref<::MainUI> mainUI;
  engine::Ref<::World> world;
  engine::Ref<::OrthoView> orthoView;

  // Development switches, applied once when the driver starts.
  bool unblockNoInternetPlay = false;
  bool unlockAllStages = false;
  bool unlockAllColors = false;
  bool unlockAllCharacters = false;
  bool fillGold = false;

  // Start of every cycle of the title: stops the driver's sequences, puts a
  // character tried for one match back, and rebuilds the world and the screens.
  void Init(bool afterPlay, bool battle);
  void OnLogoEnd();
  void ShowTitle();
  // The back key after the common dialogs: the shop, then the screen in front.
  void OnClickBackButton();

  // Handlers of the title's buttons.
  void ReadyToStart();
  void OnSettingsButton();
  void ShowCharacterScreen(bool firstVisit);
  void OnStageButton();
  void OnNameChanged(const std::string& text);
  void OnBattleModeButton();
  // Without a network the battle is refused and the title comes back as it
  // was; with one the battle start is asked for.
  void PlayBattleMode();
  void OnUpgradeBought();
  // Coins fly from a world position into the gold counter, which counts up
  // as the first lands.
  void PlayGoldEffect(const engine::Vector3& from);

  bool BattleMode() const { return battleMode; }
  // How many times a match or a battle was asked for and not played, since
  // the match flow is not part of this scene yet.
  int MatchRequests() const { return matchRequests; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  void Wire();
  void ApplyDevelopmentSwitches();
  // The title comes back after its leaving animation, as a match that was
  // asked for cannot be played here yet.
  void ReturnToTitleAfterRequest(const char* what);

  bool battleMode = false;
  int matchRequests = 0;
  bool isInstance = false;
};
