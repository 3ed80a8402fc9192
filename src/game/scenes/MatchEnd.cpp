/*
 * Takes a match from the local player's death, or another end, to the results and back to the
 * title. A death leads either to a continue offer or to EndMatch; EndMatch starts the camera and
 * FinishMatch waits, perhaps shows an ad, and then has the results shown. Closing them opens the
 * gift box or the title. The ending flag keeps a second end out until Reset or an overtime clears
 * it. Delayed steps hold a reference to the driver and do nothing once it is gone.
 */
#include "game/scenes/MatchEnd.h"

#include <string>

#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/flow/World.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/OrthoView.h"
#include "services/AdManager.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePopup.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/toolkit/SetShown.h"

void MatchEnd::Reset() {
  continueCount = 0;
  continued = false;
  overtimePlayed = false;
  ending = false;
}

void MatchEnd::OnLocalPlayerKilled(MainScene& driver, Player* attacker) {
  // A death that comes while the match is already ending must not open a continue offer over the
  // results.
  if (ending) return;
  World* world = driver.world;
  // Rank 0 stands for no world or no local player.
  const int rank = world != nullptr && world->LocalPlayer() != nullptr ? world->LocalPlayer()->Rank() : 0;
  if (!MainScene::ContinueAllowed(driver.BattleMode(), continueCount, rank)) {
    EndMatch(driver, attacker);
    return;
  }
  OfferContinue(driver, attacker);
}

void MatchEnd::StartEndCamera(MainScene& driver, Player* attacker) {
  World* world = driver.world;
  if (world == nullptr || world->Camera() == nullptr) return;
  world->Camera()->ShowSlowMotion();
  world->Camera()->ShowGameOverAnim(attacker);
}

void MatchEnd::OfferContinue(MainScene& driver, Player* attacker) {
  if (driver.world != nullptr) driver.world->StopGame();
  driver.SetPlayOverlayShown(false);
  StartEndCamera(driver, attacker);
  // The count goes up only when a continue is taken, so the first offer, with continueCount at 0,
  // is recorded as 1.
  engine::Summary::Set("continue_offered", std::to_string(continueCount + 1));
  const engine::ObjectRef<MainScene> self(&driver);
  SequenceUtil::InvokeDelayed(
      &driver, MainScene::kContinueOfferDelay,
      [self] {
        MainScene* scene = self.Get();
        if (scene == nullptr || scene->mainUI == nullptr || scene->mainUI->PlayScreen() == nullptr) return;
        // Both choices call back through the driver's reference, as it may be gone by the time the
        // player answers. The end camera has already run for this death, so declining goes on to
        // FinishMatch.
        scene->mainUI->PlayScreen()->ShowContinuePopup(
            [self] {
              if (MainScene* live = self.Get()) live->OnContinue();
            },
            [self] {
              if (MainScene* live = self.Get()) live->FinishMatch();
            });
      },
      false);
}

void MatchEnd::OnContinue(MainScene& driver) {
  continued = true;
  ++continueCount;
  if (driver.world != nullptr) driver.world->Continue();
  driver.SetPlayOverlayShown(true);
  MainUI* mainUI = driver.mainUI;
  if (mainUI != nullptr && mainUI->PlayScreen() != nullptr && mainUI->PlayScreen()->PlayPopup != nullptr) {
    // The clock starts again at the full kMatchTime, not at the time that was left.
    mainUI->PlayScreen()->PlayPopup->StartGame(MainScene::kMatchTime);
  }
}

void MatchEnd::OnOvertime(MainScene& driver) {
  MainUI* mainUI = driver.mainUI;
  if (mainUI != nullptr) mainUI->HideGoldInfo();
  // Stays set until Reset, so a death during the overtime passes it on to the dead popup.
  overtimePlayed = true;
  // The overtime needs an end of its own: with this flag still set, EndMatch and
  // OnLocalPlayerKilled would return at once.
  ending = false;
  if (driver.world != nullptr) driver.world->StartAdditionalGame();
  if (mainUI != nullptr && mainUI->PlayScreen() != nullptr) {
    mainUI->PlayScreen()->StartAdditionalGame(MainScene::kMatchTime);
  }
}

void MatchEnd::EndMatch(MainScene& driver, Player* attacker) {
  // A match ends once: a time-over and the last opponent gone in one frame
  // open one set of results.
  if (ending) return;
  StartEndCamera(driver, attacker);
  FinishMatch(driver);
}

