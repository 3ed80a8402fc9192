#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Animator;
class Collider;
class Collision;
class GameObject;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

class Character;
class ContinueArea;
class FishPrey;
class Unit;

// The scene data of a Player, copied whole with it.
struct PlayerSettings {
  float titleMoveSpeed = 3.0f;
  float moveSmoothSpeed = 5.0f;
  float rotateSmoothSpeed = 10.0f;
  float initScale = 1.44f;
  float minJumpVelocityY = 8.0f;
  float maxJumpVelocityY = 60.0f;
  float minGravity = -40.0f;
  float maxGravity = -100.0f;
};

// A creature in a match, steered by the player or by the computer; every
// opponent is one too. It swims in the vertical plane, jumps out of the water,
// eats food, fish, stickmen and smaller rivals, and grows one level at a time.
class Player : public engine::ComponentClone<Player>, public PlayerSettings {
 public:
  // Entries of the level tables; the tables are indexed by level.
  static constexpr int LevelTableSize = 50;
  // The highest level the tables cover: no actor grows past it.
  static constexpr int MaxTableLevel = LevelTableSize - 1;
  static constexpr int MouthHitCount = 5;
  static constexpr int ScanHitCount = 5;
  static constexpr int ObstacleHitCount = 3;

  // Shared by all actors, built from the saved tuning values by the first
  // creation step of the run.
  // Experience needed to rise from level i to i + 1.
  static std::vector<int> LevelUpExpList;
  // Total experience of a player who has just reached level i.
  static std::vector<int> LevelExpList;
  // Base move speed of level i.
  static std::vector<float> LevelSpeedList;
  static int ObstacleMask;
  static int AirAreaMask;
  static int WaterAreaMask;
  static int FoodMask;
  static int PlayerBodyMask;
  static int MouthProbeMask;
  // Milliseconds of vibration chosen by the contact being handled.
  static std::int64_t VibrationTime;

  // Identity and match state, read (and some written) by the world, the
  // camera, the HUD and the creatures.
  int Level = 1;
  std::string Name;
  std::string CountryName;
  // Eats any rival not in god mode and cannot be eaten.
  bool God = false;
  int CharacterId = 0;
  int ColorId = 0;
  // The current creature model.
  ::Character* Character = nullptr;
  engine::Collider* BodyColid = nullptr;
  float curMoveSpeed = 0.0f;
  float baseMoveSpeed = 0.0f;
  // Extra speed of a speed-up.
  float additionalMoveSpeed = 0.0f;
  // x scale of the model copy after the last model change.
  float initModelScale = 1.0f;
  // Experience toward the next level, and of the whole match.
  float curExp = 0.0f;
  float TotalExp = 0.0f;
  bool IsAlive = false;
  bool IsLocal = false;
  // Such an actor gains no experience.
  bool IsBoss = false;
  // Steered by automatic input instead of the joystick.
  bool AutoInput = false;
  // 0 for the local player, 1 and up for the opponents.
  int PlayerIndex = 0;
  // Kept for the world's level schedule.
  int DifficultyLevel = 0;
  int MaxLevel = 0;
  // Holds the body still while set.
  bool PauseMoving = false;
  int KillNum = 0;
  int Combo = 0;
  Player* KillPlayer = nullptr;
  // The direction the actor swims in.
  engine::Vector3 MoveDirection;
  // Added to the swim velocity of one in-water step, then cleared.
  engine::Vector3 FlowZoneVelocity;
  // Eased swim speed of the last step.
  float CurSpeed = 0.0f;

