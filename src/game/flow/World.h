#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/actors/MatchState.h"
#include "game/flow/BackgroundDecoration.h"
#include "game/flow/CharacterScreenView.h"
#include "game/flow/KeyTrailEffect.h"
#include "game/flow/OpponentDirector.h"

namespace engine {
class Animation;
class BoxCollider;
struct Color;
class GameObject;
class RectTransform;
}  // namespace engine

class Boss;
class Intro;
class LocalPlayer;
class MainCamera;
class Player;
class Stage;
class TryShark;

// The scene data of a World, copied whole with it.
struct WorldSettings {
  engine::Ref<engine::GameObject> localPlayerPrefab;
  engine::Ref<engine::GameObject> playerPrefab;
  engine::Ref<::Boss> boss;
  engine::Ref<engine::GameObject> keyTrailEffect;
  engine::Ref<TryShark> tryShark;
};

// The controller of one match: it owns the local player and the opponents,
// picks and keeps the stage copies, places every actor, and starts, stops and
// continues the stage, the camera and the match flags (it is their only
// writer). The opponents' rules and timed events, the title background, the
// key trail and the character screen's camera are its parts.
class World : public engine::ComponentClone<World>, public WorldSettings {
 public:
  // Players in a match, the local player included.
  static constexpr int TotalPlayerNum = 70;
  static constexpr int OtherPlayerNum = TotalPlayerNum - 1;
  // Draws of a random start point before the farthest from the camera is kept.
  static constexpr int MaxPlacementDraws = 100;
  // Steps of 10 units a respawned opponent is pushed before it is placed anew.
  static constexpr int MaxRespawnPushes = 100;
  static constexpr float RespawnPushDistance = 10.0f;
  // The battle's local level past which opponents no longer respawn.
  static constexpr int BattleLevelCap = 30;
  // Seconds an opponent sent at the local player holds its heading.
  static constexpr float SendKeepMoveTime = 1.0f;
  // Match time over which dormant opponents grow.
  static constexpr float OpponentLevelUpTime = 50.0f;

  // A match has been started since the last set-up (kept in MatchState).
  static bool& IsPlay;
  // The match is stopped or over (kept in MatchState).
  static bool& IsOver;
  // Opponents still alive in a stage match.
  static int AliveOtherPlayerNum;

  static World* Instance();

  // Set by the scene driver: where the character stands on the character screen.
  engine::RectTransform* CharacterPosInCharacterScreen = nullptr;

  // Events.
  // After each opponent death in a stage match.
  engine::Action<> UpdateAliveOtherPlayerNumAction;
  engine::Action<> CharacterViewAnimEndAction;
  // The HUD's: the match's elapsed fraction, served by the play overlay.
  std::function<float()> GetNormalizedElapsedTimeAction;
  engine::Action<Player*> ReduceRowLevelPlayerAction;
  engine::Action<> UpdateRankAction;

  World() = default;
  // A copy takes the scene data; actors, stages and sequences are its own.
  World(const World& other);

  // Finds the camera and the background groups, and makes the local player
  // and the opponents; a second world deactivates itself.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Chooses (and copies, once) the stage of the next match and sets it up.
  void Init(int stageNum, bool battle);
  // Sets a match up on the stage already current: the first active stage
  // among the world's children.
  void Init();
  void ShowTitleView();
  void StartIntroView();
  void EndIntroView(const Intro& intro, bool toPlay);
  void ShowCharacterScreenView(bool chaseInRise);
  void StopShowCharacterScreenView();
  void ReadyToStart(bool tryCharacter);
  void StartGame(bool afterIntro);
  void StopGame();
  void Continue();
  void StartAdditionalGame();
  void GameOver();
  void ToggleStageModel();
  void ShowAllPlayerInfo();
  void StartSendBossToLocalPlayer();
  void SendOpponentToLocalPlayer(Player* opponent);
  // A trail follows the key image across the view until it is gone.
  void MoveKeyTrailEffect(engine::RectTransform* keyImage);

  // Opponent deaths.
  void OnOpponentDied();
  void RespawnInBattle(Player* opponent);

