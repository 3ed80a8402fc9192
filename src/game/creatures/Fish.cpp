/*
 * Moves one fish along a 2D heading, turns and scales its model, and lets a flock's leader steer
 * the rest. Init prepares a sleeping fish, waking runs OnEnable, and StartMove then lets
 * FixedUpdate move it. ChangeDirection applies a heading at once or after the fish's reaction
 * delay, and can pass it on through the flock. A leader also polls for players, turns the flock
 * away from them and doubles its speed for a while. Delays, polling and the boost timer are
 * sequences held in slots, which Init clears for each new life.
 */
#include "game/creatures/Fish.h"

#include "common/SequenceUtil.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/CollisionDetector.h"
#include "game/actors/MatchState.h"
#include "game/creatures/FishFlock.h"

namespace {

// Pitch from the vertical heading, yaw showing the side it swims to.
engine::Vector2 SideAngles(engine::Vector2 direction) {
  // Heading (0.6, 0.8) gives pitch -72 and yaw 90; only the sign of x counts, so a steep heading
  // still shows the full side.
  return {direction.y * -90.0f, engine::Mathf::Sign(direction.x) * 90.0f};
}

}  // namespace

// Only the bases are copied; the part pointers start null, so the copy looks up its own model,
// collider and animators instead of driving the original's.
Fish::Fish(const Fish& other) : ComponentClone(other), FishPrey(other), FishSettings(other) {}

void Fish::Awake() {
  FindParts();
  // Made with the fish rather than on its first turn as a leader, so pooled
  // fish taking the lead in play add no component.
  if (GetComponent<CollisionDetector>() == nullptr) AddPlayerDetector();
}

void Fish::AddPlayerDetector() {
  playerDetector = GetGameObject()->AddComponent<CollisionDetector>();
  playerDetector->InitBySphere(engine::LayerMask::GetMask({"Player"}), PlayerDetectRadius);
  playerDetector->SetEnabled(false);
}

void Fish::FindParts() {
  cachedTransform = GetTransform();
  if (cachedTransform->ChildCount() > 0) {
    model = cachedTransform->GetChild(0);
  } else {
    engine::Log::Warning("Fish: " + GetGameObject()->Name() + " has no model child");
    model = cachedTransform;
  }
  boxCollider = GetComponentInChildren<engine::BoxCollider>(true);
  GetComponentsInChildren(animators, true);
}

void Fish::Init(FishFlock* newFlock, bool isLeader) {
  // A fish set up before its first activation has not looked for its parts yet.
  if (cachedTransform == nullptr) FindParts();
  // A delayed heading or boost timer left from an earlier life would disturb this one.
  StopAllSequences();
  directionRoutine = {};
  detectRoutine = {};
  speedUpRoutine = {};

  IsLeader = isLeader;
  flock = newFlock;
  if (boxCollider != nullptr) boxCollider->SetEnabled(true);
  moving = false;
  IsAlive = true;

  curMoveSpeed = engine::Random::Range(1.0f, 1.5f);
  SetAnimatorsEnabled(true);
  SetAnimatorsFloat("MoveSpeed", curMoveSpeed);

  reactionDelay = engine::Random::Range(minReactionDelay, maxReactionDelay);

  cachedTransform->SetLocalScale(engine::Vector3::One());
  // The random size goes on the model, since Update rewrites the scale of the fish's own
  // transform.
  model->SetLocalScale(engine::Vector3::One() * engine::Random::Range(minScale, maxScale));

  // A follower takes its leader's heading when it is woken.
  if (IsLeader) Direction = GetRandomDirection();

  cachedTransform->SetRotation(engine::Quaternion::Identity());
  targetAngles = SideAngles(Direction);
  model->SetLocalRotation(engine::Quaternion::Euler(targetAngles.x, targetAngles.y, 0.0f));

  velocity = engine::Vector3::Zero();
  BlockActivating = true;
  isSpeedUp = false;
}

void Fish::OnEnable() {
  SetAnimatorsFloat("MoveSpeed", curMoveSpeed);
  // Put to sleep during a speed-up, the fish lost the timer that would end it.
  if (isSpeedUp && !speedUpRoutine.IsRunning()) {
    // speedBeforeBoost still holds the undoubled speed; without this the fish would stay fast for
    // good.
    RestoreSpeed();
    EndSpeedUp();
  }
  if (flock == nullptr) return;
  if (playerDetector != nullptr) playerDetector->SetEnabled(false);
  // The leader shares its heading and restarts its look for players on waking; a follower that
  // slept through changes takes the leader's current heading.
  if (IsLeader) {
    flock->ChangeDirection(Direction, true);
    curMoveKeepTime = engine::Random::Range(minMoveKeepTime, maxMoveKeepTime);
    StartDetectPlayer();
  } else if (Fish* leader = flock->Leader; leader != nullptr && leader != this) {
    Direction = leader->Direction;
  }
  engine::Vector3 local = cachedTransform->LocalPosition();
  local.z = 0.0f;
  cachedTransform->SetLocalPosition(local);
  cachedTransform->SetRotation(engine::Quaternion::Identity());
}