  // Events; each runs only when something is subscribed.
  // New level and the experience inside it.
  engine::Action<int, int> LevelUpAction;
  engine::Action<int> ShowLevelUpTextAction;
  // New x scale of the body.
  engine::Action<float> BulkUpAction;
  engine::Action<Player*> UpdateRankAction;
  engine::Action<Player*> RemoveRankAction;
  engine::Action<> JumpAction;
  // The body's height as it falls back into the water.
  engine::Action<float> DiveAction;
  engine::Action<engine::Vector3> TakeKeyAction;
  // The eater.
  engine::Action<Player*> KillAction;
  // The rival about to be eaten.
  engine::Action<Player*> KillOtherPlayerAction;
  engine::Action<> KillBossPlayerAction;
  engine::Action<int, Player*> UpdateInfoAction;
  engine::Action<> DieAction;
  engine::Action<Player*> DieAction2;
  // The killer.
  engine::Action<Player*> KilledAction;
  // A stickman, walker or mermaid this actor has just eaten.
  engine::Action<Unit*> EatUnitAction;
  // Raised by the local player.
  engine::Action<> StartFeverAction;
  engine::Action<> EndFeverAction;
  engine::Action<int> KillComboAction;
  engine::Action<float> UpdateFeverRatioAction;
  engine::Action<float> StartFeverGuaugeAction;

  Player() = default;
  // A copy takes the scene data; state, events and sequences are its own.
  Player(const Player& other);

  // The creation step: the shared tables and masks, and the actor's parts.
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  // Lifecycle.
  // Full set-up of a match's actor; a derived class that overrides one Init
  // brings the other into scope with `using Player::Init;`.
  virtual void Init(engine::Transform* parent, const engine::Vector3& position, int characterId, bool isLocal,
                    int playerIndex, int difficultyLevel, int maxLevel);
  // Back to level 1, alive and still, at the position.
  virtual void Init(const engine::Vector3& position);
  virtual void ReadyToStart();
  void StartGame();
  void StartAdditionalGame();
  // Revives the local player at its level inside the area.
  void Continue(const ContinueArea* area);
  // Shows the saved creature at the area before a match.
  void TryCharacter(const ContinueArea* area);
  void EndIntroView();
  void SetPosition(const engine::Vector3& position);
  virtual void ChangeCharacterModel(int characterId);
  void ChangeCharacterColor(int colorId);
  // For an actor whose model is already below it (the boss).
  void UseExistCharacterModel();
  void ChangeName(const std::string& name) { Name = name; }
  virtual void Die(Player* killer);
  // Leaves the match without dying: it stops counting as alive and raises
  // none of the death events.
  void Retire() { IsAlive = false; }
  void UpdateInfo();
  void SetAnimBool(std::string_view name, bool value);
  void SetAnimFloat(std::string_view name, float value);
  void SetAnimEnable(bool enabled);

  // Properties.
  int DisplayLevel() const { return Level; }
  int Rank() const { return rank; }
  // Shows the crown for ranks 1 to 3 while alive, hides it otherwise.
  void SetRank(int value);
  bool IsJumping() const { return isJumping; }
  void SetIsJumping(bool value);
  bool IsGrounded() const { return isGrounded; }
  void SetIsGrounded(bool value);
  float CurMoveSpeed() const { return curMoveSpeed; }
  void SetCurMoveSpeed(float speed) { curMoveSpeed = speed; }
  void SetVelocity(const engine::Vector3& velocity);
  // The body's world height; setting it moves the body.
  float Height() const;
  void SetHeight(float height);
  // World position of the model's mouth collider.
  engine::Vector3 MouthPos() const;

  // Movement and steering.
  void MoveJoystick(const engine::Vector3& direction);
  void EndJoystickMove();
  void SetJoystickCenter(const engine::Vector3& point);
  void StartMove();
  void TurnImmediately(const engine::Vector3& direction);
  void SmallJump();
  // Puts the actor on ground at the surface; the position is not used.
  void Land(const engine::Vector3& position);

  // Eating, experience and growth.
  virtual void AddExp(float value);
  void LevelUp(bool showEffect);
  void SetLevel(int level);
  void LevelDown();
  virtual bool EatShark(Player* prey, float& reward, bool showAnim);
  void EatFish(FishPrey* fish, float& reward, bool withSequence);
  void EatUnit(Unit* unit, float& reward, bool withSequence);
  void ShowLevelUpEffect();
  // times level-ups, 0.2 s of game time apart.
  engine::Sequence LevelUpTimesSequence(int times);
  // Spins the model root about its forward axis at speed degrees per second
  // for time seconds, then spins it down over two turns.
  engine::Sequence RotateSequence(float time, float speed);

