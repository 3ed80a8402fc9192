/*
 * Runs the boss as a cycle of sequences: a background pass approaches the target, slows and leaves
 * the view, then an attack pass crosses the target and starts the next background pass. Init must
 * supply the target and camera before ReadyToStart begins the cycle. Each sequence has its own
 * slot, through which passes are started and stopped, and they share the actor's speed, so the
 * order in which they write it matters. The actor's death stops the whole cycle.
 */
#include "game/creatures/Boss.h"

#include <algorithm>
#include <cmath>

#include "data/CanvasSpace.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/Player.h"
#include "game/camera/MainCamera.h"
#include "common/SequenceUtil.h"

namespace {

// The actor's levels in the two passes.
constexpr int kBackgroundLevel = 39;
constexpr int kAttackLevel = 30;
// Equal to kApproachCloseEnough, so the first pass goes into its slow-down almost at once.
constexpr float kFirstPassDistance = 200.0f;
constexpr float kLaterPassDistance = 400.0f;
constexpr float kApproachCloseEnough = 200.0f;
constexpr float kSlowDownTime = 3.0f;
constexpr float kKeepMoveTime = 30.0f;
constexpr float kDirectionInterval = 2.0f;
// Applied every kSpeedGrowthStep seconds, which is about sixfold per second (1.2^10 is roughly
// 6.2).
constexpr float kSpeedGrowth = 1.2f;
constexpr float kSpeedGrowthStep = 0.1f;
constexpr float kReturnDelay = 5.0f;
constexpr float kInitDepth = 5.0f;
// The growth compounds for as long as the boss waits out of view; past this
// the physics would be handed an endless speed.
constexpr float kMaxGrownSpeed = 10000.0f;

// Drops the depth, so that the background pass's 680 units of z do not count as distance to the
// target.
engine::Vector3 Flat(const engine::Vector3& v) { return engine::Vector3(v.x, v.y, 0.0f); }

}  // namespace

void Boss::Awake() { FindActor(); }

// The world sets the boss up while its object is still inactive, so this
// runs on whichever of the two comes first.
void Boss::FindActor() {
  // Makes later calls harmless and keeps the death listener from being added twice.
  if (actor != nullptr) return;
  root = GetTransform();
  actor = GetComponentInChildren<::Player>(true);
  if (actor == nullptr) {
    engine::Log::Error("Boss: " + GetGameObject()->Name() + " has no actor below it");
    return;
  }
  actor->IsBoss = true;
  Listen(actor->DieAction, [this] { OnActorDied(); });
}

// A dead actor must not be driven on by passes that would move, relevel or
// reactivate it.
void Boss::OnActorDied() {
  HideGlowEffect();
  // Read before the slots are stopped, because afterwards it would be false. The stopped attack
  // sequence can no longer hide its range display, so that is done here.
  const bool attacking = attackRoutine.IsRunning();
  SequenceUtil::StopInSlot(this, backgroundMoveRoutine);
  SequenceUtil::StopInSlot(this, attackRoutine);
  SequenceUtil::StopInSlot(this, increaseSpeedRoutine);
  if (attacking) HideAttackRangeAction.Invoke();
}

void Boss::Update() {
  if (actor == nullptr) return;
  engine::Transform* body = actor->GetTransform();
  attackRangeCenter = body->Position() + engine::Vector3(0.0f, -RangeDrop, 0.0f);
  attackRangeRadius = body->LocalScale().x * 0.8f;
  UpdatePlayerInfoAction.Invoke(actor->PlayerIndex, actor);
}

