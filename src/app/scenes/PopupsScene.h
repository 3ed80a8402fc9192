#pragma once

#include <string>

#include "engine/scene/ComponentClone.h"

class MainUI;
class MatchHud;
class OrthoView;
class Player;
class PlayScreen;
class World;

// The development scene of the result popups: a short match on a stage (or
// the battle stage) through the play screen, after which the chosen popup
// opens with the match's real figures, so that each can be looked at and
// played by hand or from the input and advert scripts. The summary line
// names the popup, how it ended and the saved gold.
class PopupsScene : public engine::ComponentClone<PopupsScene> {
 public:
  static constexpr const char* kName = "popups";
  // Seconds of play before the results, unless the local player is eaten first.
  static constexpr float kMatchSeconds = 12.0f;
  // A battle plays longer, so that more players have a place in its ranking.
  static constexpr float kBattleMatchSeconds = 30.0f;
  static constexpr float kPlayTime = 60.0f;
  // What one finished stage match adds to the offered character's gauge.
  static constexpr int kGaugeStep = 50;

  // Registers the scene's builder under kName.
  static void Register();
  // What the next load plays and opens: "score", "dead", "continue",
  // "newshark" or "newworld"; anything else opens the score popup.
  static void Configure(std::string popup, int stageNum, bool battle);

  World* world = nullptr;
  MainUI* mainUI = nullptr;
  OrthoView* view = nullptr;
  // The main UI's play screen, over the HUD's two layers, when the scene starts.
  PlayScreen* screen = nullptr;
  MatchHud* hud = nullptr;
  std::string popup = "score";
  int stageNum = 1;
  bool battle = false;

  void Start() override;
  void Update() override;

  // "pending" until the popup's player chose; then what the choice was.
  const std::string& Result() const { return result; }
  bool ResultsOpen() const { return resultsOpen; }

 private:
  void ConnectOverlayView();
  void OpenResults();
  void OpenContinue();
  int AdvanceNewCharacter();
  void OpenScore(int newCharacterId);
  void OpenDead();
  void SetResult(std::string value);
  int LocalRank() const;
  Player* Killer() const;

  float elapsed = 0.0f;
  bool started = false;
  bool resultsOpen = false;
  Player* killer = nullptr;
  std::string result = "pending";
  // What the summary's screen names: "Play", or the popup that is up.
  std::string shownScreen = "Play";
};
