/*
 * Carries an actor through its life: set-up, start, continue, death, model changes and pooled
 * effects. Awake finds the child parts and fills the shared level tables and masks. The long Init
 * sets identity and model, then calls the short one, which resets level, motion and flags with the
 * body kinematic. ReadyToStart begins sending the actor's info every frame; StartGame ends that,
 * frees the body and starts the movement. Continue repeats this chain and then grows the actor
 * back to its level.
 */
#include "game/actors/Player.h"

#include <string>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "game/actors/Character.h"
#include "game/actors/ContinueArea.h"

std::vector<int> Player::LevelUpExpList;
std::vector<int> Player::LevelExpList;
std::vector<float> Player::LevelSpeedList;
int Player::ObstacleMask = 0;
int Player::AirAreaMask = 0;
int Player::WaterAreaMask = 0;
int Player::FoodMask = 0;
int Player::PlayerBodyMask = 0;
int Player::MouthProbeMask = 0;
std::int64_t Player::VibrationTime = 0;

namespace {

const bool registered = (engine::StaticResets::Register([] { Player::ResetForTests(); }), true);

// Colliders an actor tree carries; Die reuses the buffer.
constexpr std::size_t kColliderReserve = 16;

}  // namespace

// The found parts and the model are not taken over, so the copy has to find its own in Awake.
Player::Player(const Player& other) : ComponentClone<Player>(other), PlayerSettings(other) {}

void Player::ResetForTests() {
  LevelUpExpList.clear();
  LevelExpList.clear();
  LevelSpeedList.clear();
  ObstacleMask = 0;
  AirAreaMask = 0;
  WaterAreaMask = 0;
  FoodMask = 0;
  PlayerBodyMask = 0;
  MouthProbeMask = 0;
  VibrationTime = 0;
}

void Player::BuildLevelTables() {
  // One list stands for both, as they are filled together. Filled lists are kept, so a changed
  // stored value has no effect until ResetForTests clears them.
  if (LevelUpExpList.empty()) {
    const int expIncrease = PlayerPrefsManager::ExpIncreaseValue();
    LevelUpExpList.assign(LevelTableSize, 0);
    LevelExpList.assign(LevelTableSize, 0);
    for (int i = 1; i < LevelTableSize; ++i) LevelUpExpList[static_cast<std::size_t>(i)] = i * expIncrease;
    // Each total is the sum of the steps before it. With an increase of 10 the steps are 0, 10,
    // 20, 30 and the totals 0, 0, 10, 30, so level 3 is reached at 30.
    for (int i = 0; i + 1 < LevelTableSize; ++i) {
      const auto at = static_cast<std::size_t>(i);
      LevelExpList[at + 1] = LevelExpList[at] + LevelUpExpList[at];
    }
  }
  if (LevelSpeedList.empty()) {
    const float ratio = PlayerPrefsManager::SpeedIncreaseRatio();
    LevelSpeedList.assign(LevelTableSize, 0.0f);
    LevelSpeedList[0] = 1.0f;
    LevelSpeedList[1] = PlayerPrefsManager::InitSpeed();
    // Each level multiplies the speed of the one before: an initial 5 at ratio 1.1 gives 5.5 for
    // level 2 and 6.05 for level 3.
    for (std::size_t i = 2; i < LevelSpeedList.size(); ++i) LevelSpeedList[i] = LevelSpeedList[i - 1] * ratio;
  }
}

void Player::BuildMasks() {
  using engine::LayerMask;
  ObstacleMask = LayerMask::GetMask({"Obstacle", "BattleArea"});
  AirAreaMask = LayerMask::GetMask({"AirArea"});
  WaterAreaMask = LayerMask::GetMask({"WaterArea"});
  FoodMask = LayerMask::GetMask({"Food"});
  // The boss's body has a layer of its own, but it is a body all the same.
  PlayerBodyMask = LayerMask::GetMask({"PlayerBody", "BossBody"});
  // The union of the food and body masks, so one query finds both; a layer added to either belongs
  // here too.
  MouthProbeMask = LayerMask::GetMask({"Food", "PlayerBody", "BossBody"});
}

// Levels outside the table use its nearest end, so growth past MaxTableLevel keeps the last entry.
int Player::TableIndex(int level) {
  if (level < 0) return 0;
  return level > MaxTableLevel ? MaxTableLevel : level;
}