  // Automatic steering and opponent behaviour.
  void StartAutoMove(bool title, bool detectCollide);
  void StartAutoMove(bool title, bool detectCollide, bool scanPlayers, float changeDirectionInterval);
  // Stops and hides the actor once it is back in the water.
  void StopMove();
  // Holds the current direction for the time.
  void KeepMove(float time);
  static std::string GetRandomName();
  // "Player" and five characters, each a lowercase letter or a digit 0 to 8
  // by a fair coin: the default name of a new player.
  static std::string GenerateRandomName();
  static std::string GetRandomCountryName();
  // A colour id other than the saved selected colour; 0 with fewer than two colours.
  static int GetRandomCharacterColor();

  // What tests, tools and the derived actor read of the running state.
  engine::Vector3 InputDirection() const { return inputDirection; }
  engine::Vector3 JoystickCenter() const { return joystickCenter; }
  engine::Rigidbody* Body() const { return rigidBody; }
  engine::Animator* GetAnimator() const { return animator; }
  engine::Transform* Pivot() const { return pivot; }
  engine::Transform* ModelRoot() const { return modelRoot; }
  engine::Transform* ModelTransform() const { return modelTransform; }
  engine::Transform* RayStart() const { return rayStart; }
  engine::SphereCollider* MouthCollider() const { return mouthCollider; }
  engine::Collider* Mouth2Collider() const { return mouth2Collider; }
  engine::ParticleSystem* SurfaceParticles() const { return surfaceParticles; }
  engine::Transform* HomeParent() const { return homeParent; }
  engine::Vector3 YawAngles() const { return yawAngles; }
  engine::Vector3 PitchAngles() const { return pitchAngles; }
  float SurfaceHeight() const { return surfaceHeight; }
  float VerticalSpeed() const { return verticalSpeed; }
  float IdleAnimSpeed() const { return idleAnimSpeed; }
  float DetectRadius() const { return detectRadius; }
  float EatEffectScale() const { return eatEffectScale; }
  float LevelUpStallTime() const { return levelUpStallTime; }
  // The movement step is installed.
  bool IsMoving() const { return moveStepAction != nullptr; }
  bool Escaping() const { return escaping; }
  bool DetectPaused() const { return detectPaused; }
  bool KeepMoving() const { return keepMove; }
  bool UnstickWaiting() const { return unstickWaiting; }
  Player* DetectedPlayer() const { return detectedPlayer.Get(); }
  FishPrey* ChasedFish() const;

  // Drops the shared tables, masks and the country cache, so the next
  // creation step builds them from the tuning values of that moment.
  static void ResetForTests();

 protected:
  using StepAction = void (Player::*)();

  // Movement.
  void UpdateMovement();
  void InWaterStep(float dt);
  void AirborneStep(float dt);
  void RotateToward(const engine::Vector3& direction, float stepTime);
  void JumpOut();
  bool IsInWaterArea() const;
  bool ProbeAirArea(engine::RaycastHit& hit) const;
  engine::Sequence MoveAnimSequence();

  // Eating and growth.
  void EatObject(engine::GameObject* object, bool withBlood, float effectFactor);
  void GrowthStep();
  void ShrinkStep();
  void ProbeMouth();
  engine::Sequence EatPlayerSequence(Player* prey, float eatTime);
  static engine::Sequence ReleaseEatenPlayerSequence(engine::ObjectRef<Player> prey, float eatTime);
  engine::Sequence ResetAttackAnimSequence();
  engine::Sequence LevelUpStallSequence();
  engine::Sequence MouthProbeSequence();

