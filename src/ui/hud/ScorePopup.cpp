/*
 * Lays out the results of one match and hands the gold to the reward flow, which takes the collect
 * and bonus clicks and comes back through EndResults. After a stage match the experience is
 * credited at once, while the next-world animation waits for the new character's gauge if there is
 * one; after a battle the ranking rows are filled instead. Show works on the rows, crowns and
 * effects that Awake gathered, so Awake has to run first.
 */
#include "ui/hud/ScorePopup.h"

#include <cmath>
#include <string>

#include "data/PlayerPrefsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "game/flow/NextWorld.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/hud/ResultButtons.h"
#include "ui/hud/ScorePanel.h"
#include "ui/toolkit/SetShown.h"
#include "ui/toolkit/UIScaleAnimation.h"

void ScorePopup::Awake() {
  if (collectButton != nullptr) Listen(collectButton->onClick, [this] { OnClickCollect(); });
  if (bonusButton != nullptr) Listen(bonusButton->onClick, [this] { OnClickBonus(); });
  if (overtimeButton != nullptr) Listen(overtimeButton->onClick, [this] { OnClickOvertime(); });
  scorePanels.clear();
  if (ScorePanelParent != nullptr) ScorePanelParent->GetGameObject()->GetComponentsInChildren(scorePanels, false);
  FindEffects();
  crowns.clear();
  if (crownsParent != nullptr) {
    for (int i = 0, n = crownsParent->ChildCount(); i < n; ++i) {
      crowns.push_back(crownsParent->GetChild(i)->GetGameObject());
    }
  }
  percentScaleAnimation =
      newSharkPercent != nullptr ? newSharkPercent->GetGameObject()->GetComponent<UIScaleAnimation>() : nullptr;
}

int ScorePopup::ShownRank(int rank) { return rank == -1 || rank > kMaxRank ? kMaxRank : rank; }

const char* ScorePopup::PraiseWord(int shownRank) {
  if (shownRank == 1) return "PERFECT";
  if (shownRank == 2) return "GREAT";
  return shownRank < 4 ? "GOOD" : "";
}

void ScorePopup::SetButtonAnimations(bool enabled) {
  SetResultButtonAnimations(overtimeButton, enabled, true);
  SetResultButtonAnimations(collectButton, enabled, false);
  SetResultButtonAnimations(bonusButton, enabled, true);
}