void Player::Awake() {
  // Comes first, because Init and the level speeds read these tables.
  BuildLevelTables();

  engine::Transform* own = GetTransform();
  const std::string& name = GetGameObject()->Name();
  rigidBody = GetComponentInChildren<engine::Rigidbody>(true);
  if (rigidBody == nullptr) engine::Log::Error("Player: " + name + " has no rigid body");
  if (own->ChildCount() > 0) {
    // Chosen by position and not by name, so the order of the children in the template matters.
    pivot = own->GetChild(0);
  } else {
    engine::Log::Error("Player: " + name + " has no pivot child");
  }
  // The named parts sit under the pivot; an older layout had them under the root.
  const auto findPart = [&](const char* part) -> engine::Transform* {
    engine::Transform* found = pivot != nullptr ? pivot->Find(part) : nullptr;
    if (found == nullptr) found = own->Find(part);
    if (found == nullptr) engine::Log::Error("Player: " + name + " has no child \"" + part + "\"");
    return found;
  };
  modelRoot = findPart("Model");
  rayStart = findPart("RayStartPos");
  if (engine::Transform* mouth = findPart("MouthCollider")) {
    mouthCollider = mouth->GetGameObject()->GetComponent<engine::SphereCollider>();
  }
  if (engine::Transform* mouth2 = findPart("Mouth2Collider")) {
    mouth2Collider = mouth2->GetGameObject()->GetComponent<engine::Collider>();
  }
  if (engine::Transform* body = findPart("BodyCollider")) {
    BodyColid = body->GetGameObject()->GetComponent<engine::Collider>();
  }
  if (engine::Transform* surface = own->Find("Surface_Move")) {
    surfaceParticles = surface->GetGameObject()->GetComponent<engine::ParticleSystem>();
  } else {
    engine::Log::Error("Player: " + name + " has no child \"Surface_Move\"");
  }
  animator = GetComponentInChildren<engine::Animator>(true);
  colliderBuffer.reserve(kColliderReserve);

  // The masks are shared and 0 stands for not built, so the first actor to wake builds them for
  // the others.
  if (ObstacleMask == 0) BuildMasks();
}

void Player::FixedUpdate() {
  // Init sets the step to null, so a reset actor does not move here until a movement mode is
  // chosen again.
  if (moveStepAction != nullptr) (this->*moveStepAction)();
}

void Player::Init(engine::Transform* parent, const engine::Vector3& position, int characterId, bool isLocal,
                  int playerIndex, int difficultyLevel, int maxLevel) {
  IsLocal = isLocal;
  homeParent = parent;
  AutoInput = !isLocal;
  PlayerIndex = playerIndex;
  DifficultyLevel = difficultyLevel;
  MaxLevel = maxLevel;

  if (isLocal) {
    CountryName = PlayerPrefsManager::CountryName();
    Name = PlayerPrefsManager::Name();
  } else {
    CountryName = GetRandomCountryName();
    Name = GetRandomName();
  }

  // An actor still held in a rival's mouth when a match is set up again would
  // otherwise sit inside that rival's pooled model, which it may pull as its own.
  if (homeParent != nullptr) GetTransform()->SetParent(homeParent, true);
  // Comes before the position Init below, which resets the animator and enables the mouth collider
  // of whatever model is attached.
  ChangeCharacterModel(characterId);

  ColorId = isLocal ? PlayerPrefsManager::SelectedColor() : GetRandomCharacterColor();
  if (Character != nullptr) {
    Character->SetColor(ColorId);
    Character->Init(isLocal);
  }
  if (!isLocal) detectRadius = initScale * 3.0f;

  Init(position);

  if (mouthCollider != nullptr) mouthCollider->SetRadius(isLocal ? 0.7f : 0.35f);
  God = false;
}

