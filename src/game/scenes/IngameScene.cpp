/*
 * Runs one round in a scene with its own world and in-game UI. Start sets up both, asks for the
 * countdown and starts the fish count; the countdown's end calls StartRound. The count repeats on
 * its own and copies in a shoal when the number is low, whether or not the round has begun.
 */
#include "game/scenes/IngameScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/Entity.h"
#include "game/actors/LocalPlayer.h"
#include "game/flow/App.h"
#include "game/flow/World.h"
#include "ui/hud/IngameUI.h"
#include "ui/hud/PlayScreen.h"

void IngameScene::Awake() {
  ingameUI = GetComponentInChildren<IngameUI>(true);
  world = GetComponentInChildren<::World>(true);
}

void IngameScene::Start() {
  PlayScreen* screen = ingameUI != nullptr ? ingameUI->PlayScreen() : nullptr;
  if (world == nullptr || screen == nullptr) {
    engine::Log::Error("IngameScene: no world or no play screen among the driver's children");
    return;
  }
  screen->Init(world->LocalPlayer(), world->OtherPlayers());
  world->Init();
  ReadyToStartRound();
  StartSequence(FishCountSequence());
}

void IngameScene::ReadyToStartRound() {
  if (PlayScreen* screen = ingameUI != nullptr ? ingameUI->PlayScreen() : nullptr) {
    screen->ReadyToStart([this] { StartRound(); }, false);
  }
  if (world != nullptr) world->ReadyToStart(false);
}

void IngameScene::StartRound() {
  if (PlayScreen* screen = ingameUI != nullptr ? ingameUI->PlayScreen() : nullptr) screen->StartGame(PlayTime, false);
  if (world != nullptr) world->StartGame(false);
}

engine::Sequence IngameScene::FishCountSequence() {
  // The wait comes first, so the first count falls 10 seconds after Start. A pass adds at most one
  // shoal: 299 fish bring one in, 300 don't, and a scene still short after that waits for the next
  // pass.
  for (;;) {
    co_await engine::WaitForSeconds(FishCountInterval);
    fishNum = CountFish();
    engine::Log::Info("fishNum : " + std::to_string(fishNum));
    if (fishNum < MinFishNum) AddShoal();
  }
}

int IngameScene::CountFish() {
  // A fish asleep out of view is still in the scene; eaten ones, back in the
  // pool, leave the count, and the stage's own fish (the same models) are
  // not shoal fish.
  GetComponentsInChildren(countBuffer, false);
  int count = 0;
  // App() is what tells a shoal fish from the stage's own: an entity without one adds 0.
  for (const Entity* entity : countBuffer) count += entity->App() != nullptr ? 1 : 0;
  return count;
}

void IngameScene::AddShoal() {
  if (shoalTestPrefab == nullptr) {
    engine::Log::Once(engine::LogLevel::Warning, "IngameScene: no shoal template to top the fish up with");
    return;
  }
  engine::GameObject* shoal = engine::Instantiate(*shoalTestPrefab, GetTransform());
  shoal->GetTransform()->SetPosition(ShoalSpawnPosition);
  ++shoalCount;
  App* app = shoal->GetComponent<App>();
  if (app == nullptr) return;
  // The fish are spawned before the walk over theFlock, so that the walk can start them.
  app->SpawnFishes();
  // Nothing else starts a shoal fish swimming; each one placed here is.
  for (const engine::ObjectRef<Entity>& member : app->theFlock) {
    if (Entity* entity = member.Get()) entity->StartMove();
  }
}
