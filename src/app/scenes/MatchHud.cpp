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
#include "ui/toolkit/CanvasPositions.h"

void MatchHud::OnDestroy() { Disconnect(); }

void MatchHud::Disconnect() {
  for (const auto& disconnect : disconnects) disconnect();
  disconnects.clear();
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
  Listen(w, w->ReduceRowLevelPlayerAction, [popup](Player* player) { popup->ReducePlayerNum(player); });
  Listen(w, w->UpdateRankAction, [popup] { popup->UpdateRankIndicator(); });
  w->GetNormalizedElapsedTimeAction = [popup] { return popup->GetNormalizedElapsedTime(); };
  engine::ObjectRef<World> worldRef(w);
  disconnects.emplace_back([worldRef] {
    if (World* alive = worldRef.Get()) alive->GetNormalizedElapsedTimeAction = nullptr;
  });
  Listen(popup, popup->ShowAllPlayerInfoAction, [w] { w->ShowAllPlayerInfo(); });
  Listen(popup, popup->MoveTakeKeyAction, [w](engine::RectTransform* key) { w->MoveKeyTrailEffect(key); });
  Listen(popup, popup->TimeOverAction, [this] { TimeOverAction.Invoke(); });
  if (MainCamera* camera = w->Camera()) {
    Listen(camera, camera->HidePlayerAction, [hud](Player* player) { hud->HidePlayerInfos(player); });
  }
  if (Boss* boss = w->boss) {
    boss->WorldToCanvasPos = [](const engine::Vector3& position) { return CanvasPositions::WorldToCanvasPos(position); };
    Listen(boss, boss->UpdatePlayerInfoAction, [hud](int index, Player* player) { hud->UpdateBossInfos(index, player); });
    Listen(boss, boss->ShowAttackRangeAction,
           [hud](engine::Vector3 origin, engine::Vector3 direction, float length, int level) {
             hud->ShowBossAttackRange(origin, direction, length, level);
           });
    Listen(boss, boss->HideAttackRangeAction, [hud] { hud->HideBossAttackRange(); });
  }
}

void MatchHud::ConnectPlayer(Player* player, bool local) {
  PlayPopup* popup = playPopup;
  WorldUI* hud = worldUI;
  Listen(player, player->UpdateRankAction, [popup](Player* ranked) { popup->UpdateRank(ranked); });
  Listen(player, player->RemoveRankAction, [popup](Player* eaten) { popup->RemoveRankedPlayer(eaten); });
  if (!local) {
    Listen(player, player->KillOtherPlayerAction, [popup, hud](Player* victim) {
      popup->ReducePlayerNum(victim);
      hud->HidePlayerInfos(victim);
    });
    Listen(player, player->UpdateInfoAction, [hud](int index, Player* p) { hud->UpdateEnemyInfos(index, p); });
    return;
  }
  auto* me = static_cast<LocalPlayer*>(player);
  Listen(player, player->UpdateInfoAction, [hud](int index, Player* p) { hud->UpdateLocalPlayerInfo(index, p); });
  Listen(player, me->LocalPlayerAddExpAction, [popup, hud](float gained) {
    popup->ShowExpText(gained);
    hud->ShowExpText(gained);
  });
  Listen(player, player->LevelUpAction, [popup, hud](int level, int exp) {
    popup->UpdateExpRange(level, exp);
    hud->ShowLevelUpText(level, exp);
  });
  Listen(player, player->KillOtherPlayerAction, [popup, hud](Player* victim) {
    popup->ShowKillMessage(victim);
    hud->ShowKillText(victim);
    popup->ReducePlayerNum(victim);
    hud->HidePlayerInfos(victim);
  });
  Listen(player, player->TakeKeyAction, [popup](engine::Vector3 position) { popup->TakeKey(position); });
  if (::BoosterIndicator* booster = popup->BoosterIndicator) {
    Listen(player, player->UpdateFeverRatioAction, [booster](float ratio) { booster->SetGauge(ratio); });
    Listen(player, player->StartFeverGuaugeAction, [booster](float duration) { booster->StartDecrease(duration); });
  }
}