  // The follow camera on the child "MainCamera".
  MainCamera* Camera() const { return mainCamera; }
  ::LocalPlayer* LocalPlayer() const { return localPlayer; }
  const std::vector<Player*>& OtherPlayers() const { return otherPlayers; }
  engine::GameObject* OtherPlayersRoot() const { return otherPlayersRoot; }
  Stage* CurStage() const { return curStage; }
  Stage* BattleStage() const { return battleStage; }
  // The cached copy of the stage, or none.
  Stage* CachedStage(int stageNum) const;
  int StageNum() const { return stageNum; }
  bool IsBattleMode() const { return isBattleMode; }
  bool ShowTryShark() const { return showTryShark; }
  float PlayTime() const { return director.PlayTime(); }
  float CharacterViewHeight() const { return characterView.CharacterViewHeight(); }
  engine::Color CameraBackgroundColor() const;
  // When set, opponents also level up by elapsed time while out of sight.
  bool LocalPlayerSleep() const { return MatchState::LocalPlayerSleep; }
  void SetLocalPlayerSleep(bool sleep) { MatchState::LocalPlayerSleep = sleep; }
  bool IsLevelUpSequenceRunning() const { return levelUpSequence.IsRunning(); }
  bool IsSendOpponentSequenceRunning() const { return sendOpponentSequence.IsRunning(); }
  bool IsLevelUpItemSequenceRunning() const { return levelUpItemSequence.IsRunning(); }

  // The level that fish and units grow with: the current world's local
  // player's, 0 while there is none.
  static int LocalPlayerLevel();

  // The opponents' rules by player index (1 .. OtherPlayerNum).
  // The level base from the best level: two thirds of it, 5 when that is 0.
  static int LevelBase(int bestLevel) { return OpponentDirector::LevelBase(bestLevel); }
  static int OpponentDifficulty(int playerIndex) { return OpponentDirector::OpponentDifficulty(playerIndex); }
  static int OpponentMaxLevel(int playerIndex, int bestLevel) {
    return OpponentDirector::OpponentMaxLevel(playerIndex, bestLevel);
  }
  // The last 5 x stageNum opponents wear one of the three drawn characters.
  static bool WearsDrawnCharacter(int playerIndex, int stageNum) {
    return OpponentDirector::WearsDrawnCharacter(playerIndex, stageNum);
  }

  // A random point of the current stage's start areas; (0, 0), logged,
  // without a stage or areas.
  engine::Vector2 GetRandomStartPoint() const;
  static engine::Vector2 GetRandomStartPoint(const std::vector<engine::BoxCollider*>& areas);
  static engine::Vector2 GetRandomStartPoint(const engine::BoxCollider& area);
  // None (logged) for an empty list.
  static engine::BoxCollider* GetRandomStartArea(const std::vector<engine::BoxCollider*>& areas);
  // Moves the actor to random start points while it stands inside the box
  // of that size round the camera, at most MaxPlacementDraws times; when no
  // draw lands outside, the one farthest from the camera is kept.
  void MoveOutsideCameraArea(Player& actor, engine::Vector2 areaSize);

  static void ResetForTests();

 private:
  friend class BackgroundDecoration;
  friend class CharacterScreenView;
  friend class KeyTrailEffect;
  friend class OpponentDirector;

  void CreateLocalPlayer();
  void CreateOpponents();
  void ReserveSequenceRoom();
  // Sequences running at once in a busy match, with room to spare.
  static constexpr std::size_t kSequenceRoom = 2048;
  void MoveAllBackgroundGroups();
  Stage* CopyStage(const engine::GameObject* prefab);
  engine::Vector3 StartPoint3() const;

  MainCamera* mainCamera = nullptr;
  ::LocalPlayer* localPlayer = nullptr;
  engine::GameObject* otherPlayersRoot = nullptr;
  std::vector<Player*> otherPlayers;
  // The current stage following the local player's size.
  engine::Subscription stageScaleListener;
  std::map<int, Stage*> stageCache;
  Stage* battleStage = nullptr;
  Stage* curStage = nullptr;
  bool showTryShark = false;
  void (World::*fixedUpdateAction)() = nullptr;
  int stageNum = 1;
  bool isBattleMode = false;
  engine::SequenceHandle levelUpSequence;
  engine::SequenceHandle sendOpponentSequence;
  engine::SequenceHandle levelUpItemSequence;
  OpponentDirector director{*this};
  BackgroundDecoration background{*this};
  KeyTrailEffect keyTrail{*this};
  CharacterScreenView characterView{*this};
};
