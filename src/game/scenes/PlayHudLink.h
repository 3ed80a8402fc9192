/*
 * Subscribes small handlers to a match's actions, so that each event becomes calls on the overlay,
 * the world labels or both. Connect handles the world, boss, camera and booster itself and leaves
 * the players to two helpers, because the local player's events also drive experience, level, key
 * and kill displays. The handlers hold plain pointers to the popup and the HUD, so both must
 * outlive the subscriptions. No state is kept here.
 */
#pragma once

#include <utility>

#include "engine/math/Vector3.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Boss.h"
#include "game/flow/World.h"
#include "ui/hud/BoosterIndicator.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/WorldUI.h"

// Connects a match's world, players, camera and boss to the play overlay and
// the world HUD, the way every scene that shows the HUD does. listen(source,
// handler) subscribes each connection and keeps it for as long as its caller
// wants it (the game driver for its life, the match scene's HUD until it lets go).
class PlayHudLink {
 public:
  // Everything here is static, so an instance would have no use.
  PlayHudLink() = delete;

  // Once per world, before it sets up its first match.
  template <class Listen>
  static void Connect(World& world, PlayPopup& popup, WorldUI& hud, Listen&& listen) {
    PlayPopup* overlay = &popup;
    WorldUI* labels = &hud;
    // Here the world asks the overlay for a value. This callback is assigned directly and does not
    // pass through listen, so ending the listened connections does not clear it.
    world.GetNormalizedElapsedTimeAction = [overlay] { return overlay->GetNormalizedElapsedTime(); };
    LocalPlayer* local = world.LocalPlayer();
    if (local != nullptr) ConnectLocalPlayer(*local, popup, hud, listen);
    // Covers the opponents listed at this moment; a player added to the list later gets no
    // connections from this call.
    for (Player* opponent : world.OtherPlayers()) ConnectOpponent(*opponent, popup, hud, listen);
    if (Boss* boss = world.boss) {
      listen(boss->UpdatePlayerInfoAction, [labels](int index, Player* p) { labels->UpdateBossInfos(index, p); });
      listen(boss->ShowAttackRangeAction,
             [labels](engine::Vector3 origin, engine::Vector3 direction, float length, int level) {
               labels->ShowBossAttackRange(origin, direction, length, level);
             });
      listen(boss->HideAttackRangeAction, [labels] { labels->HideBossAttackRange(); });
    }
    // The same count is also lowered by the kill handlers of the opponents and the local player
    // below.
    listen(world.ReduceRowLevelPlayerAction, [overlay](Player* player) { overlay->ReducePlayerNum(player); });
    listen(world.UpdateRankAction, [overlay] { overlay->UpdateRankIndicator(); });
    if (MainCamera* camera = world.Camera()) {
      listen(camera->HidePlayerAction, [labels](Player* player) { labels->HidePlayerInfos(player); });
    }
    // The indicator's pointer is taken now, so replacing popup.BoosterIndicator later would not
    // redirect these handlers.
    if (local != nullptr && popup.BoosterIndicator != nullptr) {
      BoosterIndicator* booster = popup.BoosterIndicator;
      listen(local->UpdateFeverRatioAction, [booster](float ratio) { booster->SetGauge(ratio); });
      listen(local->StartFeverGuaugeAction, [booster](float duration) { booster->StartDecrease(duration); });
    }
  }

 private:
  // Takes listen as an lvalue reference, so the caller's one callable serves each player in turn
  // and is never moved from.
  template <class Listen>
  static void ConnectOpponent(Player& player, PlayPopup& popup, WorldUI& hud, Listen& listen) {
    PlayPopup* overlay = &popup;
    WorldUI* labels = &hud;
    listen(player.UpdateRankAction, [overlay](Player* ranked) { overlay->UpdateRank(ranked); });
    listen(player.KillOtherPlayerAction, [overlay, labels](Player* victim) {
      overlay->ReducePlayerNum(victim);
      labels->HidePlayerInfos(victim);
    });
    listen(player.UpdateInfoAction, [labels](int index, Player* p) { labels->UpdateEnemyInfos(index, p); });
    listen(player.RemoveRankAction, [overlay](Player* eaten) { overlay->RemoveRankedPlayer(eaten); });
  }

  template <class Listen>
  static void ConnectLocalPlayer(LocalPlayer& local, PlayPopup& popup, WorldUI& hud, Listen& listen) {
    PlayPopup* overlay = &popup;
    WorldUI* labels = &hud;
    listen(local.LocalPlayerAddExpAction, [overlay, labels](float gained) {
      overlay->ShowExpText(gained);
      labels->ShowExpText(gained);
    });
    listen(local.LevelUpAction, [overlay, labels](int level, int exp) {
      overlay->UpdateExpRange(level, exp);
      labels->ShowLevelUpText(level, exp);
    });
    listen(local.UpdateRankAction, [overlay](Player* ranked) { overlay->UpdateRank(ranked); });
    listen(local.RemoveRankAction, [overlay](Player* eaten) { overlay->RemoveRankedPlayer(eaten); });
    // Does what an opponent's kill does, and before that announces the victim on both displays.
    listen(local.KillOtherPlayerAction, [overlay, labels](Player* victim) {
      overlay->ShowKillMessage(victim);
      labels->ShowKillText(victim);
      overlay->ReducePlayerNum(victim);
      labels->HidePlayerInfos(victim);
    });
    // Goes to the local player's own label, where an opponent's update goes to UpdateEnemyInfos.
    listen(local.UpdateInfoAction, [labels](int index, Player* p) { labels->UpdateLocalPlayerInfo(index, p); });
    listen(local.TakeKeyAction, [overlay](engine::Vector3 position) { overlay->TakeKey(position); });
  }
};
