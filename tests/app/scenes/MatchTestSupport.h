#pragma once

#include "app/scenes/MatchScene.h"
#include "engine/scene/GameObject.h"
#include "game/flow/World.h"

namespace matchtest {

// The match scene as the program builds it, before its first frame: the
// world and a driver on it (stage 1 unless the caller says otherwise).
inline MatchScene* AddMatchDriver() {
  World* world = MatchScene::BuildWorld();
  auto* driver = engine::GameObject::Create("Match")->AddComponent<MatchScene>();
  driver->world = world;
  return driver;
}

}  // namespace matchtest