void ScorePopup::Show(const std::list<Player*>& rankedList, const std::list<Player*>& diedList, int rank, int kills,
                      int expReward, int goldReward, bool newKeyTaken, float totalExp, float expGaugeFill,
                      bool newBattleMode, int newNewCharacterId) {
  SetShown(normalTitle, !newBattleMode);
  SetShown(battleTitle, newBattleMode);
  ShowBlindAction.Invoke(kBlindFade);
  battleMode = newBattleMode;
  // A battle drops the id passed in, which also keeps newCharacterReady false and the unlock gauge
  // hidden.
  newCharacterId = newBattleMode ? -1 : newNewCharacterId;
  // The scene driver restarts a gauge that reached full at 0 before the
  // results open; a gauge that only grew is never 0 after the match.
  newCharacterReady = newCharacterId != -1 && PlayerPrefsManager::NewCharacterGauge() == 0;
  // The taken key is passed apart from the saved count because it is saved only when the reward
  // flow finishes.
  Refresh(newKeyTaken);
  SetButtonAnimations(true);
  GetGameObject()->SetActive(true);
  // The saved gold stays as it is until the player acts: a reward of 50 adds 50 on collect, or 150
  // through the bonus advert.
  rewardFlow.Begin(goldReward, newKeyTaken, ResultReward::PaidOn::Collect);

  const int shown = ShownRank(rank);
  if (rankText != nullptr) rankText->SetText(std::to_string(shown));
  if (maxRankText != nullptr) maxRankText->SetText(std::to_string(kMaxRank));
  if (rank1stPerfectText != nullptr) {
    rank1stPerfectText->GetGameObject()->SetActive(shown < 4);
    rank1stPerfectText->SetText(PraiseWord(shown));
  }
  SetShown(rank1stEffect, shown == 1);
  // Comes after the rank texts are set, so that the layout is computed from the new strings.
  if (rankParent != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rankParent);
  if (expText != nullptr) {
    expText->SetText(std::to_string(static_cast<long>(std::lround(totalExp))));
    if (expGauge != nullptr) expGauge->SetFillAmount(expGaugeFill);
  }
  if (killPlayerText != nullptr) killPlayerText->SetText(std::to_string(kills));
  SetShown(nextWorld, !battleMode);
  SetShown(houseAdNative, false);
  if (battleMode) {
    SetShown(ScorePanelParent, true);
    SetShown(newSharkPercent, false);
    FillScorePanels(rankedList, diedList);
  } else {
    const int stage =
        PlayerPrefsManager::ClearLastStage() ? PlayerPrefsManager::RotationStageNum() : PlayerPrefsManager::MaxStageNum();
    if (nextWorld != nullptr) {
      nextWorld->Init(stage, expReward);
      // Credited now, once: only the gauge's animation waits for the panel.
      nextWorld->CreditExp();
    } else {
      // Without a panel to credit it, the experience is added to the saved total here instead of
      // being lost.
      PlayerPrefsManager::SetStageExp(PlayerPrefsManager::StageExp() + expReward);
    }
    SetShown(ScorePanelParent, false);
    if (newCharacterId == -1) {
      SetShown(newSharkPercent, false);
      if (houseAdNative != nullptr) houseAdNative->Init();
      PlayNextWorld();
    } else {
      SetShown(newSharkPercent, true);
      // The gauge may finish after the popup is gone, so the completion holds a reference it can
      // check rather than a bare pointer.
      const engine::ObjectRef<ScorePopup> self(this);
      StartNewSharkGauge([self] {
        if (ScorePopup* popup = self.Get()) popup->PlayNextWorld();
      });
    }
  }
  SetShown(overtimeButton, false);
  // All crowns go off first, so none stays lit from an earlier showing; a shown rank of 2 then
  // lights index 1.
  for (engine::GameObject* crown : crowns) crown->SetActive(false);
  if (shown >= 1 && shown <= 3 && static_cast<std::size_t>(shown) <= crowns.size()) {
    crowns[static_cast<std::size_t>(shown - 1)]->SetActive(true);
  }
  if (newSharkPercent != nullptr) newSharkPercent->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

void ScorePopup::PlayNextWorld() {
  if (nextWorld != nullptr && nextWorld->GetGameObject()->ActiveInHierarchy()) nextWorld->PlayAnim(nullptr);
}

void ScorePopup::StartNewSharkGauge(engine::Action<> completion) { NewSharkAnimAction.Invoke(std::move(completion)); }

// One counter runs through both lists, so the dead continue the ranking of the others: after three
// ranked players the first dead one is 4th. Null entries use up neither a row nor a rank, and
// players beyond the last row are left out.
void ScorePopup::FillScorePanels(const std::list<Player*>& rankedList, const std::list<Player*>& diedList) {
  std::size_t row = 0;
  for (const std::list<Player*>* list : {&rankedList, &diedList}) {
    for (const Player* player : *list) {
      if (row >= scorePanels.size()) return;
      if (player == nullptr) continue;
      ScorePanel* panel = scorePanels[row];
      ++row;
      panel->Init(static_cast<int>(row), *player, player->IsLocal ? scorePanelLocalColor : scorePanelOtherColor,
                  player->IsLocal ? nameTextLocalColor : nameTextOtherColor);
      panel->GetGameObject()->SetActive(true);
    }
  }
  for (; row < scorePanels.size(); ++row) scorePanels[row]->GetGameObject()->SetActive(false);
}

void ScorePopup::UpdateNewSharkPercent(int percent) {
  // Only the step onto 100 starts the animation: 99 to 100 does, a repeated 100 does not.
  if (newCharacterPercent != 100 && percent == 100 && percentScaleAnimation != nullptr) {
    percentScaleAnimation->StartAnimation(false, false, nullptr);
  }
  newCharacterPercent = percent;
  if (newSharkPercent != nullptr) newSharkPercent->SetText(std::to_string(percent) + "%");
}

// Runs as the initialiser of rewardFlow, while the popup is still being constructed, so it may
// only take addresses and capture this. A copied popup runs it too, which ties each flow to its
// own popup.
ResultReward::Popup ScorePopup::RewardPopup() {
  return {this, &GoldAnimAction, &rewardImage, &rewardText, [this] { SetButtonAnimations(false); },
          [this] { EndResults(); }};
}

void ScorePopup::OnClickCollect() { rewardFlow.Collect(); }

void ScorePopup::OnClickBonus() { rewardFlow.AskBonus(); }

void ScorePopup::OnClickOvertime() {
  // Capturing this is enough here, since AskAdvert runs the callback only while the popup lives.
  rewardFlow.AskAdvert([this] { OnOvertimeRewarded(); });
}

void ScorePopup::OnOvertimeRewarded() {
  if (rewardFlow.Finished()) return;
  GetGameObject()->SetActive(false);
  OvertimeAction.Invoke();
}

void ScorePopup::EndResults() {
  // Closing is raised at once, or only when the new character's screen reports back; the popup is
  // hidden without waiting in either case.
  if (newCharacterReady && OpenNewSharkAction) {
    const engine::ObjectRef<ScorePopup> self(this);
    OpenNewSharkAction.Invoke(newCharacterId, [self] {
      if (ScorePopup* popup = self.Get()) popup->RaiseClose();
    });
  } else {
    RaiseClose();
  }
  GetGameObject()->SetActive(false);
}

void ScorePopup::RaiseClose() { CloseAction.Invoke(false); }