void Boss::Init(::Player* hunted, MainCamera* camera) {
  // Ends passes left from an earlier match before the target and camera they read are replaced.
  StopAllSequences();
  target = hunted;
  mainCamera = camera;
  FindActor();
  if (actor == nullptr) return;
  actor->SetAnimEnable(true);
  actor->GetGameObject()->SetActive(false);
  actor->GetGameObject()->SetActive(true);
  actor->SetEnabled(true);
  actor->UseExistCharacterModel();
  const engine::Vector3 at = target != nullptr ? target->GetTransform()->Position() : engine::Vector3();
  spawnPosition = engine::Vector3(at.x, at.y, kInitDepth);
  actor->Init(spawnPosition);
  actor->GetTransform()->SetParent(root, true);
  actor->StopMove();
  areaSize = engine::Vector2(150.0f, 150.0f);
  actor->Name = BossName;
  actor->CountryName = BossName;
  actor->UpdateInfoAction.Clear();
  if (glowEffect != nullptr) glowEffect->SetActive(false);
  // A count of zero makes the next background pass use the short, horizontal first approach.
  attackCount = 0;
}

void Boss::ReadyToStart() { StartBackgroundMove(); }

void Boss::StartBackgroundMove() {
  if (actor == nullptr || target == nullptr) return;
  SequenceUtil::RunInSlot(this, glowRoutine, GlowFollowRoutine());
  actor->StartAutoMove(true, false, false, kDirectionInterval);
  SequenceUtil::RunInSlot(this, backgroundMoveRoutine, BackgroundMoveRoutine());
}

void Boss::StopBackgroundMove() { SequenceUtil::StopInSlot(this, backgroundMoveRoutine); }

void Boss::StartIncreaseSpeed() {
  if (actor == nullptr || !actor->IsAlive) return;
  actor->SetAnimFloat("MoveSpeed", 1.0f);
  SequenceUtil::RunInSlot(this, increaseSpeedRoutine, IncreaseSpeedRoutine());
}

void Boss::StartAttackTarget() {
  if (actor == nullptr || target == nullptr) return;
  SequenceUtil::RunInSlot(this, attackRoutine, AttackTargetRoutine());
}

void Boss::ShowGlowEffect() { SequenceUtil::RunInSlot(this, glowRoutine, GlowFollowRoutine()); }

void Boss::HideGlowEffect() {
  // The glow sequence never switches the object off itself, so stopping it alone would leave the
  // marker visible.
  if (glowEffect != nullptr) glowEffect->SetActive(false);
  SequenceUtil::StopInSlot(this, glowRoutine);
}

engine::Vector3 Boss::AttackDirection(int index) {
  static const engine::Vector3 kDirections[] = {
      {1.0f, 0.0f, 0.0f},   {1.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f},
      {-1.0f, 0.0f, 0.0f},  {-1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},  {1.0f, 1.0f, 0.0f}};
  // The second step lifts negative remainders into range: -1 gives -1 + 8 = 7, the up-right
  // heading.
  const int wrapped = ((index % 8) + 8) % 8;
  return kDirections[wrapped].Normalized();
}

float Boss::AttackDistance(int targetLevel, float areaWidth) {
  // Low-level targets get more room: with a width of 150, level 0 starts the pass at 450, level 15
  // at 300 and level 30 at 150.
  return areaWidth * engine::Mathf::Lerp(3.0f, 1.0f, static_cast<float>(targetLevel) / 30.0f);
}

float Boss::AttackSpeed(int targetLevel) { return 65.0f + static_cast<float>(targetLevel) * 3.0f; }

float Boss::BackgroundSpeed(int targetLevel, float remaining) {
  // The boss slows as it nears: for level 20 the speed is 275 at 500 units left and falls towards
  // 50, the value the slow-down phase then holds.
  return engine::Mathf::Lerp(static_cast<float>(targetLevel) * 2.0f + 10.0f, 500.0f, remaining / 1000.0f);
}

engine::Vector3 Boss::RandomHeading(const std::function<engine::Vector2()>& draw) {
  // The disc's centre has no heading; a pass along it would never move.
  for (;;) {
    const engine::Vector2 point = draw();
    if (point.SqrMagnitude() > 1e-12f) {
      const engine::Vector2 unit = point.Normalized();
      return engine::Vector3(unit.x, unit.y, 0.0f);
    }
  }
}

