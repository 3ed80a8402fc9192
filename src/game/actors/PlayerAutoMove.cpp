/*
 * Steers an actor automatically and draws random names, countries and colours. StartAutoMove
 * installs the movement step and starts frame-by-frame sequences that steer by writing
 * inputDirection: wandering with obstacle probes and, for actors that are not local, scans for
 * rivals. A scan can start a flight, and a flight ends by looking for fish to chase. The sequences
 * share the flags escaping, detectPaused and keepMove, which decide who may steer or scan in a
 * frame. StopMove ends the movement once the actor is no longer jumping. The static draws at the
 * end use saved preferences and data tables, and none of the steering state.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "common/SequenceUtil.h"
#include "data/DataManager.h"
#include "data/NameGenerator.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/Utf8.h"
#include "game/actors/Character.h"
#include "game/actors/FishPrey.h"
#include "game/actors/LevelDesignTool.h"
#include "game/actors/Player.h"

namespace {

// Table names are cut to this many characters.
constexpr std::size_t kMaxTableNameLength = 5;
// In world units, measured from the ray start.
constexpr float kObstacleProbeLength = 1.0f;
// Scans rest this long after each one that found somebody, and after a flight.
constexpr double kDetectPauseTime = 3.0;
constexpr double kUnstickDelay = 1.0;
// Seconds from the end of one chase to the next look for fish.
constexpr double kChasePause = 1.0;
constexpr double kObstacleLogInterval = 1.0;

// The entries of "country_names" missing from "country_names_high", worked out
// once for the tables as they stand.
struct OtherCountries {
  std::size_t allCount = 0;
  std::size_t highCount = 0;
  bool built = false;
  std::vector<std::string> names;
};

// The static bool makes the registration happen once, on first use. The reset callback reaches the
// cache by calling this function again, so it must run after that first call has finished.
OtherCountries& TheOtherCountries() {
  static OtherCountries cache;
  static const bool registered = (engine::StaticResets::Register([] { TheOtherCountries() = OtherCountries{}; }), true);
  (void)registered;
  return cache;
}

// Staleness is judged by the two entry counts, so a table edited without changing its size shows
// up here only after the registered reset. The returned reference points into the cache and its
// contents change on a rebuild.
const std::vector<std::string>& OtherCountryNames() {
  const std::vector<std::string>& all = DataManager::CountryNames();
  const std::vector<std::string>& high = DataManager::CountryNamesHigh();
  OtherCountries& cache = TheOtherCountries();
  if (!cache.built || cache.allCount != all.size() || cache.highCount != high.size()) {
    cache.built = true;
    cache.allCount = all.size();
    cache.highCount = high.size();
    cache.names.clear();
    for (const std::string& name : all) {
      if (std::find(high.begin(), high.end(), name) == high.end()) cache.names.push_back(name);
    }
  }
  return cache.names;
}

// The list must not be empty. The integer Range leaves out its upper bound, so three names give
// indices 0 to 2.
const std::string& PickOne(const std::vector<std::string>& names) {
  return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

// A zero on either side gives false: a wall with normal (-1, 0) can block the x axis but not the y
// axis.
bool OppositeSigns(float a, float b) { return (a > 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f); }

}  // namespace

void Player::StartAutoMove(bool title, bool detectCollide) { StartAutoMove(title, detectCollide, true, 2.0f); }

// AutoInput is not set here, yet OnCollisionStay needs it before it will turn a stuck actor.
void Player::StartAutoMove(bool title, bool detectCollide, bool scanPlayers, float changeDirectionInterval) {
  // A stop may still be waiting for a jump to end; left running, it would hide the actor after
  // this new start.
  SequenceUtil::StopInSlot(this, stopMoveSequence);
  if (rigidBody != nullptr) {
    rigidBody->SetIsKinematic(false);
    rigidBody->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  moveStepAction = &Player::UpdateMovement;
  // A sequence cut off during its wait never reaches the line that clears its flag. A leftover
  // escaping or keepMove would leave AutoMoveSequence idling, and a leftover detectPaused would
  // block the scans.
  escaping = false;
  detectedPlayer.Reset();
  detectPaused = false;
  keepMove = false;
  if (Character != nullptr) Character->ResetLayerWeight();
  SequenceUtil::RunInSlot(this, autoMoveSequence, AutoMoveSequence(title, detectCollide, changeDirectionInterval));
  if (!IsLocal && scanPlayers) SequenceUtil::RunInSlot(this, scanPlayersSequence, ScanPlayersSequence());
}

engine::Vector3 Player::GetRandomDirection() const {
  // UnstickSequence can finish while KeepMove is holding the heading; returning the current
  // direction keeps that hold intact.
  if (keepMove) return engine::Vector3(inputDirection.x, inputDirection.y, 0.0f);
  const float x = engine::Random::Range(-1.0f, 1.0f);
  // Half the range of x, which favours shallow headings. A draw of (0.6, 0.45) has length 0.75 and
  // becomes (0.8, 0.6).
  const float y = engine::Random::Range(-0.5f, 0.5f);
  const engine::Vector2 direction = engine::Vector2(x, y).Normalized();
  return engine::Vector3(direction.x, direction.y, 0.0f);
}

// Wanders until stopped from outside. The interval timer stands still while keepMove or escaping
// is set, because those frames skip the code that advances it.
engine::Sequence Player::AutoMoveSequence(bool title, bool detectCollide, float interval) {
  float t = 0.0f;
  std::array<engine::RaycastHit, ObstacleHitCount> hits{};
  for (;;) {
    if (keepMove || escaping) {
      co_await engine::NextFrame();
      continue;
    }
    if (inputDirection == engine::Vector3::Zero()) {
      inputDirection = GetRandomDirection();
      if (title) {
        inputDirection.y = 0.0f;
        inputDirection.Normalize();
      }
      // A fresh start heads level or downward, away from the surface: (0.8, 0.6) becomes (0.8,
      // -0.6). Later changes of direction may point up.
      if (inputDirection.y > 0.0f) inputDirection.y = -inputDirection.y;
    }
    if (!title && t > interval) {
      t = 0.0f;
      inputDirection = GetRandomDirection();
    }
    const bool blocked = detectCollide && ProbeObstacle(hits, ObstacleMask);
    if (title) {
      inputDirection.y = 0.0f;
    } else if (blocked) {
      inputDirection = GetRandomDirection();
      // Turning away from an obstacle also rests the scans, so no new flight begins during that
      // pause.
      SequenceUtil::RunInSlot(this, detectPauseSequence, DetectPauseSequence());
    }
    // Flattening y shortens the vector, so length 1 is restored here: (0.8, -0.6) becomes (0.8, 0)
    // and then (1, 0).
    inputDirection.Normalize();
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
}

// Casts along MoveDirection, where the body is heading, but compares the normals with
// inputDirection, where it is being steered. With a wall normal of (-1, 0), an input of (0.8,
// -0.6) is blocked. Once the input is (-0.8, 0.6) the wall no longer counts, even if the body is
// still turning.
bool Player::ProbeObstacle(std::array<engine::RaycastHit, ObstacleHitCount>& hits, int mask) {
  const engine::Vector3 start = rayStart != nullptr ? rayStart->Position() : BodyPosition();
  const engine::Vector3 origin(start.x, start.y, 0.0f);
  const engine::Vector3 direction = engine::Vector3(MoveDirection.x, MoveDirection.y, 0.0f).Normalized();
  // The caller reuses the array each frame and the cast fills only the slots it hits. A zero
  // normal marks a slot as empty, so old hits must be wiped first.
  for (engine::RaycastHit& hit : hits) hit.normal = engine::Vector3::Zero();
  if (direction == engine::Vector3::Zero()) return false;
  engine::Physics::RaycastNonAlloc(engine::Ray(origin, direction), hits, kObstacleProbeLength, mask);

  bool blockedX = false;
  bool blockedY = false;
  for (const engine::RaycastHit& hit : hits) {
    if (hit.normal == engine::Vector3::Zero()) continue;
    if (OppositeSigns(hit.normal.x, inputDirection.x)) blockedX = true;
    if (OppositeSigns(hit.normal.y, inputDirection.y)) blockedY = true;
  }
  if (!blockedX && !blockedY) return false;
  detectedPlayer.Reset();
  return true;
}

engine::Sequence Player::ScanPlayersSequence() {
  for (;;) {
    if (!escaping && !detectPaused) ScanNearbyPlayers();
    co_await engine::NextFrame();
  }
}

// Looks at up to ScanHitCount colliders, and the actor's own may take up some of those slots. The
// nearest other active actor decides the reaction; one of equal level causes neither the animation
// nor a flight.
void Player::ScanNearbyPlayers() {
  lastDetectedPlayer = detectedPlayer;
  playerHits.fill(nullptr);
  const engine::Vector3 position = BodyPosition();
  engine::Physics::OverlapSphereNonAlloc(position, detectRadius, playerHits, PlayerBodyMask);

  Player* nearest = nullptr;
  float nearestDistance = engine::Mathf::Infinity;
  for (engine::Collider* collider : playerHits) {
    if (collider == nullptr) continue;
    Player* other = collider->GetGameObject()->GetComponentInParent<Player>();
    if (other == nullptr || other == this || !other->GetGameObject()->ActiveInHierarchy()) continue;
    const float distance = engine::Vector3::Distance(position, collider->GetTransform()->Position());
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = other;
    }
  }
  if (nearest == nullptr) {
    SetAnimBool("DetectPlayer", false);
    lastDetectedPlayer.Reset();
    detectedPlayer.Reset();
    return;
  }

  detectedPlayer = nearest;
  if (nearest->Level < Level) SetAnimBool("DetectPlayer", true);
  if (lastDetectedPlayer.Get() != nearest) {
    const float roll = engine::Random::Range(0.0f, 100.0f);
    // The roll lies between 0 and 100, so the probability is a percentage: at 30, a roll of 29.5
    // flees and 45 does not.
    if (Level < nearest->Level && roll < static_cast<float>(LevelDesignTool::EnemyEscapeProbability())) {
      // A chase also writes inputDirection every frame and would compete with the flight.
      SequenceUtil::StopInSlot(this, fishChaseSequence);
      StartSequence(EscapeSequence());
    }
    SequenceUtil::RunInSlot(this, detectPauseSequence, DetectPauseSequence());
  }
  // A flight needs the rival kept, as EscapeSequence reads it each frame. Otherwise it is
  // forgotten, so a rival still near after the pause counts as new and gets another roll.
  if (!escaping) detectedPlayer.Reset();
}

engine::Sequence Player::DetectPauseSequence() {
  detectPaused = true;
  co_await engine::WaitForSeconds(kDetectPauseTime);
  detectPaused = false;
}

engine::Sequence Player::EscapeSequence() {
  escaping = true;
  float t = 0.0f;
  const auto escapeTime = static_cast<float>(LevelDesignTool::EnemyEscapeTime());
  for (;;) {
    Player* threat = detectedPlayer.Get();
    // Level is tested every frame, so a flight ends early if the actor catches up with the threat.
    if (threat == nullptr || t >= escapeTime || Level >= threat->Level || !threat->IsAlive) break;
    // Points straight away from the threat: an actor at (3, 1) and a threat at (0, -3) give (3,
    // 4), normalized to (0.6, 0.8).
    inputDirection = (BodyPosition() - threat->BodyPosition()).Normalized();
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  escaping = false;
  detectedPlayer.Reset();
  SequenceUtil::RunInSlot(this, detectPauseSequence, DetectPauseSequence());
  FindFishToChase();
}

// The reference holds the fish's Behaviour, so it is cast back here; the result is null when the
// reference is empty.
FishPrey* Player::ChasedFish() const {
  engine::Behaviour* fish = chasedFish.Get();
  return fish != nullptr ? dynamic_cast<FishPrey*>(fish) : nullptr;
}

// Takes the first suitable fish in the order the overlap returns them, not the nearest. Without
// one, no chase is started.
void Player::FindFishToChase() {
  foodHits.fill(nullptr);
  engine::Physics::OverlapSphereNonAlloc(BodyPosition(), detectRadius, foodHits, FoodMask);
  for (engine::Collider* collider : foodHits) {
    if (collider == nullptr || !collider->GetGameObject()->ActiveInHierarchy()) continue;
    FishPrey* fish = collider->GetGameObject()->GetComponentInParent<FishPrey>();
    // The level-up item and the background fish swim without a flock: there is
    // no flock to head for.
    if (fish == nullptr || !fish->HasFlock()) continue;
    chasedFish = &fish->PreyBehaviour();
    SequenceUtil::RunInSlot(this, fishChaseSequence, ChaseFishSequence());
    return;
  }
}

engine::Sequence Player::ChaseFishSequence() {
  float t = 0.0f;
  const FishPrey* fish = ChasedFish();
  // Read once, so the actor heads for where the flock was when the chase began, even if the flock
  // moves on.
  const engine::Vector3 target = fish != nullptr ? fish->GetFlockPos() : BodyPosition();
  inputDirection = (target - BodyPosition()).Normalized();
  const auto chaseTime = static_cast<float>(LevelDesignTool::EnemyChaseTime());
  while (t < chaseTime) {
    const float side = engine::Mathf::Sign(inputDirection.x);
    inputDirection = (target - BodyPosition()).Normalized();
    // Once the flock lies on the other side, it has been passed.
    if (engine::Mathf::Sign(inputDirection.x) != side) break;
    co_await engine::NextFrame();
    t += engine::Time::DeltaTime();
  }
  chasedFish.Reset();
  co_await engine::WaitForSeconds(kChasePause);
  // Kept as the last step, because it may start a new chase in the very slot this sequence runs
  // in.
  FindFishToChase();
}

void Player::OnCollisionStay(const engine::Collision& collision) {
  // Contact repeats step after step, and the flag keeps a single wait running. This comes before
  // the layer test, so contact with any layer can trigger it; the test below limits only the
  // logging.
  if (AutoInput && !unstickWaiting) StartSequence(UnstickSequence());
  const engine::GameObject* other = collision.GetGameObject();
  if (other == nullptr || !engine::LayerMask(ObstacleMask).Contains(other->Layer())) return;
  // A resting contact lasts many steps, for every actor against a wall: one
  // line a second each is enough to follow it, for developers only.
  const double now = engine::Time::GameTimeAsDouble();
  // The last log time starts far in the past, so an actor's first contact is logged at once.
  if (now - lastObstacleLogTime >= kObstacleLogInterval) {
    lastObstacleLogTime = now;
    const engine::Vector3 normal =
        collision.ContactCount() > 0 ? collision.GetContact(0).normal : engine::Vector3::Zero();
    // A unit normal needs at most 48 characters, such as three values of "-1.000"; snprintf would
    // cut anything longer than the buffer.
    char line[96];
    std::snprintf(line, sizeof line, "Obstacle contact normal (%.3f, %.3f, %.3f)", static_cast<double>(normal.x),
                  static_cast<double>(normal.y), static_cast<double>(normal.z));
    engine::Log::Debug(line);
  }
}

engine::Sequence Player::UnstickSequence() {
  unstickWaiting = true;
  co_await engine::WaitForSeconds(kUnstickDelay);
  inputDirection = GetRandomDirection();
  unstickWaiting = false;
}

// The hold binds AutoMoveSequence and GetRandomDirection; a flight or a chase does not test
// keepMove and still steers.
void Player::KeepMove(float time) { StartSequence(KeepMoveSequence(time)); }

engine::Sequence Player::KeepMoveSequence(float time) {
  keepMove = true;
  co_await engine::WaitForSeconds(time);
  keepMove = false;
}

void Player::StopMove() {
  if (moveStepAction == nullptr || stopMoveSequence || !GetGameObject()->ActiveInHierarchy()) return;
  SequenceUtil::RunInSlot(this, stopMoveSequence, StopMoveSequence());
}

// Waits out a jump so that the actor does not vanish in mid-air. Clearing moveStepAction makes
// IsMoving false and lets further StopMove calls return at once.
engine::Sequence Player::StopMoveSequence() {
  while (isJumping) co_await engine::NextFrame();
  SetVelocity(engine::Vector3::Zero());
  moveStepAction = nullptr;
  GetGameObject()->SetActive(false);
}

std::string Player::GenerateRandomName() { return NameGenerator::GenerateRandomName(); }

// Picks one of two name tables with even odds, then an index from that table's saved list of
// unused ones.
std::string Player::GetRandomName() {
  const bool make = engine::Random::Range(0, 100) < 50;
  std::vector<int>& unused = make ? PlayerPrefsManager::UnusedNameMake() : PlayerPrefsManager::UnusedNameGenerated();
  const std::vector<std::string>& table = make ? DataManager::EnglishNamesMake() : DataManager::EnglishNamesGenerated();
  // Without names to hand out, a made-up one is used as it comes.
  if (unused.empty() || table.empty()) return GenerateRandomName();

  const int index = unused[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unused.size())))];
  if (make) {
    PlayerPrefsManager::AddUsedNameMake(index);
  } else {
    PlayerPrefsManager::AddUsedNameGenerated(index);
  }
  // The saved index is checked against the table as it is now. It has already been recorded as
  // used, even when it does not fit.
  if (index < 0 || index >= static_cast<int>(table.size())) return GenerateRandomName();
  const std::string& name = table[static_cast<std::size_t>(index)];
  // The cut is a byte offset found by counting characters, so a multi-byte character is not split.
  // "Alexander" becomes "Alexa".
  return name.substr(0, engine::Utf8::OffsetOf(name, kMaxTableNameLength));
}

// Rolls 0 to 29 take the user's own country, 30 to 89 the high list and 90 to 99 the remaining
// countries. An empty source falls through: a roll of 12 without an own country, or 95 without
// others, draws from the high list, then from the full one. The last resort is the saved country,
// which may be empty.
std::string Player::GetRandomCountryName() {
  const int roll = engine::Random::Range(0, 100);
  if (roll < 30) {
    // A user whose device names no region has no country to share.
    std::string own = PlayerPrefsManager::CountryName();
    if (!own.empty()) return own;
  }
  if (roll >= 90) {
    const std::vector<std::string>& others = OtherCountryNames();
    if (!others.empty()) return PickOne(others);
  }
  const std::vector<std::string>& high = DataManager::CountryNamesHigh();
  if (!high.empty()) return PickOne(high);
  const std::vector<std::string>& all = DataManager::CountryNames();
  if (!all.empty()) return PickOne(all);
  return PlayerPrefsManager::CountryName();
}

int Player::GetRandomCharacterColor() {
  const int count = static_cast<int>(ResourceManager::CharacterColorList().size());
  // With a single colour there is no other one to draw.
  if (count < 2) return 0;
  const int selected = PlayerPrefsManager::SelectedColor();
  // Redraws until the colour differs, which can end because there are at least two. With four
  // colours and 2 selected, the result is 0, 1 or 3 with equal odds.
  int color = engine::Random::Range(0, count);
  while (color == selected) color = engine::Random::Range(0, count);
  return color;
}
