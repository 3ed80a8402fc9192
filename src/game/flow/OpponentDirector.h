#pragma once

#include "engine/sequence/Sequence.h"

class Player;
class World;

// The opponents' side of a match: the difficulty rules that set them up, and
// the timed sequences that grow them while out of sight, send them at the
// local player, place the first level-up item, speed up the battle's boss,
// cap the battle and respawn its eaten opponents. The sequences run on the
// world that holds the director, in the world's slots.
class OpponentDirector {
 public:
  explicit OpponentDirector(World& world) : world(world) {}
  OpponentDirector(const OpponentDirector&) = delete;
  OpponentDirector& operator=(const OpponentDirector&) = delete;

  // The rules by player index (1 .. World::OtherPlayerNum).
  // The level base from the best level: two thirds of it, 5 when that is 0.
  static int LevelBase(int bestLevel);
  static int OpponentDifficulty(int playerIndex);
  static int OpponentMaxLevel(int playerIndex, int bestLevel);
  // The last 5 x stageNum opponents wear one of the three drawn characters.
  static bool WearsDrawnCharacter(int playerIndex, int stageNum);

  // Places the opponent a little ahead of the local player, heading at it;
  // nothing when that point lies outside the stage.
  void SendOpponentToLocalPlayer(Player* opponent);
  // Takes the opponent out of the match without a death: it stops counting
  // as alive and its row leaves the ranking as if it had been eaten.
  void RetireOpponent(Player& opponent);
  float PlayTime() const { return playTime; }

  engine::Sequence OpponentLevelUpSequence();
  engine::Sequence SendOpponentSequence(float delayTime);
  engine::Sequence LevelUpItemSequence(int sendLevel);
  engine::Sequence BossSpeedUpSequence();
  engine::Sequence BattleLevelCapSequence();
  engine::Sequence RespawnOpponentSequence(Player* player);

 private:
  void PushOutOfActivationArea(Player& opponent);

  World& world;
  float playTime = 0.0f;
};