bool Boss::IsTargetAhead() const {
  if (actor == nullptr || target == nullptr) return false;
  // Turns false once the mouth has passed the target along the heading, which is what ends the
  // approach and the attack. A missing actor or target also counts as passed.
  return engine::Vector3::Dot(actor->MoveDirection, target->GetTransform()->Position() - actor->MouthPos()) > 0.0f;
}

bool Boss::InsideCameraArea(engine::Vector2 size) const {
  // Without a camera this is false, so the waits built on it end at once. Callers must have made
  // sure that the actor exists.
  return mainCamera != nullptr && mainCamera->CheckObjectInsideArea(actor->GetTransform()->Position(), size);
}

engine::Sequence Boss::BackgroundMoveRoutine() {
  const float targetScale = target->GetTransform()->LocalScale().x;
  // The power damps the effect of size: a target of scale 10 gives about 2, so later passes start
  // about 800 units away instead of 400.
  targetScaleFactor = std::pow(targetScale, 0.3f);
  backgroundAreaSize = engine::Vector3(areaSize.x * 5.0f, areaSize.y * 5.0f, 0.0f);
  actor->SetLevel(kBackgroundLevel);

  engine::Vector3 start;
  if (attackCount == 0) {
    // The first pass comes level from the left or the right; later ones take any heading in the
    // plane.
    attackDirection = engine::Vector3(engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
    start = target->GetTransform()->Position() - attackDirection * kFirstPassDistance;
  } else {
    attackDirection = RandomHeading([] { return engine::Random::InsideUnitCircle(); });
    start = target->GetTransform()->Position() - attackDirection * (kLaterPassDistance * targetScaleFactor);
  }
  // Only x and y come from the target; the pass itself runs at the background depth.
  spawnPosition = engine::Vector3(start.x, start.y, BackgroundDepth);
  actor->GetTransform()->SetPosition(spawnPosition);
  actor->GetGameObject()->SetActive(true);
  actor->StartAutoMove(true, false, false, kDirectionInterval);
  actor->MoveJoystick(attackDirection);
  actor->TurnImmediately(attackDirection);
  actor->KeepMove(kKeepMoveTime);

  float remaining = 0.0f;
  do {
    actor->SetAnimBool("DetectPlayer", false);
    remaining = Flat(actor->GetTransform()->Position() - target->GetTransform()->Position()).Magnitude();
    // Written every frame of the approach, so a speed growth running at the same time has no
    // lasting effect until this loop ends.
    actor->curMoveSpeed = BackgroundSpeed(target->Level, remaining);
    co_await engine::NextFrame();
  } while (remaining > kApproachCloseEnough && IsTargetAhead());

  actor->curMoveSpeed = static_cast<float>(target->Level) * 2.0f + 10.0f;
  for (float t = 0.0f; t < kSlowDownTime; t += engine::Time::DeltaTime()) {
    actor->SetAnimBool("DetectPlayer", false);
    actor->SetAnimFloat("MoveSpeed", 0.2f);
    co_await engine::NextFrame();
  }
  // With an area of 150 this is 1500 by 1500. The boss must be outside it before the attack
  // relocates the actor, and that is checked once a second.
  const engine::Vector2 outerArea(backgroundAreaSize.x * 2.0f, backgroundAreaSize.y * 2.0f);
  while (InsideCameraArea(outerArea)) co_await engine::WaitForSeconds(1.0f);
  actor->SetAnimFloat("MoveSpeed", 1.0f);
  SequenceUtil::RunInSlot(this, attackRoutine, AttackTargetRoutine());
}

engine::Sequence Boss::AttackTargetRoutine() {
  // Counted at the start, so the background pass begun below already takes a random heading and
  // the longer distance.
  ++attackCount;
  engine::Log::Info("Boss.AttackTargetRoutine");
  // Places and turns the actor before movement is switched on; it also calls StopMove, so it has
  // to come before KeepMove.
  ReadyToAttackTarget();
  actor->GetGameObject()->SetActive(true);
  actor->StartAutoMove(false, true, false, kDirectionInterval);
  actor->KeepMove(kKeepMoveTime);
  while (IsTargetAhead()) {
    // Refreshed every frame because the range follows the actor, until its mouth is past the
    // target.
    ShowAttackRange();
    co_await engine::NextFrame();
  }
  HideAttackRangeAction.Invoke();
  while (InsideCameraArea(areaSize * 1.5f)) co_await engine::WaitForSeconds(1.0f);
  StartBackgroundMove();
  // The new background pass is already running during this delay, so IsAttacking stays true
  // alongside IsBackgroundMoving for that time. The growth then speeds up a boss that has finished
  // its approach.
  co_await engine::WaitForSeconds(kReturnDelay);
  StartIncreaseSpeed();
}

void Boss::ReadyToAttackTarget() {
  if (actor == nullptr || target == nullptr) return;
  actor->SetLevel(kAttackLevel);
  // Stopped before the attack speed is set, or the next growth step would multiply that speed by
  // 1.2.
  SequenceUtil::StopInSlot(this, increaseSpeedRoutine);
  actor->curMoveSpeed = AttackSpeed(target->Level);
  attackDirection = AttackDirection(engine::Random::Range(0, 8));
  // Starting back along the heading makes the pass run through the place where the target stands
  // now; the heading is not corrected later.
  attackStartPosition = target->GetTransform()->Position() - attackDirection * AttackDistance(target->Level, areaSize.x);
  actor->UpdateInfo();
  actor->StopMove();
  actor->GetTransform()->SetPosition(attackStartPosition);
  actor->MoveJoystick(attackDirection);
  actor->TurnImmediately(attackDirection);
  HideGlowEffect();
}

void Boss::ShowAttackRange() {
  // Without a camera the last known screen centre stays in use.
  engine::Camera* camera = mainCamera != nullptr ? mainCamera->Cam() : nullptr;
  if (camera != nullptr) {
    const engine::Vector3 centre = camera->ViewportToWorldPoint(engine::Vector3(0.5f, 0.5f, camera->NearClipPlane()));
    screenCenterWorld = Flat(centre);
  }
  // Turns a world radius into canvas units by projecting a point that far right of the screen
  // centre. Its x is the radius only as long as the centre itself maps to canvas x 0.
  attackRangeCanvasRadius =
      CanvasSpace::WorldToCanvasPos(screenCenterWorld + engine::Vector3(attackRangeRadius, 0.0f, 0.0f)).x;
  ShowAttackRangeAction.Invoke(attackRangeCenter, actor->MoveDirection, attackRangeCanvasRadius, target->Level);
}

engine::Sequence Boss::IncreaseSpeedRoutine() {
  for (;;) {
    actor->curMoveSpeed = std::min(actor->curMoveSpeed * kSpeedGrowth, kMaxGrownSpeed);
    actor->SetAnimBool("DetectPlayer", false);
    co_await engine::WaitForSeconds(kSpeedGrowthStep);
  }
}

engine::Sequence Boss::GlowFollowRoutine() {
  for (int frame = 0;; ++frame) {
    if (glowEffect != nullptr) {
      // Shown on the second frame, once the first has moved it to the actor, so it does not flash
      // at its old place.
      if (frame == 1) glowEffect->SetActive(true);
      // Keeps the marker 40 units deeper than the actor and 50 ahead along its heading.
      glowEffect->GetTransform()->SetPosition(actor->GetTransform()->Position() + engine::Vector3(0.0f, 0.0f, 40.0f) +
                                              actor->MoveDirection * 50.0f);
    }
    co_await engine::NextFrame();
  }
}
