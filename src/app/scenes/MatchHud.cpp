#include "app/scenes/MatchHud.h"

#include "engine/scene/GameObject.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Boss.h"
#include "game/flow/World.h"
#include "ui/hud/BoosterIndicator.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/WorldUI.h"

void MatchHud::Awake() {
  if (connectOnAwake) Connect();
}

void MatchHud::OnDestroy() { Disconnect(); }

void MatchHud::Disconnect() {
  subscriptions.clear();
  if (World* served = servedWorld.Get()) served->GetNormalizedElapsedTimeAction = nullptr;
  servedWorld.Reset();
}

void MatchHud::Begin() {
  if (world == nullptr || playPopup == nullptr || worldUI == nullptr || world->LocalPlayer() == nullptr) return;
  LocalPlayer* local = world->LocalPlayer();
  worldUI->GetGameObject()->SetActive(true);
  playPopup->GetGameObject()->SetActive(true);
  playPopup->Init(local);
  worldUI->Init(local);
  playPopup->Show();
  PlayPopup* popup = playPopup;
  playPopup->ReadyToStart([popup] { popup->StartGame(kPlayTime); }, false);
  worldUI->ReadyToStart(false);
  worldUI->StartGame(false);
}

void MatchHud::Connect() {
  if (world == nullptr || playPopup == nullptr || worldUI == nullptr || world->LocalPlayer() == nullptr) return;
  Disconnect();
  LocalPlayer* local = world->LocalPlayer();
  ConnectPlayer(local, true);
  for (Player* opponent : world->OtherPlayers()) ConnectPlayer(opponent, false);
  PlayPopup* popup = playPopup;
  WorldUI* hud = worldUI;
  World* w = world;
  Hook(w->ReduceRowLevelPlayerAction, [popup](Player* player) { popup->ReducePlayerNum(player); });
  Hook(w->UpdateRankAction, [popup] { popup->UpdateRankIndicator(); });
  w->GetNormalizedElapsedTimeAction = [popup] { return popup->GetNormalizedElapsedTime(); };
  servedWorld = w;
  Hook(popup->ShowAllPlayerInfoAction, [w] { w->ShowAllPlayerInfo(); });
  Hook(popup->MoveTakeKeyAction, [w](engine::RectTransform* key) { w->MoveKeyTrailEffect(key); });
  Hook(popup->TimeOverAction, [this] { TimeOverAction.Invoke(); });
  if (MainCamera* camera = w->Camera()) {
    Hook(camera->HidePlayerAction, [hud](Player* player) { hud->HidePlayerInfos(player); });
  }
  if (Boss* boss = w->boss) {
    Hook(boss->UpdatePlayerInfoAction, [hud](int index, Player* player) { hud->UpdateBossInfos(index, player); });
    Hook(boss->ShowAttackRangeAction,
           [hud](engine::Vector3 origin, engine::Vector3 direction, float length, int level) {
             hud->ShowBossAttackRange(origin, direction, length, level);
           });
    Hook(boss->HideAttackRangeAction, [hud] { hud->HideBossAttackRange(); });
  }
}

void MatchHud::ConnectPlayer(Player* player, bool local) {
  PlayPopup* popup = playPopup;
  WorldUI* hud = worldUI;
  Hook(player->UpdateRankAction, [popup](Player* ranked) { popup->UpdateRank(ranked); });
  Hook(player->RemoveRankAction, [popup](Player* eaten) { popup->RemoveRankedPlayer(eaten); });
  if (!local) {
    Hook(player->KillOtherPlayerAction, [popup, hud](Player* victim) {
      popup->ReducePlayerNum(victim);
      hud->HidePlayerInfos(victim);
    });
    Hook(player->UpdateInfoAction, [hud](int index, Player* p) { hud->UpdateEnemyInfos(index, p); });
    return;
  }
  auto* me = static_cast<LocalPlayer*>(player);
  Hook(player->UpdateInfoAction, [hud](int index, Player* p) { hud->UpdateLocalPlayerInfo(index, p); });
  Hook(me->LocalPlayerAddExpAction, [popup, hud](float gained) {
    popup->ShowExpText(gained);
    hud->ShowExpText(gained);
  });
  Hook(player->LevelUpAction, [popup, hud](int level, int exp) {
    popup->UpdateExpRange(level, exp);
    hud->ShowLevelUpText(level, exp);
  });
  Hook(player->KillOtherPlayerAction, [popup, hud](Player* victim) {
    popup->ShowKillMessage(victim);
    hud->ShowKillText(victim);
    popup->ReducePlayerNum(victim);
    hud->HidePlayerInfos(victim);
  });
  Hook(player->TakeKeyAction, [popup](engine::Vector3 position) { popup->TakeKey(position); });
  if (::BoosterIndicator* booster = popup->BoosterIndicator) {
    Hook(player->UpdateFeverRatioAction, [booster](float ratio) { booster->SetGauge(ratio); });
    Hook(player->StartFeverGuaugeAction, [booster](float duration) { booster->StartDecrease(duration); });
  }
}
