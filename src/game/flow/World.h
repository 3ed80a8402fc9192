#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class LocalPlayer;
class MainCamera;
class Player;
class Stage;

// The controller of one match: the stage being played, the follow camera,
// the local player, and the flags that tell every actor whether play runs.
class World : public engine::ComponentClone<World> {
 public:
  // Players in a match, the local player included.
  static constexpr int TotalPlayerNum = 70;
  static constexpr int OtherPlayerNum = TotalPlayerNum - 1;

  // A match has been started since the last set-up.
  static bool IsPlay;
  // The match is stopped or over.
  static bool IsOver;

  static World* Instance();

  // Scene data: copied once into the local player.
  engine::GameObject* localPlayerPrefab = nullptr;

  // Finds the camera and makes the local player; a copy makes its own.
  void Awake() override;
  void OnDestroy() override;

  // Sets a match up on the stage already current: the first active stage
  // among the world's children.
  void Init();

  // The follow camera on the child "MainCamera".
  MainCamera* Camera() const { return mainCamera; }
  ::LocalPlayer* LocalPlayer() const { return localPlayer; }
  Stage* CurStage() const { return curStage; }
  // When set, opponents also level up by elapsed time while out of sight.
  bool LocalPlayerSleep() const { return localPlayerSleep; }
  void SetLocalPlayerSleep(bool sleep) { localPlayerSleep = sleep; }

  // The level that fish and units grow with: the current world's local
  // player's, 0 while there is none.
  static int LocalPlayerLevel();

  // A random point of the current stage's start areas; (0, 0), logged,
  // without a stage or areas.
  engine::Vector2 GetRandomStartPoint() const;
  static engine::Vector2 GetRandomStartPoint(const std::vector<engine::BoxCollider*>& areas);
  static engine::Vector2 GetRandomStartPoint(const engine::BoxCollider& area);
  // None (logged) for an empty list.
  static engine::BoxCollider* GetRandomStartArea(const std::vector<engine::BoxCollider*>& areas);

  static void ResetForTests();

 private:
  void CreateLocalPlayer();

  MainCamera* mainCamera = nullptr;
  ::LocalPlayer* localPlayer = nullptr;
  Stage* curStage = nullptr;
  bool localPlayerSleep = false;
};
