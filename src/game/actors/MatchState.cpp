/*
 * Keeps the match flags, the local player and the camera in statics, so readers need no reference
 * to the world.
 */
#include "game/actors/MatchState.h"

#include "engine/core/StaticResets.h"
#include "engine/scene/ObjectRef.h"
#include "game/actors/Player.h"

bool MatchState::IsPlay = false;
bool MatchState::IsOver = false;
bool MatchState::LocalPlayerSleep = false;

namespace {

// Held weakly: a local player destroyed before its world reads as none.
engine::ObjectRef<const Player> registeredPlayer;
// A plain pointer, unlike the player: it does not notice the camera's destruction, so Unregister
// has to clear it.
MainCamera* registeredCamera = nullptr;

const bool registered = (engine::StaticResets::Register([] { MatchState::ResetForTests(); }), true);

}  // namespace

void MatchState::Register(const Player* localPlayer, MainCamera* camera) {
  registeredPlayer = localPlayer;
  registeredCamera = camera;
}

void MatchState::Unregister(const Player* localPlayer) {
  // A world that goes away after another has registered its player must not wipe the newer
  // entries.
  if (registeredPlayer.Get() != localPlayer) return;
  registeredPlayer.Reset();
  registeredCamera = nullptr;
}

int MatchState::LocalPlayerLevel() {
  const Player* player = registeredPlayer.Get();
  return player != nullptr ? player->Level : 0;
}

MainCamera* MatchState::Camera() { return registeredCamera; }

void MatchState::ResetForTests() {
  IsPlay = false;
  IsOver = false;
  LocalPlayerSleep = false;
  registeredPlayer.Reset();
  registeredCamera = nullptr;
}