void Fish::StartMove() {
  if (skipAnim) SetAnimatorsEnabled(false);
  if (IsLeader) ChangeRandomDirection(false, true);
  moving = true;
}

void Fish::StopMove() { moving = false; }

void Fish::Die() {
  model->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  // Marked dead before RemoveFish, which counts living fish to choose between disbanding and a new
  // leader. IsLeader must still be set there, so LeaveFlock comes last.
  IsAlive = false;
  if (flock != nullptr) flock->RemoveFish(this);
  // A pooled fish must not steer, or be steered by, the flock it left.
  LeaveFlock();
}

void Fish::LeaveFlock() {
  flock = nullptr;
  IsLeader = false;
}

engine::Vector3 Fish::GetFlockPos() const {
  if (flock == nullptr) {
    engine::Log::Warning("Fish.GetFlockPos: " + GetGameObject()->Name() + " has no flock");
    return cachedTransform != nullptr ? cachedTransform->Position() : GetTransform()->Position();
  }
  return flock->GetTransform()->Position();
}

void Fish::FixedUpdate() {
  if (moving) MoveStep();
}

void Fish::MoveStep() {
  const float dt = engine::Time::DeltaTime();
  velocity = engine::Vector3(Direction * curMoveSpeed, 0.0f);
  cachedTransform->SetPosition(cachedTransform->Position() + velocity * dt);
  UpdateRotation(dt);
  if (IsLeader) {
    moveKeepTimer += dt;
    if (moveKeepTimer > curMoveKeepTime) {
      curMoveKeepTime = engine::Random::Range(minMoveKeepTime, maxMoveKeepTime);
      moveKeepTimer = 0.0f;
      // The leader turns at once, while its followers wait out their reaction delays.
      Direction = GetRandomDirection();
      if (flock != nullptr) flock->ChangeDirection(Direction, false);
    }
  }
  // Repeats on each step above the limit; TurnDown leaves a heading that already points down
  // unchanged.
  if (cachedTransform->Position().y > MaxSwimHeight) TurnDown();
}

void Fish::UpdateRotation(float deltaTime) {
  if (ShowSide) {
    targetAngles = SideAngles(Direction);
  } else if (Direction != engine::Vector2::Zero()) {
    targetAngles = {Direction.y * -90.0f, Direction.x * 90.0f};
  } else {
    targetAngles.y = targetAngles.y > 0.0f ? 90.0f : -90.0f;
  }
  // Covers a share of the remaining angle per step: turnSpeed 5 and a step of 0.02 s give 0.1, so
  // a turn from -90 to 90 first reaches -72 and slows towards the end.
  curAngles.y = engine::Mathf::Lerp(curAngles.y, targetAngles.y, turnSpeed * deltaTime);
  curAngles.x = engine::Mathf::Lerp(curAngles.x, targetAngles.x, rotateSpeed * deltaTime);
  model->SetLocalRotation(engine::Quaternion::Euler(curAngles.x, curAngles.y, 0.0f));
}

engine::Vector2 Fish::GetRandomDirection() {
  const float a = engine::Random::Range(-1.0f, 1.0f);
  const float b = engine::Random::Range(-1.0f, 1.0f);
  return engine::Vector3(b, a, 0.0f).Normalized().ToVector2();
}

void Fish::ChangeDirection(engine::Vector2 newDirection, bool immediate, bool propagate) {
  if (immediate) {
    // A delayed change still waiting would otherwise overwrite this heading later.
    SequenceUtil::StopInSlot(this, directionRoutine);
    Direction = newDirection;
  } else if (GetGameObject()->ActiveInHierarchy()) {
    SequenceUtil::RunInSlot(this, directionRoutine, DelayedDirection(newDirection));
  }
  // The flock calls back with propagate false, so the change goes out only once. It skips the
  // leader, which is why TurnDown and OnCollisionStay go through Steerer.
  if (propagate && flock != nullptr) flock->ChangeDirection(newDirection, immediate);
}

engine::Sequence Fish::DelayedDirection(engine::Vector2 newDirection) {
  if (reactionDelay != 0.0f) co_await engine::WaitForSeconds(reactionDelay);
  Direction = newDirection;
}

void Fish::ChangeRandomDirection(bool immediate, bool propagate) {
  ChangeDirection(GetRandomDirection(), immediate, propagate);
}

Fish* Fish::Steerer() {
  if (IsLeader || flock == nullptr) return this;
  Fish* leader = flock->Leader;
  return leader != nullptr ? leader : this;
}

void Fish::TurnDown() {
  // Heading (0.6, 0.8) becomes (0.6, -0.8).
  Direction.y = -engine::Mathf::Abs(Direction.y);
  // A follower turns its leader, so the whole flock turns at once.
  Steerer()->ChangeDirection(Direction, true, true);
}