void MatchEnd::FinishMatch(MainScene& driver) {
  // Set before GameOver, so that an end or a death raised while the world shuts down is ignored by
  // EndMatch and OnLocalPlayerKilled.
  ending = true;
  World* world = driver.world;
  if (world != nullptr) world->GameOver();
  PlayScreen* play = driver.mainUI != nullptr ? driver.mainUI->PlayScreen() : nullptr;
  driver.SetPlayOverlayShown(false);
  LocalPlayer* local = world != nullptr ? world->LocalPlayer() : nullptr;
  // Only a living player in first place gets the clear text; the delayed step below takes it away
  // before an ad or the results appear.
  if (play != nullptr && local != nullptr && local->IsAlive && local->Rank() == 1) SetShown(play->PerfectClearText, true);
  const engine::ObjectRef<MainScene> self(&driver);
  SequenceUtil::InvokeDelayed(
      &driver, MainScene::kResultDelay,
      [self] {
        MainScene* scene = self.Get();
        if (scene == nullptr) return;
        PlayScreen* screen = scene->mainUI != nullptr ? scene->mainUI->PlayScreen() : nullptr;
        if (screen != nullptr) SetShown(screen->PerfectClearText, false);
        // Without a play popup the played time counts as 0 when deciding on the ad.
        const float played = screen != nullptr && screen->PlayPopup != nullptr ? screen->PlayPopup->PlayTime() : 0.0f;
        if (MainScene::InterstitialDue(AdManager::AdTiming(), played) && AdManager::Instance() != nullptr) {
          engine::Summary::Set("interstitial", "shown");
          // The results wait for the ad's callback, so they don't open beneath it.
          AdManager::ShowInterstitialAd([self] {
            if (MainScene* live = self.Get()) live->ShowResult();
          });
        } else {
          scene->ShowResult();
        }
      },
      false);
}

void MatchEnd::ShowResult(MainScene& driver) {
  PlayScreen* play = driver.mainUI != nullptr ? driver.mainUI->PlayScreen() : nullptr;
  World* world = driver.world;
  OrthoView* orthoView = driver.orthoView;
  LocalPlayer* local = world != nullptr ? world->LocalPlayer() : nullptr;
  if (orthoView != nullptr) {
    // The view may have been hidden when the match started. Init comes before ShowNewShark further
    // down because it switches the new shark off.
    orthoView->GetGameObject()->SetActive(true);
    orthoView->Init();
    orthoView->HideBubbleEffect();
  }
  if (driver.mainUI != nullptr) driver.mainUI->ShowGoldInfo();
  if (world != nullptr) world->GameOver();
  if (local == nullptr || play == nullptr) return;
  const bool battleMode = driver.BattleMode();
  const int rank = local->Rank();
  // The best level only rises: with 12 stored, a level of 15 replaces it and a level of 9 doesn't.
  // It comes before the check for a dead player, so a lost match counts too, but battle mode never
  // does.
  if (!battleMode && PlayerPrefsManager::BestLevel() < local->Level) PlayerPrefsManager::SetBestLevel(local->Level);
  if (!local->IsAlive) {
    engine::Summary::Set("result", "dead");
    play->ShowDeadPopup(rank, local->KillPlayer, overtimePlayed);
    return;
  }
  if (!battleMode) {
    newCharacterId = PlayerPrefsManager::NewCharacterId();
    // An id of -1 means there is no new character to work towards. A dead player has returned
    // above, so the gauge grows only for a survivor.
    if (newCharacterId != -1) {
      const int gauge = PlayerPrefsManager::NewCharacterGauge();
      // The view gets the gauge as it was before this match, while the grown value is stored. If
      // that fills it, the stored id moves on, but newCharacterId keeps the one being revealed for
      // the popup.
      if (orthoView != nullptr) orthoView->ShowNewShark(newCharacterId, gauge);
      bool full = false;
      PlayerPrefsManager::SetNewCharacterGauge(MainScene::NextNewCharacterGauge(gauge, &full));
      if (full) PlayerPrefsManager::UpdateNewCharacterId();
    }
  }
  engine::Summary::Set("result", "score");
  play->ShowScorePopup(rank, battleMode, newCharacterId);
  if (orthoView != nullptr && play->ScorePopup != nullptr && play->ScorePopup->newSharkPos != nullptr) {
    orthoView->InitNewSharkPosY(play->ScorePopup->newSharkPos->Position().y);
  }
}

void MatchEnd::OnResultPopupClosed(MainScene& driver, bool flag) {
  // Exactly kGiftBoxKeys keys are enough for the gift box; one fewer leads to the title.
  if (PlayerPrefsManager::KeyNum() < MainScene::kGiftBoxKeys) {
    driver.ReturnToTitle();
  } else {
    ShowGiftBox(driver, flag);
  }
}

void MatchEnd::ShowGiftBox(MainScene& driver, bool flag) {
  MainUI* mainUI = driver.mainUI;
  // Without a gift box screen the player still gets back to the title.
  if (mainUI == nullptr || mainUI->GiftBoxScreen() == nullptr) {
    driver.ReturnToTitle();
    return;
  }
  SetShown(mainUI->PlayScreen(), false);
  engine::Summary::Set("giftbox", "open");
  const engine::ObjectRef<MainScene> self(&driver);
  mainUI->GiftBoxScreen()->Show(
      [self](bool) {
        engine::Summary::Set("giftbox", "closed");
        if (MainScene* live = self.Get()) live->ReturnToTitle();
      },
      flag);
  if (driver.orthoView != nullptr && mainUI->PlayScreen() != nullptr) {
    driver.orthoView->ShowGiftBoxView(mainUI->PlayScreen()->OriginalReward());
  }
}
