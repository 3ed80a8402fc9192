#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collision.h"
#include "game/actors/CollisionDetector.h"

namespace {

using gametest::CreatureTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kNear = 1e-3f;

void ExpectDirection(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
}

Vector2 Away(const Vector3& from, const Vector3& threat) {
  const Vector2 d = (from - threat).ToVector2();
  return d / d.Magnitude();
}

using FishTest = CreatureTest;

struct RandomDirectionCase {
  float a;
  float b;
  Vector2 expected;
};

class FishRandomDirectionTest : public CreatureTest, public ::testing::WithParamInterface<RandomDirectionCase> {};

// The first draw is the vertical part, the second the horizontal one.
TEST_P(FishRandomDirectionTest, NormalisesTheTwoDraws) {
  engine::Random::ScriptFloats({GetParam().a, GetParam().b});
  ExpectDirection(Fish::GetRandomDirection(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Draws, FishRandomDirectionTest,
                         ::testing::Values(RandomDirectionCase{0.0f, 1.0f, {1, 0}},
                                           RandomDirectionCase{1.0f, 0.0f, {0, 1}},
                                           RandomDirectionCase{-0.6f, 0.8f, {0.8f, -0.6f}},
                                           RandomDirectionCase{0.5f, -0.5f, {-0.70711f, 0.70711f}},
                                           // Too short to normalise: no heading.
                                           RandomDirectionCase{0.0f, 0.0f, {0, 0}}));

TEST_F(FishTest, InitStartsANewLife) {
  GameObject* object = engine::Instantiate(*fishPrefab);
  Fish* fish = object->GetComponent<Fish>();
  object->GetTransform()->SetLocalScale(Vector3(4, 4, 4));
  object->GetTransform()->SetLocalEulerAngles(Vector3(0, 40, 0));
  auto* box = object->GetComponent<engine::BoxCollider>();
  box->SetEnabled(false);
  fish->Direction = Vector2(-1, 0);

  // Speed, reaction delay, model scale.
  engine::Random::ScriptFloats({1.25f, 0.75f, 1.1f});
  fish->Init(nullptr, false);

  EXPECT_TRUE(fish->IsAlive);
  EXPECT_FALSE(fish->IsLeader);
  EXPECT_FALSE(fish->HasFlock());
  EXPECT_TRUE(box->Enabled());
  EXPECT_FALSE(fish->IsMoving());
  EXPECT_TRUE(fish->BlockActivating);
  EXPECT_FALSE(fish->IsSpeedUp());
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 1.25f);
  EXPECT_FLOAT_EQ(fish->ReactionDelay(), 0.75f);
  EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
  EXPECT_EQ(fish->Model()->LocalScale(), Vector3::One() * 1.1f);
  EXPECT_EQ(object->GetTransform()->Rotation(), engine::Quaternion::Identity());
  // A follower or a lone fish keeps its heading; the model shows its side.
  ExpectDirection(fish->Direction, {-1, 0});
  EXPECT_FLOAT_EQ(fish->TargetAngles().y, -90.0f);
  EXPECT_NEAR(fish->Model()->LocalEulerAngles().y, 270.0f, kNear);
  EXPECT_EQ(object->GetComponentInChildren<engine::Animator>()->GetFloat("MoveSpeed"), 1.25f);
}

TEST_F(FishTest, ALeaderDrawsItsHeadingAtInit) {
  GameObject* object = engine::Instantiate(*fishPrefab);
  Fish* fish = object->GetComponent<Fish>();
  engine::Random::ScriptFloats({1.0f, 0.0f, 1.0f, 1.0f, 0.0f});
  fish->Init(nullptr, true);
  ExpectDirection(fish->Direction, {0, 1});
  EXPECT_FLOAT_EQ(fish->TargetAngles().x, -90.0f);
  EXPECT_FLOAT_EQ(fish->TargetAngles().y, 90.0f);
}

TEST_F(FishTest, SwimsAlongItsHeadingEveryPhysicsStep) {
  Fish* fish = LoneFish({0, -50, 0});
  fish->Direction = Vector2(0.6f, -0.8f);
  fish->curMoveSpeed = 2.0f;
  fish->StartMove();
  Steps(10);
  const Vector3 position = fish->GetTransform()->Position();
  EXPECT_NEAR(position.x, 0.6f * 2.0f * 0.2f, kNear);
  EXPECT_NEAR(position.y, -50.0f - 0.8f * 2.0f * 0.2f, kNear);
  EXPECT_EQ(fish->Velocity(), Vector3(1.2f, -1.6f, 0.0f));
  fish->StopMove();
  Steps(5);
  EXPECT_EQ(fish->GetTransform()->Position(), position);
}

struct RotationCase {
  const char* name;
  bool showSide;
  Vector2 direction;
  float previousYaw;
  Vector2 target;  // pitch, yaw
};

class FishRotationTest : public CreatureTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(FishRotationTest, TurnsTheModelTowardsItsTargets) {
  const RotationCase& c = GetParam();
  Fish* fish = LoneFish();
  fish->ShowSide = c.showSide;
  // Set up the previous yaw target through a first step with a sideways heading.
  fish->Direction = Vector2(c.previousYaw > 0.0f ? 1.0f : -1.0f, 0.0f);
  fish->curMoveSpeed = 0.0f;
  fish->StartMove();
  Steps(1);
  const Vector2 before = fish->CurAngles();

  fish->Direction = c.direction;
  Steps(1);
  EXPECT_FLOAT_EQ(fish->TargetAngles().x, c.target.x) << c.name;
  EXPECT_FLOAT_EQ(fish->TargetAngles().y, c.target.y) << c.name;
  // One step eases by turnSpeed (yaw) and rotateSpeed (pitch) times the step.
  EXPECT_NEAR(fish->CurAngles().y, before.y + (c.target.y - before.y) * 5.0f * 0.02f, kNear) << c.name;
  EXPECT_NEAR(fish->CurAngles().x, before.x + (c.target.x - before.x) * 10.0f * 0.02f, kNear) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FishRotationTest,
    ::testing::Values(RotationCase{"side_right", true, {1, 0}, 90, {0, 90}},
                      RotationCase{"side_left", true, {-1, 0}, 90, {0, -90}},
                      RotationCase{"side_up", true, {0, 1}, -90, {-90, 90}},
                      RotationCase{"side_down_left", true, {-0.6f, -0.8f}, 90, {72, -90}},
                      RotationCase{"side_zero_is_right", true, {0, 0}, -90, {0, 90}},
                      RotationCase{"free_diagonal", false, {0.6f, 0.8f}, 90, {-72, 54}},
                      RotationCase{"free_up", false, {0, 1}, 90, {-90, 0}},
                      RotationCase{"free_zero_keeps_right", false, {0, 0}, 90, {0, 90}},
                      RotationCase{"free_zero_keeps_left", false, {0, 0}, -90, {0, -90}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnDownCase {
  float y;
  Vector2 direction;
  Vector2 expected;
};

class FishTurnDownTest : public CreatureTest, public ::testing::WithParamInterface<TurnDownCase> {};

// Above y = -10 a fish's vertical heading is made downward from the next step on.
TEST_P(FishTurnDownTest, KeepsBelowTheSurface) {
  const TurnDownCase& c = GetParam();
  Fish* fish = LoneFish({0, c.y, 0});
  fish->Direction = c.direction;
  fish->curMoveSpeed = 0.0f;
  fish->StartMove();
  Steps(1);
  ExpectDirection(fish->Direction, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Heights, FishTurnDownTest,
                         ::testing::Values(TurnDownCase{-9.0f, {0.6f, 0.8f}, {0.6f, -0.8f}},
                                           TurnDownCase{-9.0f, {0.6f, -0.8f}, {0.6f, -0.8f}},
                                           TurnDownCase{-9.0f, {1, 0}, {1, 0}},
                                           TurnDownCase{-10.0f, {0.6f, 0.8f}, {0.6f, 0.8f}},
                                           TurnDownCase{-20.0f, {0.6f, 0.8f}, {0.6f, 0.8f}}));

TEST_F(FishTest, AFollowerNearTheSurfaceTurnsTheWholeFlock) {
  FishFlock* flock = Flock(3);
  for (Fish* fish : flock->Fishes) {
    fish->maxReactionDelay = 0.0f;
    Wake(fish);
    fish->Direction = Vector2(0.6f, 0.8f);
    fish->curMoveSpeed = 0.0f;
  }
  Fish* follower = flock->Fishes[1];
  follower->GetTransform()->SetPosition(Vector3(0, -9, 0));
  Steps(1);
  for (Fish* fish : flock->Fishes) ExpectDirection(fish->Direction, {0.6f, -0.8f});
}

TEST_F(FishTest, WaterAreaContactsTurnTheFishDown) {
  Fish* fish = LoneFish();
  fish->Direction = Vector2(0.6f, 0.8f);
  GameObject* water = Body("Water", {0, 0, 0}, GameLayers::WaterArea);
  GameObject* rock = Body("Rock", {0, 0, 0}, GameLayers::Obstacle);
  fish->OnTriggerEnter(*rock->GetComponent<engine::SphereCollider>());
  ExpectDirection(fish->Direction, {0.6f, 0.8f});
  fish->OnTriggerEnter(*water->GetComponent<engine::SphereCollider>());
  ExpectDirection(fish->Direction, {0.6f, -0.8f});
}

// The stage's water as the game builds it: a box trigger on "WaterArea",
// here 20 wide and 40 high around (0, -60), deep enough across the play
// plane. Fish carry a kinematic body as in the game, so the physics step
// reports the water to them.
class FishWaterTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Fish* model = fishPrefab->GetComponent<Fish>();
    // No drawn change may come within the steps watched.
    model->minReactionDelay = model->maxReactionDelay = 100.0f;
    model->minMoveKeepTime = model->maxMoveKeepTime = 100.0f;
    auto* body = fishPrefab->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    water = GameObject::Create("Water");
    water->SetLayer(GameLayers::WaterArea);
    water->GetTransform()->SetPosition({0.0f, -60.0f, 0.0f});
    auto* box = water->AddComponent<engine::BoxCollider>();
    box->SetSize({20.0f, 40.0f, 4.0f});
    box->SetIsTrigger(true);
  }

  GameObject* water = nullptr;
};

enum class WaterRole { Leader, Follower, Lone };

struct WokenCase {
  const char* name;
  WaterRole role;
  Vector2 heading;
};

class FishWokenInWaterTest : public FishWaterTest, public ::testing::WithParamInterface<WokenCase> {};

// Waking meets the water afresh; a fish already swimming in it keeps its
// vertical heading, so flocks swim up as well as down.
TEST_P(FishWokenInWaterTest, KeepsTheSignOfItsVerticalHeading) {
  const WokenCase& c = GetParam();
  std::vector<Fish*> watched;
  if (c.role == WaterRole::Lone) {
    Fish* fish = LoneFish({0.0f, -60.0f, 0.0f});
    fish->GetGameObject()->SetActive(false);
    fish->Direction = c.heading;
    Wake(fish);
    watched.push_back(fish);
  } else {
    FishFlock* flock = Flock(2, {0.0f, -60.0f, 0.0f});
    Fish* leader = flock->Leader;
    ASSERT_NE(leader, nullptr);
    Fish* follower = flock->Fishes[0] == leader ? flock->Fishes[1] : flock->Fishes[0];
    leader->Direction = c.heading;
    Wake(leader);
    Wake(follower);
    watched.push_back(c.role == WaterRole::Leader ? leader : follower);
  }
  for (Fish* fish : watched) fish->curMoveSpeed = 0.5f;
  for (int step = 0; step < 25; ++step) {
    Steps(1);
    for (const Fish* fish : watched) {
      ASSERT_EQ(engine::Mathf::Sign(fish->Direction.y), engine::Mathf::Sign(c.heading.y))
          << c.name << " at step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Roles, FishWokenInWaterTest,
                         ::testing::Values(WokenCase{"LeaderUp", WaterRole::Leader, {0.6f, 0.8f}},
                                           WokenCase{"LeaderDown", WaterRole::Leader, {0.6f, -0.8f}},
                                           WokenCase{"FollowerUp", WaterRole::Follower, {-0.6f, 0.8f}},
                                           WokenCase{"LoneUp", WaterRole::Lone, {0.8f, 0.6f}},
                                           WokenCase{"LoneDown", WaterRole::Lone, {0.8f, -0.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fish handed out of the pool straight into the water it will swim in.
TEST_F(FishWaterTest, AFishPulledIntoTheWaterKeepsItsHeading) {
  GameObject* object = ObjectManager::Pull(fishPrefab);
  object->GetTransform()->SetPosition({3.0f, -55.0f, 0.0f});
  Fish* fish = object->GetComponent<Fish>();
  fish->Init(nullptr, false);
  fish->Direction = Vector2(0.0f, 1.0f);
  Wake(fish);
  fish->curMoveSpeed = 0.5f;
  Steps(10);
  ExpectDirection(fish->Direction, {0.0f, 1.0f});
}

// A fish outside the water that swims into it turns down as it arrives.
TEST_F(FishWaterTest, AFishComingIntoTheWaterTurnsDown) {
  Fish* fish = LoneFish({-11.0f, -60.0f, 0.0f});
  fish->GetGameObject()->SetActive(false);
  fish->Direction = Vector2(0.8f, 0.6f);
  Wake(fish);
  fish->curMoveSpeed = 1.0f;
  Steps(5);
  // Still outside the water: nothing has turned it.
  ASSERT_LT(fish->GetTransform()->Position().x, -10.5f - 0.05f);
  ExpectDirection(fish->Direction, {0.8f, 0.6f});
  Steps(40);
  ExpectDirection(fish->Direction, {0.8f, -0.6f});
}

// The lone fish of a stage keeps its heading but for turning down and contacts.
TEST_F(FishTest, ALoneFishChangesHeadingOnlyByContact) {
  Fish* fish = LoneFish({0, -500, 0});
  fish->Direction = Vector2(1, 0);
  fish->StartMove();
  Seconds(20.0f);
  ExpectDirection(fish->Direction, {1, 0});

  engine::Random::ScriptFloats({1.0f, 0.0f});
  fish->OnCollisionStay(engine::Collision());
  ExpectDirection(fish->Direction, {0, 1});
}

TEST_F(FishTest, ALeaderPicksANewHeadingWhenItsKeepTimeIsUp) {
  FishFlock* flock = Flock(2);
  Fish* leader = flock->Fishes[0];
  Fish* follower = flock->Fishes[1];
  leader->minMoveKeepTime = leader->maxMoveKeepTime = 0.5f;
  follower->maxReactionDelay = 0.0f;
  follower->Init(flock, false);
  Wake(follower);
  leader->GetGameObject()->SetActive(true);
  leader->curMoveSpeed = follower->curMoveSpeed = 0.0f;
  leader->StartMove();
  follower->StartMove();
  ASSERT_FLOAT_EQ(leader->CurMoveKeepTime(), 0.5f);
  // At once, replacing the delayed change that StartMove began.
  leader->ChangeDirection(Vector2(1, 0), true, true);

  Steps(20);
  ExpectDirection(leader->Direction, {1, 0});
  engine::Random::ScriptFloats({0.5f, 1.0f, 0.0f});
  Steps(6);
  ExpectDirection(leader->Direction, {0, 1});
  // A follower with no reaction delay takes it at once.
  ExpectDirection(follower->Direction, {0, 1});
}

TEST_F(FishTest, FollowersTakeANonImmediateChangeAfterTheirDelay) {
  FishFlock* flock = Flock(2);
  Fish* follower = flock->Fishes[1];
  follower->minReactionDelay = follower->maxReactionDelay = 0.5f;
  follower->Init(flock, false);
  Wake(follower);
  follower->Direction = Vector2(1, 0);

  follower->ChangeDirection(Vector2(0, -1), false, false);
  Seconds(0.4f);
  ExpectDirection(follower->Direction, {1, 0});
  Seconds(0.2f);
  ExpectDirection(follower->Direction, {0, -1});

  // An immediate change cancels a pending one.
  follower->ChangeDirection(Vector2(-1, 0), false, false);
  follower->ChangeDirection(Vector2(0, 1), true, false);
  Seconds(1.0f);
  ExpectDirection(follower->Direction, {0, 1});
}

TEST_F(FishTest, ASleepingFishIgnoresANonImmediateChange) {
  Fish* fish = LoneFish();
  fish->Direction = Vector2(1, 0);
  fish->GetGameObject()->SetActive(false);
  fish->ChangeDirection(Vector2(0, -1), false, false);
  fish->GetGameObject()->SetActive(true);
  Seconds(2.0f);
  ExpectDirection(fish->Direction, {1, 0});
}

TEST_F(FishTest, AFollowerWokenLaterTakesTheLeadersHeading) {
  FishFlock* flock = Flock(2);
  Fish* leader = flock->Fishes[0];
  Fish* follower = flock->Fishes[1];
  leader->GetGameObject()->SetActive(true);
  leader->Direction = Vector2(0, -1);
  follower->Direction = Vector2(1, 0);
  follower->GetGameObject()->SetActive(true);
  ExpectDirection(follower->Direction, {0, -1});
}

TEST_F(FishTest, DieTurnsTheModelAndLeavesTheFlock) {
  FishFlock* flock = Flock(3);
  Fish* leader = flock->Fishes[0];
  leader->Die();
  EXPECT_FALSE(leader->IsAlive);
  // Out of its flock for good, so a pooled fish never acts on it again.
  EXPECT_FALSE(leader->HasFlock());
  EXPECT_FALSE(leader->IsLeader);
  const Vector3 angles = leader->Model()->LocalEulerAngles();
  EXPECT_NEAR(angles.y, 180.0f, kNear);
  EXPECT_EQ(flock->Fishes.size(), 2u);
}

// A fish that once led a flock and came back from the pool must not steer
// its old flock's fish when it wakes before its new set-up.
TEST_F(FishTest, AReusedFishLeavesItsFormerFlockAlone) {
  FishFlock* former = Flock(3);
  Fish* oldLeader = former->Fishes[0];
  Fish* stays = former->Fishes[2];
  for (Fish* fish : former->Fishes) fish->GetGameObject()->SetActive(true);
  stays->Direction = Vector2(1, 0);
  oldLeader->Direction = Vector2(0, -1);
  oldLeader->Die();
  ObjectManager::Push(oldLeader->GetGameObject());

  // The pool hands it out again and it wakes before its new Init.
  GameObject* again = ObjectManager::Pull(fishPrefab);
  ASSERT_EQ(again, oldLeader->GetGameObject());
  again->SetActive(true);
  ExpectDirection(stays->Direction, {1, 0});
}

TEST_F(FishTest, ClearedFishLeaveTheirFlock) {
  FishFlock* flock = Flock(2);
  std::vector<Fish*> fishes = flock->Fishes;
  flock->ClearFishes();
  for (Fish* fish : fishes) {
    EXPECT_FALSE(fish->HasFlock());
    EXPECT_FALSE(fish->IsLeader);
  }
}

TEST_F(FishTest, GetFlockPosIsWhereTheFlockStands) {
  FishFlock* flock = Flock(2, {7, -40, 0}, {4, 4});
  EXPECT_EQ(flock->Fishes[1]->GetFlockPos(), Vector3(7, -40, 0));

  engine::LogCapture log;
  Fish* lone = LoneFish({3, -60, 0});
  EXPECT_EQ(lone->GetFlockPos(), Vector3(3, -60, 0));
  EXPECT_TRUE(log.Contains("Fish.GetFlockPos: TestFish(Clone) has no flock"));
}

TEST_F(FishTest, GrowsWithTheLocalPlayerLevel) {
  Fish* fish = LoneFish();
  fish->GetTransform()->SetLocalScale(Vector3(3, 3, 3));
  Steps(1);
  // No local player yet: level 0.
  EXPECT_EQ(fish->GetTransform()->LocalScale(), Vector3::One());
}

// --- The leader's watch for players ---------------------------------------

class FishWatchTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    fish = LoneFish({0, -50, 0});
    fish->curMoveSpeed = 1.2f;
  }
  GameObject* Player(const std::string& name, const Vector3& position) {
    return Body(name, position, GameLayers::Player);
  }
  Fish* fish = nullptr;
};

TEST_F(FishWatchTest, AddsOneSleepingDetectorOfRadiusFive) {
  fish->StartDetectPlayer();
  Steps(1);
  auto* detector = fish->GetGameObject()->GetComponent<CollisionDetector>();
  ASSERT_NE(detector, nullptr);
  EXPECT_EQ(fish->PlayerDetector(), detector);
  EXPECT_FALSE(detector->Enabled());
  EXPECT_EQ(detector->shape, DetectShape::Sphere);
  EXPECT_FLOAT_EQ(detector->radius, 5.0f);
  EXPECT_EQ(detector->layerMask, 1 << GameLayers::Player);

  fish->StartDetectPlayer();
  Steps(1);
  std::vector<CollisionDetector*> detectors;
  fish->GetGameObject()->GetComponents(detectors);
  EXPECT_EQ(detectors.size(), 1u);
}

struct FleeCase {
  const char* name;
  std::vector<Vector3> players;
  Vector3 threat;
};

class FishFleeTest : public FishWatchTest, public ::testing::WithParamInterface<FleeCase> {};

// Players fold into one threat in slot order: each one halves the way to it.
TEST_P(FishFleeTest, FleesFromTheFoldedPoint) {
  const FleeCase& c = GetParam();
  for (std::size_t i = 0; i < c.players.size(); ++i) Player("P" + std::to_string(i), c.players[i]);
  fish->StartDetectPlayer();
  Steps(1);
  ExpectDirection(fish->Direction, Away(fish->GetTransform()->Position(), c.threat));
  EXPECT_TRUE(fish->IsSpeedUp());
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 2.4f);
}

INSTANTIATE_TEST_SUITE_P(
    Players, FishFleeTest,
    ::testing::Values(FleeCase{"one", {{3, -50, 0}}, {3, -50, 0}},
                      FleeCase{"two", {{3, -50, 0}, {3, -46, 0}}, {3, -48, 0}},
                      FleeCase{"three", {{3, -50, 0}, {3, -46, 0}, {0, -53, 0}}, {1.5f, -50.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishWatchTest, NoPlayerNoFlight) {
  Player("Far", {10, -50, 0});
  fish->Direction = Vector2(1, 0);
  fish->StartDetectPlayer();
  Seconds(1.0f);
  ExpectDirection(fish->Direction, {1, 0});
  EXPECT_FALSE(fish->IsSpeedUp());
}

// The boost lasts three seconds; the watch does not look meanwhile and a
// second request changes nothing.
TEST_F(FishWatchTest, SpeedUpDoublesTheSpeedForThreeSeconds) {
  GameObject* player = Player("P", {3, -50, 0});
  fish->StartDetectPlayer();
  Steps(1);
  ASSERT_TRUE(fish->IsSpeedUp());
  const Vector2 fled = fish->Direction;

  player->GetTransform()->SetPosition(Vector3(0, -47, 0));
  fish->SpeedUp(3.0f);
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 2.4f);
  Seconds(2.9f);
  ExpectDirection(fish->Direction, fled);
  EXPECT_TRUE(fish->IsSpeedUp());

  player->SetActive(false);
  Seconds(0.2f);
  EXPECT_FALSE(fish->IsSpeedUp());
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 1.2f);
}

// Slots past the count of the last query still hold the players of an older
// one; fleeing from them would flee from players no longer there.
TEST_F(FishWatchTest, FleesOnlyFromThePlayersTheLatestLookFound) {
  Player("P1", {3, -50, 0});
  GameObject* p2 = Player("P2", {3, -46, 0});
  GameObject* p3 = Player("P3", {0, -53, 0});
  fish->StartDetectPlayer();
  Steps(1);
  ASSERT_EQ(fish->PlayerDetector()->DetectedCount(), 3);
  p2->SetActive(false);
  p3->SetActive(false);

  Seconds(3.3f);
  ASSERT_EQ(fish->PlayerDetector()->DetectedCount(), 1);
  ExpectDirection(fish->Direction, Away(fish->GetTransform()->Position(), {3, -50, 0}));
}

// A fish put to sleep during a speed-up loses the timer that ends it; when it
// wakes it swims at its own speed again and can be boosted anew.
TEST_F(FishWatchTest, SleepDuringABoostResetsIt) {
  fish->SpeedUp(3.0f);
  ASSERT_FLOAT_EQ(fish->curMoveSpeed, 2.4f);
  Seconds(1.0f);
  fish->GetGameObject()->SetActive(false);
  Seconds(5.0f);
  fish->GetGameObject()->SetActive(true);
  EXPECT_FALSE(fish->IsSpeedUp());
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 1.2f);

  fish->SpeedUp(3.0f);
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 2.4f);
  Seconds(3.1f);
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 1.2f);
}

// Disabling the component leaves the timer running: the boost ends on time.
TEST_F(FishWatchTest, ADisabledFishKeepsItsBoostTimer) {
  fish->SpeedUp(3.0f);
  fish->SetEnabled(false);
  fish->SetEnabled(true);
  EXPECT_TRUE(fish->IsSpeedUp());
  Seconds(3.1f);
  EXPECT_FALSE(fish->IsSpeedUp());
  EXPECT_FLOAT_EQ(fish->curMoveSpeed, 1.2f);
}

TEST_F(FishWatchTest, TheFlockFleesWithItsLeader) {
  FishFlock* flock = Flock(3, {0, -80, 0});
  Player("P", {3, -80, 0});
  const float followerSpeed = flock->Fishes[1]->curMoveSpeed;
  // The leader looks for players as it wakes: its flock is awake before it.
  for (std::size_t i = flock->Fishes.size(); i-- > 0;) flock->Fishes[i]->GetGameObject()->SetActive(true);
  Fish* leader = flock->Fishes[0];
  Steps(2);
  EXPECT_TRUE(leader->IsSpeedUp());
  for (Fish* member : flock->Fishes) {
    ExpectDirection(member->Direction, {-1, 0});
    EXPECT_TRUE(member->IsSpeedUp());
  }
  EXPECT_FLOAT_EQ(flock->Fishes[1]->curMoveSpeed, followerSpeed * 2.0f);
}

}  // namespace