bool Fish::ComesFromOutside(const engine::Collider& water) const {
  const auto* box = dynamic_cast<const engine::BoxCollider*>(&water);
  // Only boxes are measured; any other water shape turns every fish it meets.
  if (box == nullptr) return true;
  // Measured in the water's own space, so its rotation and scale are accounted for. With a half
  // size of (10, 5, 2), a fish at (3, 6, 0) is outside because 6 exceeds 5; one exactly on a face
  // counts as inside.
  const engine::Vector3 local =
      water.GetTransform()->InverseTransformPoint(cachedTransform->Position()) - box->Center();
  const engine::Vector3 half = box->Size() * 0.5f;
  return engine::Mathf::Abs(local.x) > half.x || engine::Mathf::Abs(local.y) > half.y ||
         engine::Mathf::Abs(local.z) > half.z;
}

void Fish::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject()->Layer() != engine::LayerMask::NameToLayer("WaterArea")) return;
  // A fish woken or handed out inside the water it swims in meets the water
  // afresh; only one coming back into it from above is turned down.
  if (cachedTransform != nullptr && ComesFromOutside(other)) TurnDown();
}

// Runs again while the contact lasts, so new headings are drawn until one leads away.
void Fish::OnCollisionStay(const engine::Collision& /*collision*/) { Steerer()->ChangeRandomDirection(true, true); }

void Fish::StartDetectPlayer() {
  // A leader chosen while asleep starts looking in OnEnable instead.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  SequenceUtil::RunInSlot(this, detectRoutine, DetectPlayerSequence());
}

engine::Sequence Fish::DetectPlayerSequence() {
  playerDetector = GetComponent<CollisionDetector>();
  if (playerDetector == nullptr) {
    AddPlayerDetector();
    co_await engine::NextFrame();
  }
  // The fish polls the detector itself; the detector does no work of its own.
  playerDetector->SetEnabled(false);

  for (;;) {
    if (playerDetector->DetectCollision()) {
      const std::vector<engine::Collider*>& results = playerDetector->DetectedResults();
      // Slots past the count still hold what older queries found.
      const int count = playerDetector->DetectedCount();
      engine::Vector3 threat = engine::Vector3::Zero();
      for (int i = 0; i < count; ++i) {
        const engine::Collider* hit = results[static_cast<std::size_t>(i)];
        if (hit == nullptr) continue;
        const engine::Vector3 position = hit->GetTransform()->Position();
        // Zero means no hit taken yet. Each further hit is averaged with the result so far, so
        // later ones weigh more: x positions 2, 4 and 8 give 2, 3, then 5.5.
        threat = threat == engine::Vector3::Zero() ? position : (threat + position) * 0.5f;
      }
      const engine::Vector2 flee = (cachedTransform->Position() - threat).ToVector2();
      const float length = flee.Magnitude();
      // A fish at (3, -20) with the threat at (0, -24) gets (3, 4) / 5 = (0.6, 0.8). The length
      // test avoids dividing by nearly zero and gives a zero heading instead.
      ChangeDirection(length > 1e-5f ? flee / length : engine::Vector2::Zero(), true, true);
      SpeedUpWithFlock();
    }
    // During a boost the loop only waits frame by frame, so no new flight heading is worked out
    // until the speed is back to normal.
    co_await engine::WaitForSeconds(DetectInterval);
    while (isSpeedUp) co_await engine::NextFrame();
  }
}

void Fish::SpeedUpWithFlock() {
  if (isSpeedUp) return;
  SpeedUp(FleeBoostTime);
  if (flock != nullptr) flock->SpeedUp(FleeBoostTime);
}

void Fish::SpeedUp(float duration) {
  // A boost on top of another would save the doubled speed as the one to restore. Speed 1.2
  // becomes 2.4 and returns to 1.2.
  if (isSpeedUp) return;
  isSpeedUp = true;
  SequenceUtil::RunInSlot(this, speedUpRoutine, SpeedUpTimer(duration));
  speedBeforeBoost = curMoveSpeed;
  curMoveSpeed *= 2.0f;
}

engine::Sequence Fish::SpeedUpTimer(float duration) {
  co_await engine::WaitForSeconds(duration);
  EndSpeedUp();
  RestoreSpeed();
}

void Fish::Update() {
  const float level = static_cast<float>(MatchState::LocalPlayerLevel());
  // Level 3 gives 1.3; with a model child drawn at 0.8, the two scales together make 1.04.
  cachedTransform->SetLocalScale(engine::Vector3::One() * (1.0f + level * 0.1f));
}

void Fish::SetAnimatorsEnabled(bool enabled) {
  for (engine::Animator* animator : animators) animator->SetEnabled(enabled);
}

void Fish::SetAnimatorsFloat(std::string_view name, float value) {
  for (engine::Animator* animator : animators) animator->SetFloat(name, value);
}