  // Automatic steering.
  engine::Vector3 GetRandomDirection() const;
  bool ProbeObstacle(std::array<engine::RaycastHit, ObstacleHitCount>& hits, int mask);
  void ScanNearbyPlayers();
  void FindFishToChase();
  engine::Sequence AutoMoveSequence(bool title, bool detectCollide, float interval);
  engine::Sequence ScanPlayersSequence();
  engine::Sequence DetectPauseSequence();
  engine::Sequence EscapeSequence();
  engine::Sequence ChaseFishSequence();
  engine::Sequence UnstickSequence();
  engine::Sequence KeepMoveSequence(float time);
  engine::Sequence StopMoveSequence();

  // Lifecycle helpers.
  engine::Sequence UpdateInfoSequence();
  void SpawnEffect(const engine::GameObject* prefab, const engine::Vector3& position, float scale, float lifetime,
                   bool follow, engine::Transform* target);
  engine::Sequence FollowTargetSequence(engine::ObjectRef<engine::GameObject> effect,
                                        engine::ObjectRef<engine::Transform> target, float lifetime);
  float BodyScale() const;
  engine::Vector3 BodyPosition() const;
  void SetBodyY(float y);

  static void BuildLevelTables();
  static void BuildMasks();
  // A level inside the tables.
  static int TableIndex(int level);
  // The experience that fills the level (as far as the tables go).
  static float LevelUpExpOf(int level);
  // The level's table speed, or fallback while the tables are not built.
  static float LevelSpeedOf(int level, float fallback);

  // Parts found by the creation step.
  engine::Rigidbody* rigidBody = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* modelTransform = nullptr;
  engine::Transform* pivot = nullptr;
  engine::Transform* modelRoot = nullptr;
  engine::Transform* rayStart = nullptr;
  engine::SphereCollider* mouthCollider = nullptr;
  engine::Collider* mouth2Collider = nullptr;
  engine::ParticleSystem* surfaceParticles = nullptr;
  engine::Transform* homeParent = nullptr;

  // Steering and movement.
  engine::Vector3 inputDirection;
  engine::Vector3 joystickCenter;
  float targetSpeed = 0.0f;
  engine::Vector3 yawAngles;
  engine::Vector3 targetYawAngles;
  engine::Vector3 pitchAngles;
  engine::Vector3 targetPitchAngles;
  engine::Vector2 jumpVelocity;
  float prevHeight = 0.0f;
  float curHeight = 0.0f;
  float verticalSpeed = 0.0f;
  float surfaceHeight = 0.0f;
  bool isJumping = false;
  bool isGrounded = false;
  int rank = -1;
  StepAction moveStepAction = nullptr;
  // "MoveSpeed" at rest.
  float idleAnimSpeed = 1.0f;

  // Eating and growth.
  float levelUpStallTime = 0.0f;
  float eatReward = 0.0f;
  float eatEffectScale = 0.0f;
  float detectRadius = 0.0f;
  std::array<engine::RaycastHit, MouthHitCount> mouthHits{};

  // Automatic steering.
  engine::ObjectRef<Player> detectedPlayer;
  engine::ObjectRef<Player> lastDetectedPlayer;
  bool escaping = false;
  bool detectPaused = false;
  bool keepMove = false;
  bool unstickWaiting = false;
  double lastObstacleLogTime = -1.0e9;
  engine::ObjectRef<engine::Behaviour> chasedFish;
  std::array<engine::Collider*, ScanHitCount> playerHits{};
  std::array<engine::Collider*, ScanHitCount> foodHits{};
  // Reused by Die to switch the colliders off.
  std::vector<engine::Collider*> colliderBuffer;

  // Sequence slots.
  engine::SequenceHandle autoMoveSequence;
  engine::SequenceHandle updateInfoSequence;
  engine::SequenceHandle mouthProbeSequence;
  engine::SequenceHandle scanPlayersSequence;
  engine::SequenceHandle stopMoveSequence;
  engine::SequenceHandle fishChaseSequence;
  engine::SequenceHandle detectPauseSequence;
  engine::SequenceHandle moveAnimSequence;
  engine::SequenceHandle attackAnimSequence;
  engine::SequenceHandle levelUpStallSequence;
};
