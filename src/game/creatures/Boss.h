#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MainCamera;
class Player;

// The giant predator of a boss match: an ordinary actor flagged as the boss
// that passes the local player behind the play plane and attacks across it.
class Boss : public engine::ComponentClone<Boss> {
 public:
  static constexpr int StartLevel = 20;
  static constexpr int Interval = 20;
  static constexpr const char* BossName = "Boss";
  // Depth of the background pass, and the distance the range sits below the actor.
  static constexpr float BackgroundDepth = 680.0f;
  static constexpr float RangeDrop = 7.0f;

  // Show or move the attack-range display: centre, direction, radius, level.
  engine::Action<engine::Vector3, engine::Vector3, float, int> ShowAttackRangeAction;
  engine::Action<> HideAttackRangeAction;
  // The boss actor's on-screen information: player index and actor.
  engine::Action<int, ::Player*> UpdatePlayerInfoAction;
  // Scene data: the glow marker of the background pass.
  engine::Ref<engine::GameObject> glowEffect;

  Boss() = default;
  // A copy takes the scene data; the actor and the passes are its own.
  Boss(const Boss& other) : ComponentClone(other), glowEffect(other.glowEffect) {}

  void Awake() override;
  void Update() override;

  // Resets the boss for a new match against the hunted actor.
  void Init(::Player* hunted, MainCamera* camera);
  // Starts the background movement.
  void ReadyToStart();
  void StartBackgroundMove();
  void StopBackgroundMove();
  void StartIncreaseSpeed();
  void StartAttackTarget();
  void ReadyToAttackTarget();
  void ShowGlowEffect();
  void HideGlowEffect();
  static int GetLevel(int n) { return StartLevel + n * Interval; }

  // The rules of the passes, apart from their timing.
  // The unit heading of attack direction index 0 to 7 (right, then clockwise).
  static engine::Vector3 AttackDirection(int index);
  // Distance from the target at which an attack pass starts.
  static float AttackDistance(int targetLevel, float areaWidth);
  static float AttackSpeed(int targetLevel);
  // Speed of the background approach with that much distance left.
  static float BackgroundSpeed(int targetLevel, float remaining);
  // A unit heading in the plane from draw(), drawn again while it has no length.
  static engine::Vector3 RandomHeading(const std::function<engine::Vector2()>& draw);

  ::Player* Player() const { return actor; }
  ::Player* Target() const { return target; }
  int AttackCount() const { return attackCount; }
  engine::Vector3 AttackDirectionNow() const { return attackDirection; }
  engine::Vector3 AttackStartPosition() const { return attackStartPosition; }
  engine::Vector3 SpawnPosition() const { return spawnPosition; }
  bool IsBackgroundMoving() const { return backgroundMoveRoutine.IsRunning(); }
  bool IsAttacking() const { return attackRoutine.IsRunning(); }
  bool IsIncreasingSpeed() const { return increaseSpeedRoutine.IsRunning(); }
  bool IsGlowing() const { return glowRoutine.IsRunning(); }
  float AttackRangeRadius() const { return attackRangeRadius; }
  engine::Vector3 AttackRangeCenter() const { return attackRangeCenter; }

 private:
  engine::Sequence BackgroundMoveRoutine();
  engine::Sequence AttackTargetRoutine();
  engine::Sequence IncreaseSpeedRoutine();
  engine::Sequence GlowFollowRoutine();
  bool IsTargetAhead() const;
  void ShowAttackRange();
  bool InsideCameraArea(engine::Vector2 size) const;
  void OnActorDied();
  void FindActor();

  engine::Transform* root = nullptr;
  ::Player* actor = nullptr;
  ::Player* target = nullptr;
  MainCamera* mainCamera = nullptr;
  float attackRangeRadius = 0.0f;
  engine::Vector3 attackRangeCenter;
  int attackCount = 0;
  engine::Vector3 spawnPosition;
  engine::Vector2 areaSize{150.0f, 150.0f};
  engine::Vector3 attackDirection;
  float targetScaleFactor = 1.0f;
  engine::Vector3 backgroundAreaSize;
  engine::SequenceHandle backgroundMoveRoutine;
  engine::SequenceHandle increaseSpeedRoutine;
  engine::SequenceHandle attackRoutine;
  engine::Vector3 attackStartPosition;
  float attackRangeCanvasRadius = 0.0f;
  engine::Vector3 screenCenterWorld;
  engine::SequenceHandle glowRoutine;
};
