#pragma once

class MainCamera;
class Player;

// What actors and creatures read of the match in progress: whether play runs,
// whether it is over, whether the local player counts as asleep, its level
// and the match's follow camera. The world is the only writer: its match
// operations set the flags, and it registers its local player and camera
// while it lives.
class MatchState {
 public:
  MatchState() = delete;

  // A match has been started since the last set-up.
  static bool IsPlay;
  // The match is stopped or over.
  static bool IsOver;
  // When set, opponents also level up by elapsed time while out of sight.
  static bool LocalPlayerSleep;

  // The world's operations on the flags.
  // A match is set up: not started, not over.
  static void MarkSetUp() { IsPlay = IsOver = false; }
  static void MarkPlaying() { IsPlay = true; }
  // Stopped for a continue offer, or over.
  static void MarkOver() { IsOver = true; }
  // Play goes on after a continue or into overtime.
  static void MarkResumed() { IsOver = false; }

  // The current world's local player and camera; none while there is no world.
  static void Register(const Player* localPlayer, MainCamera* camera);
  // Forgets them, when they are the ones registered.
  static void Unregister(const Player* localPlayer);
  // The level that fish and units grow with: the local player's, 0 while there is none.
  static int LocalPlayerLevel();
  static MainCamera* Camera();

  static void ResetForTests();
};
