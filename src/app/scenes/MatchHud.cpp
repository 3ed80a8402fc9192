/*
 * Ties a match's events to its HUD and starts the two overlays. Connect gathers the subscriptions
 * in one list, Begin readies and starts the layers, and Disconnect drops the links, also when the
 * HUD is destroyed.
 */
#include "app/scenes/MatchHud.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/LocalPlayer.h"
#include "game/flow/World.h"
#include "game/scenes/PlayHudLink.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/WorldUI.h"

void MatchHud::Awake() {
  if (connectOnAwake) Connect();
}

void MatchHud::OnDestroy() { Disconnect(); }

void MatchHud::Disconnect() {
  subscriptions.clear();
  // This is a single slot on the world, not a subscription in the list, so it is emptied by hand;
  // servedWorld remembers which world was connected.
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
  // Dropping the old links first keeps a repeated Connect from running each handler twice.
  Disconnect();
  PlayPopup* popup = playPopup;
  World* w = world;
  PlayHudLink::Connect(*w, *popup, *worldUI, [this](auto& source, auto&& handler) {
    Hook(source, std::forward<decltype(handler)>(handler));
  });
  servedWorld = w;
  Hook(popup->ShowAllPlayerInfoAction, [w] { w->ShowAllPlayerInfo(); });
  Hook(popup->MoveTakeKeyAction, [w](engine::RectTransform* key) { w->MoveKeyTrailEffect(key); });
  Hook(popup->TimeOverAction, [this] { TimeOverAction.Invoke(); });
}