void Player::Init(const engine::Vector3& position) {
  // Stopped before anything is reset, so no sequence of the previous match writes over the new
  // state.
  StopAllSequences();

  // The title speed holds until StartGame, which works from baseMoveSpeed; that falls back to the
  // title speed while the table has no level 1 entry.
  curMoveSpeed = titleMoveSpeed;
  baseMoveSpeed = LevelSpeedList.size() > 1 ? LevelSpeedList[1] : titleMoveSpeed;
  additionalMoveSpeed = 0.0f;
  moveStepAction = nullptr;

  Level = 1;
  curExp = 0.0f;
  TotalExp = 0.0f;

  if (rigidBody != nullptr) {
    rigidBody->SetVelocity(engine::Vector3::Zero());
    // The mode is changed before the body turns kinematic, and StartGame goes the other way round,
    // so neither method pairs ContinuousDynamic with a kinematic body.
    rigidBody->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    rigidBody->SetIsKinematic(true);
  }

  SetIsGrounded(false);
  SetIsJumping(false);
  IsAlive = true;

  // Only the handles are dropped here; the sequences themselves were stopped at the top.
  autoMoveSequence = {};
  stopMoveSequence = {};
  scanPlayersSequence = {};
  lastDetectedPlayer.Reset();
  detectedPlayer.Reset();
  // An unstick wait cut short here would otherwise never clear its flag, and
  // the actor would stop reacting to lasting contacts for good.
  unstickWaiting = false;

  KillNum = 0;
  Combo = 0;
  SetRank(-1);
  keepMove = false;

  inputDirection = GetRandomDirection().Normalized();
  TurnImmediately(inputDirection);

  idleAnimSpeed = 1.0f;
  animator = GetComponentInChildren<engine::Animator>(true);
  if (animator != nullptr) {
    // The animator and its object are switched off and on before the parameters are written, so a
    // restart cannot undo the values set below.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    engine::GameObject* animated = animator->GetGameObject();
    // The actor's own object is never switched here: that would cut the call short.
    if (animated != GetGameObject()) {
      animated->SetActive(false);
      animated->SetActive(true);
    }
    animator->SetFloat("MoveSpeed", 1.0f);
    for (const char* flag : {"Attack", "AttackPlayer", "Jump", "Die", "Ground", "DetectPlayer"}) {
      animator->SetBool(flag, false);
    }
  }

  engine::Transform* own = GetTransform();
  // Without a home (an actor never given one, such as the boss's) it stays where it is in the tree.
  if (homeParent != nullptr) own->SetParent(homeParent, true);
  // Scale and rotation follow the reparenting, which keeps the world pose and so would alter the
  // local values. The world position comes last and no longer depends on the old parent.
  own->SetLocalScale(engine::Vector3(initScale, initScale, initScale));
  own->SetLocalRotation(engine::Quaternion::Identity());
  own->SetPosition(position);

  // Die disables the colliders below the actor, so those needed for play are enabled again.
  if (mouthCollider != nullptr) mouthCollider->SetEnabled(true);
  if (mouth2Collider != nullptr) mouth2Collider->SetEnabled(true);
  if (BodyColid != nullptr) BodyColid->SetEnabled(true);
  if (Character != nullptr && Character->mouthColid != nullptr) Character->mouthColid->SetEnabled(true);

  escaping = false;
  detectPaused = false;
  if (surfaceParticles != nullptr) surfaceParticles->Stop();
  PauseMoving = false;
}

void Player::ReadyToStart() {
  GetGameObject()->SetActive(true);
  SequenceUtil::RunInSlot(this, updateInfoSequence, UpdateInfoSequence());
  idleAnimSpeed = 2.0f;
}

