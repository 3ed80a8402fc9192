#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ContinuePopup;
class DeadPopup;
class NewSharkPopup;
class NewWorldPopup;
class Player;
class PlayPopup;
class ScorePopup;
class WorldUI;

// The scene data of a PlayScreen, copied whole with it.
struct PlayScreenSettings {
  engine::Ref<::WorldUI> WorldUI;
  engine::Ref<::PlayPopup> PlayPopup;
  engine::Ref<::ScorePopup> ScorePopup;
  engine::Ref<::ContinuePopup> ContinuePopup;
  engine::Ref<::NewWorldPopup> NewWorldPopup;
  engine::Ref<::NewSharkPopup> NewSharkPopup;
  engine::Ref<::DeadPopup> DeadPopup;
  engine::Ref<engine::GameObject> PerfectClearText;
  engine::Ref<engine::Button> bgOffButton;
  engine::Ref<engine::Button> playerOffButton;
  engine::Ref<engine::Button> surfaceOffButton;
  engine::Ref<engine::Button> causticOffButton;
  engine::Ref<engine::Button> animOffButton;
};

// The screen that is up while a match is played and while its result
// popups are open: it switches between the world HUD and play overlay and
// the five result popups as the scene driver readies, starts, continues and
// ends a match, and works out the gold reward both end popups show.
class PlayScreen : public engine::ComponentClone<PlayScreen, BaseScreen>, public PlayScreenSettings {
 public:
  static constexpr int kExpFirst = 100;
  static constexpr int kExpOther = 50;
  static constexpr int kExpDeveloper = 500;

  // The scene-switch buttons' requests, which the scene driver serves.
  engine::Action<> SwitchStageBackgroundAction;
  engine::Action<> SwitchWaterSurfaceAction;
  engine::Action<> SwitchWaterCausticAction;
  engine::Action<> SwitchFishAnimAction;
  // The scene driver's developer switch: every match's experience is 500.
  bool overExp = false;

  PlayScreen() = default;
  // A copy takes the scene data; the match and the callbacks are its own.
  PlayScreen(const PlayScreen& other) : ComponentClone(other), PlayScreenSettings(other) {}

  void Awake() override;

  void Init() override {}
  void Show() override;
  void OnClickBackButton() override {}

  void Init(Player* localPlayer, const std::vector<Player*>& otherPlayers);
  void ReadyToStart(engine::Action<> onReady, bool afterIntro);
  void StartGame(float playTime, bool afterIntro);
  void StartAdditionalGame(float playTime);
  void ShowContinuePopup(engine::Action<> onContinue, engine::Action<> onGiveUp);
  void ShowScorePopup(int rank, bool battleMode, int newCharacterId);
  void ShowDeadPopup(int rank, const Player* killer, bool afterExtraTime);

  int OriginalReward() const { return originalReward; }
  engine::Action<bool>& HomeButtonAction() { return homeButtonAction; }
  Player* LocalPlayer() const { return localPlayer; }

  // The integer part of upgradeValue x (kills x 10 + 10), in single precision.
  static int GoldReward(float upgradeValue, int kills);
  static int ExpReward(int rank, bool developerSwitch);

 private:
  int ComputeReward();
  void HideMatchPanels();

  Player* localPlayer = nullptr;
  engine::Action<bool> homeButtonAction;
  int originalReward = 0;
};
