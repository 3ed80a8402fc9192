/*
 * Passes the steps of a match on to the play overlay and the world HUD, and skips a panel that is
 * not set. Awake lets the panels create themselves and connects popups and buttons; Init,
 * ReadyToStart and StartGame then lead into play. At the end, ShowScorePopup or ShowDeadPopup
 * hides both match panels, works out the gold, and hands the popup the results it still reads from
 * those hidden panels.
 */
#include "ui/hud/PlayScreen.h"

#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/NewSharkPopup.h"
#include "ui/hud/NewWorldPopup.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/ScorePopup.h"
#include "ui/hud/WorldUI.h"
#include "ui/toolkit/SetShown.h"

void PlayScreen::Awake() {
  // Each panel runs its own creation step now.
  SetShown(WorldUI, true);
  SetShown(PlayPopup, true);
  SetShown(ScorePopup, true);
  SetShown(ContinuePopup, true);
  SetShown(NewWorldPopup, true);
  SetShown(NewSharkPopup, true);
  SetShown(DeadPopup, true);
  // The members hide the classes of the same name, hence the leading :: on the types. The
  // callbacks hold plain pointers, so both popups must still exist whenever the score popup
  // invokes its actions; done is handed on for the opened popup to use.
  if (ScorePopup != nullptr) {
    ::NewWorldPopup* world = NewWorldPopup;
    ::NewSharkPopup* shark = NewSharkPopup;
    if (world != nullptr) {
      Listen(ScorePopup->OpenNewWorldAction, [world](int stage, engine::Action<> done) { world->Show(stage, done); });
    }
    if (shark != nullptr) {
      Listen(ScorePopup->OpenNewSharkAction, [shark](int id, engine::Action<> done) { shark->Show(id, done); });
    }
  }
  SetShown(PerfectClearText, false);
  if (bgOffButton != nullptr) Listen(bgOffButton->onClick, [this] { SwitchStageBackgroundAction.Invoke(); });
  if (surfaceOffButton != nullptr) Listen(surfaceOffButton->onClick, [this] { SwitchWaterSurfaceAction.Invoke(); });
  if (causticOffButton != nullptr) Listen(causticOffButton->onClick, [this] { SwitchWaterCausticAction.Invoke(); });
  if (animOffButton != nullptr) Listen(animOffButton->onClick, [this] { SwitchFishAnimAction.Invoke(); });
}

void PlayScreen::Show() {
  GetGameObject()->SetActive(true);
  if (PlayPopup != nullptr) PlayPopup->Show();
}

void PlayScreen::Init(Player* newLocalPlayer, const std::vector<Player*>& /*otherPlayers*/) {
  localPlayer = newLocalPlayer;
  SetShown(WorldUI, true);
  SetShown(PlayPopup, true);
  // Awake left the result popups shown so that they could create themselves; from here on they
  // stay hidden until the match needs them.
  SetShown(ScorePopup, false);
  SetShown(ContinuePopup, false);
  SetShown(NewWorldPopup, false);
  SetShown(DeadPopup, false);
  SetShown(NewSharkPopup, false);
  if (PlayPopup != nullptr) PlayPopup->Init(localPlayer);
  if (WorldUI != nullptr) WorldUI->Init(localPlayer);
}

void PlayScreen::ReadyToStart(engine::Action<> onReady, bool afterIntro) {
  // Only the overlay receives onReady, which is why it can be moved; without an overlay the
  // callback goes nowhere.
  if (PlayPopup != nullptr) PlayPopup->ReadyToStart(std::move(onReady), afterIntro);
  if (WorldUI != nullptr) WorldUI->ReadyToStart(afterIntro);
}

void PlayScreen::StartGame(float playTime, bool afterIntro) {
  if (PlayPopup != nullptr) PlayPopup->StartGame(playTime);
  if (WorldUI != nullptr) WorldUI->StartGame(afterIntro);
}

void PlayScreen::StartAdditionalGame(float playTime) {
  // The end popups hide both panels through HideMatchPanels, so they are shown again before play
  // goes on. Init is not run on this path, and the overlay restarts through the same StartGame as
  // a new match.
  SetShown(WorldUI, true);
  if (WorldUI != nullptr) WorldUI->StartAdditionalGame();
  SetShown(PlayPopup, true);
  if (PlayPopup != nullptr) PlayPopup->StartGame(playTime);
}

void PlayScreen::ShowContinuePopup(engine::Action<> onContinue, engine::Action<> onGiveUp) {
  if (ContinuePopup != nullptr) ContinuePopup->Show(std::move(onContinue), std::move(onGiveUp));
}

int PlayScreen::GoldReward(float upgradeValue, int kills) {
  // The added 10 pays out even without a kill. With an upgrade value of 1.25 and 2 kills this is
  // 1.25 x 30 = 37.5, and the cast drops the fraction to give 37.
  const float reward = upgradeValue * static_cast<float>(kills * 10 + 10);
  return static_cast<int>(reward);
}

int PlayScreen::ExpReward(int rank, bool developerSwitch) {
  // The developer switch is tested first, so it overrides rank: even a winner gets 500 rather than
  // 100.
  if (developerSwitch) return kExpDeveloper;
  return rank == 1 ? kExpFirst : kExpOther;
}

int PlayScreen::ComputeReward() {
  const int kills = WorldUI != nullptr ? WorldUI->KillCount() : 0;
  originalReward = GoldReward(PlayerPrefsManager::GoldUpgradeValue(), kills);
  return originalReward;
}

void PlayScreen::HideMatchPanels() {
  SetShown(WorldUI, false);
  SetShown(PlayPopup, false);
}

void PlayScreen::ShowScorePopup(int rank, bool battleMode, int newCharacterId) {
  HideMatchPanels();
  // Runs before the popup is checked, so OriginalReward() is up to date even when there is no
  // popup to show.
  const int reward = ComputeReward();
  if (ScorePopup == nullptr) return;
  const int kills = WorldUI != nullptr ? WorldUI->KillCount() : 0;
  // Stands in for both lists when there is no overlay. Being static, it outlives the call, and the
  // choice below can bind to a list without copying it.
  static const std::list<Player*> kNone;
  const ::PlayPopup* overlay = PlayPopup;
  const float fill = overlay != nullptr && overlay->expGauge != nullptr ? overlay->expGauge->FillAmount() : 0.0f;
  ScorePopup->Show(overlay != nullptr ? overlay->RankedPlayerList : kNone,
                   overlay != nullptr ? overlay->DiePlayerList : kNone, rank, kills, ExpReward(rank, overExp), reward,
                   overlay != nullptr && overlay->getKey, overlay != nullptr ? overlay->TotalExp() : 0.0f, fill,
                   battleMode, newCharacterId);
}

void PlayScreen::ShowDeadPopup(int /*rank*/, const Player* killer, bool afterExtraTime) {
  HideMatchPanels();
  // Stores the gold as ShowScorePopup does, but this popup is given the killer instead of the
  // ranking lists and the rank's experience.
  const int reward = ComputeReward();
  if (DeadPopup == nullptr) return;
  const int kills = WorldUI != nullptr ? WorldUI->KillCount() : 0;
  const ::PlayPopup* overlay = PlayPopup;
  const float fill = overlay != nullptr && overlay->expGauge != nullptr ? overlay->expGauge->FillAmount() : 0.0f;
  DeadPopup->Show(kills, reward, killer, overlay != nullptr && overlay->getKey, afterExtraTime,
                  overlay != nullptr ? overlay->TotalExp() : 0.0f, fill);
}