void Player::StartGame() {
  // Only the user's creature gets the upgrade: a base of 5 with an upgrade of 1.2 starts at 6, an
  // opponent at 5.
  curMoveSpeed = baseMoveSpeed * (IsLocal ? PlayerPrefsManager::SpeedUpgradeValue() : 1.0f);
  if (rigidBody != nullptr) {
    rigidBody->SetIsKinematic(false);
    rigidBody->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  SequenceUtil::StopInSlot(this, autoMoveSequence);
  // From here on the info is no longer sent every frame.
  SequenceUtil::StopInSlot(this, updateInfoSequence);
  if (Character != nullptr) Character->ResetLayerWeight();
  StartMove();
  // In its slot: a second start (overtime) must not count the stall twice as fast.
  if (IsLocal) SequenceUtil::RunInSlot(this, levelUpStallSequence, LevelUpStallSequence());
}

void Player::StartAdditionalGame() {
  // StartGame falls back to the level 1 speed, so the speed reached so far is carried across it.
  const float speed = curMoveSpeed;
  AutoInput = false;
  ReadyToStart();
  StartGame();
  curMoveSpeed = speed;
}

void Player::Continue(const ContinueArea* area) {
  if (area == nullptr) {
    engine::Log::Error("Player.Continue: no continue area");
    return;
  }
  // Saved first, because Init sets the level back to 1.
  const int level = Level;
  Init(area->GetPos());
  SetIsJumping(area->OutOfWater);
  if (area->OutOfWater) {
    // Replaces the random direction Init picked, so an actor placed out of the water heads
    // straight down.
    inputDirection = engine::Vector3(0.0f, -1.0f, 0.0f);
    SetAnimBool("Jump", true);
  }
  ReadyToStart();
  StartGame();

  const float ratio = PlayerPrefsManager::ScaleIncreaseRatio();
  engine::Transform* own = GetTransform();
  // Init left level 1 and initScale, so level n takes n - 1 growth steps: level 4 at ratio 1.1
  // ends at 1.331 times initScale.
  for (int i = 2; i <= level; ++i) {
    ++Level;
    own->SetLocalScale(own->LocalScale() * ratio);
  }
  // Has to follow StartGame, which sets the level 1 speed.
  curMoveSpeed = LevelSpeedOf(level, curMoveSpeed);
}

// Unlike Continue, this runs no Init of the actor: level, experience and size carry over, and only
// the model, place and jump state change.
void Player::TryCharacter(const ContinueArea* area) {
  if (area == nullptr) {
    engine::Log::Error("Player.TryCharacter: no continue area");
    return;
  }
  ChangeCharacterModel(PlayerPrefsManager::SelectedCharacter());
  if (Character != nullptr) {
    Character->SetColor(PlayerPrefsManager::SelectedColor());
    Character->Init(true);
  }
  SetPosition(area->GetPos());
  SetIsJumping(area->OutOfWater);
  if (area->OutOfWater) {
    inputDirection = engine::Vector3(0.0f, -1.0f, 0.0f);
    SetAnimBool("Jump", true);
  }
  SequenceUtil::StopInSlot(this, autoMoveSequence);
}

void Player::EndIntroView() {
  // The pivot, the stored angles and the input direction are set together so that they agree on
  // one heading, along positive x.
  if (pivot != nullptr) pivot->SetRotation(engine::Quaternion::Euler(0.0f, -90.0f, 0.0f));
  yawAngles = engine::Vector3(0.0f, -90.0f, 0.0f);
  inputDirection = engine::Vector3(1.0f, 0.0f, 0.0f);
}

void Player::SetPosition(const engine::Vector3& position) { GetTransform()->SetPosition(position); }

void Player::ChangeCharacterModel(int characterId) {
  if (Character != nullptr) {
    // The old model goes back to the pool. Its pointers are cleared at once, because the early
    // returns below would otherwise leave the actor using a model that another may pull.
    ObjectManager::Push(Character->GetGameObject());
    Character = nullptr;
    modelTransform = nullptr;
  }
  CharacterId = characterId;

  const engine::GameObject* prefab = ResourceManager::GetCharacterModel(characterId);
  if (prefab == nullptr) {
    engine::Log::Error("Player.ChangeCharacterModel: no model for character " + std::to_string(characterId));
    // The previous animator may have belonged to the model just pushed, so it is looked up again
    // even on failure.
    animator = GetComponentInChildren<engine::Animator>(true);
    return;
  }
  engine::GameObject* copy = ObjectManager::Pull(prefab);
  if (copy == nullptr) return;
  // The member hides the type of the same name, hence the leading colons.
  Character = copy->GetComponent<::Character>();
  if (Character == nullptr) {
    engine::Log::Error("Player.ChangeCharacterModel: model " + prefab->Name() + " has no Character");
    ObjectManager::Push(copy);
    return;
  }
  if (Character->mouthColid != nullptr) Character->mouthColid->SetEnabled(true);

  modelTransform = copy->GetTransform();
  modelTransform->SetParent(modelRoot != nullptr ? modelRoot : GetTransform(), false);
  const engine::Transform* original = prefab->GetTransform();
  // The pose comes from the template, since a pooled copy may still carry the one its last use
  // left.
  modelTransform->SetLocalPosition(original->LocalPosition());
  modelTransform->SetLocalRotation(original->LocalRotation());
  modelTransform->SetLocalScale(original->LocalScale());
  initModelScale = modelTransform->LocalScale().x;

  copy->SetActive(true);
  Character->Init(IsLocal);
  animator = GetComponentInChildren<engine::Animator>(true);
  if (Level != 1) Character->ShowCrown(1);
}

void Player::ChangeCharacterColor(int colorId) {
  ColorId = colorId;
  if (Character != nullptr) Character->SetColor(colorId);
}

void Player::UseExistCharacterModel() {
  // Adopts a model already in the tree, inactive ones included, so nothing is pulled from the
  // pool.
  Character = GetComponentInChildren<::Character>(true);
  if (Character == nullptr) {
    engine::Log::Error("Player.UseExistCharacterModel: " + GetGameObject()->Name() + " has no model below it");
    return;
  }
  modelTransform = Character->GetTransform();
  Character->Init(IsLocal);
  animator = GetComponentInChildren<engine::Animator>(true);
}

void Player::Die(Player* killer) {
  // Cleared before the actions run, so listeners see a dead actor and a SetRank call from one of
  // them hides the crown.
  IsAlive = false;
  KillPlayer = killer;
  SetAnimBool("Die", true);
  // Inactive children are included, so a part switched on later does not bring back a working
  // collider.
  GetComponentsInChildren(colliderBuffer, true);
  for (engine::Collider* collider : colliderBuffer) collider->SetEnabled(false);
  RemoveRankAction.Invoke(this);
  DieAction.Invoke();
  DieAction2.Invoke(this);
  KilledAction.Invoke(killer);
  // Sent last, after the listeners above have reacted to the death.
  UpdateInfo();
}

void Player::UpdateInfo() { UpdateInfoAction.Invoke(PlayerIndex, this); }

engine::Sequence Player::UpdateInfoSequence() {
  // Has no end of its own: it runs until StartGame stops its slot or Init stops all sequences.
  for (;;) {
    UpdateInfo();
    co_await engine::NextFrame();
  }
}

void Player::SetAnimBool(std::string_view name, bool value) {
  if (animator != nullptr) animator->SetBool(name, value);
}

void Player::SetAnimFloat(std::string_view name, float value) {
  if (animator != nullptr) animator->SetFloat(name, value);
}

void Player::SetAnimEnable(bool enabled) {
  if (animator != nullptr) animator->SetEnabled(enabled);
}

void Player::SetRank(int value) {
  // Stored even without a model, so the rank is known although no crown can show it.
  rank = value;
  if (Character == nullptr) return;
  // Ranks 1 to 3 wear a crown while alive; any other value, such as the -1 from Init, hides it.
  if (value >= 1 && value <= 3 && IsAlive) {
    Character->ShowCrown(value);
  } else if (Character->Crown != nullptr) {
    Character->Crown->SetActive(false);
  }
}

void Player::SetIsJumping(bool value) {
  isJumping = value;
  SetAnimBool("Jump", value);
}

void Player::SetIsGrounded(bool value) {
  isGrounded = value;
  SetAnimBool("Ground", value);
}

void Player::SetVelocity(const engine::Vector3& velocity) {
  if (rigidBody != nullptr) rigidBody->SetVelocity(velocity);
}

float Player::Height() const { return BodyPosition().y; }

void Player::SetHeight(float height) { SetBodyY(height); }

engine::Vector3 Player::MouthPos() const {
  if (Character != nullptr && Character->mouthColid != nullptr) {
    return Character->mouthColid->GetTransform()->Position();
  }
  // Without a model the body's position stands in, so callers still get a usable point.
  return BodyPosition();
}

// Init and Continue scale the three axes alike, so x stands for the whole size.
float Player::BodyScale() const { return GetTransform()->LocalScale().x; }

engine::Vector3 Player::BodyPosition() const {
  return rigidBody != nullptr ? rigidBody->Position() : GetTransform()->Position();
}

void Player::SetBodyY(float y) {
  // Read from the same source that is written below, body or transform, so x and z stay unchanged
  // even when the two differ between physics steps.
  engine::Vector3 position = BodyPosition();
  position.y = y;
  if (rigidBody != nullptr) {
    rigidBody->SetPosition(position);
  } else {
    GetTransform()->SetPosition(position);
  }
}

void Player::SpawnEffect(const engine::GameObject* prefab, const engine::Vector3& position, float scale,
                         float lifetime, bool follow, engine::Transform* target) {
  if (prefab == nullptr) {
    // Shared by all actors, so a missing template is logged once and not at every effect.
    static bool reported = false;
    if (!reported) engine::Log::Error("Player: an effect template is missing; the effect is not shown");
    reported = true;
    return;
  }
  engine::GameObject* copy = ObjectManager::Pull(prefab);
  if (copy == nullptr) return;
  // Placed and scaled while not yet switched on, so a pooled copy does not show up at its last
  // place.
  copy->GetTransform()->SetPosition(position);
  copy->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
  copy->SetActive(true);
  if (auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  // Returns the copy to the pool after its lifetime; the follow sequence gets the same lifetime
  // for that reason.
  ObjectManager::ReservePush(copy, lifetime, false);
  if (follow && target != nullptr) StartSequence(FollowTargetSequence(copy, target, lifetime));
}

engine::Sequence Player::FollowTargetSequence(engine::ObjectRef<engine::GameObject> effect,
                                              engine::ObjectRef<engine::Transform> target, float lifetime) {
  float t = 0.0f;
  // Ends with the effect's lifetime, so it does not go on moving a copy that the pool may have
  // handed out again.
  while (t < lifetime) {
    engine::GameObject* object = effect.Get();
    engine::Transform* follow = target.Get();
    // Both are held weakly and fetched anew each frame, as either may be destroyed during the
    // wait.
    if (object == nullptr || follow == nullptr) co_return;
    object->GetTransform()->SetPosition(follow->Position());
    co_await engine::NextFrame();
    // Added after the wait, so it counts the frame that has just begun.
    t += engine::Time::DeltaTime();
  }
}
