/*
 * Checks the life of a fish flock: filling it from pooled copies, waking and sleeping its fish
 * against the camera's area, passing on the lead, and returning it to the pool. Most tests get a
 * filled flock from the fixture, place fish by hand and call the camera check directly; the timed
 * ones start the flock's own watch and let simulated seconds pass. The order matters in the camera
 * tests, because a new fish is blocked from waking until a check has found it outside. The last
 * tests cover the rectangular areas that supply a flock's settings.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/creatures/FishFlockArea.h"
#include "support/SceneTestSupport.h"

namespace {

using gametest::CreatureTest;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// An area object of the given size at the position, its creation step run.
FishFlockArea* Area(const Vector3& position, Vector2 size, int minFish, int maxFish) {
  GameObject* object = GameObject::Create("Area");
  // Kept inactive until the position and every setting are in place, because the area works out
  // its edges once, at creation, and does not follow later changes of position.
  object->SetActive(false);
  object->GetTransform()->SetPosition(position);
  auto* area = object->AddComponent<FishFlockArea>();
  area->Size = size;
  area->FishType = {1};
  area->FlockSize = {4.0f, 2.0f};
  area->MinFishNum = minFish;
  area->MaxFishNum = maxFish;
  object->SetActive(true);
  return area;
}

class FishFlockTest : public CreatureTest {
 protected:
  // The pool's waiting copies of a template.
  static int Waiting(const std::string& name) {
    // A template that has no group yet counts as zero waiting copies, so callers can compare
    // counts without preparing the pool first.
    const ObjectGroup* group = ObjectManager::FindGroup(name);
    return group != nullptr ? static_cast<int>(group->Objects.size()) : 0;
  }
  // Counts by the object's active flag alone; whether a fish is alive plays no part.
  static int AwakeCount(const FishFlock& flock) {
    return static_cast<int>(std::count_if(flock.Fishes.begin(), flock.Fishes.end(), [](const Fish* fish) {
      return fish->GetGameObject()->ActiveSelf();
    }));
  }
};

TEST_F(FishFlockTest, BuildsEveryFishAsleepWithTheFirstLeading) {
  // The size of 4 by 2 is centred on the flock, so local offsets may reach 2 sideways and 1 up or
  // down, which the bounds below check.
  FishFlock* flock = Flock(4, {10, -40, 0}, {4, 2});
  ASSERT_EQ(flock->Fishes.size(), 4u);
  EXPECT_EQ(flock->Leader, flock->Fishes[0]);
  for (std::size_t i = 0; i < flock->Fishes.size(); ++i) {
    const Fish* fish = flock->Fishes[i];
    EXPECT_EQ(fish->IsLeader, i == 0) << i;
    EXPECT_EQ(fish->Flock(), flock) << i;
    EXPECT_TRUE(fish->IsAlive) << i;
    // Each fish starts blocked, so one that is created within the camera's view cannot pop up
    // there.
    EXPECT_TRUE(fish->BlockActivating) << i;
    EXPECT_FALSE(fish->IsMoving()) << i;
    EXPECT_FALSE(fish->GetGameObject()->ActiveSelf()) << i;
    EXPECT_EQ(fish->GetTransform()->Parent(), flock->GetTransform()) << i;
    const Vector3 local = fish->GetTransform()->LocalPosition();
    EXPECT_LE(std::abs(local.x), 2.0f) << i;
    EXPECT_LE(std::abs(local.y), 1.0f) << i;
    EXPECT_FLOAT_EQ(local.z, 0.0f) << i;
  }
}

TEST_F(FishFlockTest, DrawsItsCountBelowTheAreasMaximum) {
  // The upper bound is exclusive: 3 and 6 allow 3, 4 or 5 fish. Should the three counts be equally
  // likely, 60 rounds miss one of them less than once in a billion runs.
  FishFlockArea* area = Area({0, -40, 0}, {50, 50}, 3, 6);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    GameObject* object = ObjectManager::Pull(flockPrefab);
    object->SetActive(true);
    FishFlock* flock = object->GetComponent<FishFlock>();
    flock->Init(nullptr, area);
    seen.insert(static_cast<int>(flock->Fishes.size()));
    EXPECT_EQ(flock->TotalFishNum, static_cast<int>(flock->Fishes.size()));
    // Given back in each round so that the next Init starts from an empty flock; fish still held
    // would be added to, and the size would no longer match TotalFishNum.
    flock->DespawnFlock();
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(FishFlockTest, EqualBoundsGiveThatCount) {
  // With an exclusive maximum, 4 and 4 would leave nothing to draw from, so equal bounds are a
  // case of their own and give exactly 4.
  FishFlockArea* area = Area({0, -40, 0}, {50, 50}, 4, 4);
  for (int i = 0; i < 5; ++i) {
    GameObject* object = ObjectManager::Pull(flockPrefab);
    object->SetActive(true);
    FishFlock* flock = object->GetComponent<FishFlock>();
    flock->Init(nullptr, area);
    EXPECT_EQ(flock->Fishes.size(), 4u);
    flock->DespawnFlock();
  }
}

TEST_F(FishFlockTest, TakesItsSettingsFromTheArea) {
  GameObject* special = gametest::FishTemplate("TestSpecialFish");
  special->GetComponent<Fish>()->Special = true;
  // The ordinary model list is left as it was, so getting this template shows that the area's
  // SpecialFish flag switches the list the flock picks from.
  registry->specialFishModelList = {special};
  FishFlockArea* area = Area({0, -40, 0}, {50, 50}, 2, 2);
  area->SpecialFish = true;

  GameObject* object = ObjectManager::Pull(flockPrefab);
  object->SetActive(true);
  FishFlock* flock = object->GetComponent<FishFlock>();
  flock->Init(nullptr, area);

  EXPECT_TRUE(flock->SpecialFish);
  // This is the area's FlockSize, not its own 50 by 50 extent.
  EXPECT_EQ(flock->Size, Vector2(4, 2));
  EXPECT_EQ(flock->Type, std::vector<int>{1});
  EXPECT_EQ(flock->fishPrefab, special);
  for (const Fish* fish : flock->Fishes) EXPECT_TRUE(fish->Special);
}

TEST_F(FishFlockTest, WithoutAnAreaKeepsTheTemplatesOwnSettings) {
  // The settings go on the template before the pull, so the pulled copy carries them; with a null
  // area Init leaves them alone and builds 3 fish.
  FishFlock* templateFlock = flockPrefab->GetComponent<FishFlock>();
  templateFlock->TotalFishNum = 3;
  templateFlock->Size = {8, 8};
  GameObject* object = ObjectManager::Pull(flockPrefab);
  object->SetActive(true);
  FishFlock* flock = object->GetComponent<FishFlock>();
  flock->Init(nullptr, nullptr);
  EXPECT_EQ(flock->Fishes.size(), 3u);
  EXPECT_EQ(flock->Size, Vector2(8, 8));
  EXPECT_FALSE(flock->SpecialFish);
}

TEST_F(FishFlockTest, NoFishKeepsTheFormerLeader) {
  FishFlock* flock = Flock(2);
  Fish* formerLeader = flock->Leader;
  // The fish must go first, since Init adds to whatever the flock still holds.
  flock->ClearFishes();
  flock->TotalFishNum = 0;
  flock->Init(nullptr, nullptr);
  EXPECT_TRUE(flock->Fishes.empty());
  // Leader still points at a fish that has gone back to the pool, so a non-null Leader does not
  // prove that the flock has fish; test Fishes for that.
  EXPECT_EQ(flock->Leader, formerLeader);
}

TEST_F(FishFlockTest, AFlockStillHoldingFishIsLoggedAndAddedTo) {
  FishFlock* flock = Flock(2);
  engine::LogCapture log;
  // Init does not empty the flock first: the 2 fish held plus 2 new ones make 4, and the log line
  // is the only sign of it.
  flock->Init(nullptr, nullptr);
  EXPECT_TRUE(log.Contains("!!!!!!!!!!!!!!!!!!!!"));
  EXPECT_EQ(flock->Fishes.size(), 4u);
}

TEST_F(FishFlockTest, PicksOneOfItsModelsForTheWholeFlock) {
  GameObject* second = gametest::FishTemplate("TestFish2");
  registry->fishModelList.push_back(second);
  FishFlock* flock = flockPrefab->GetComponent<FishFlock>();
  flock->Type = {1, 2};
  // The scripted number is an index into Type: 1 selects the entry 2 and so the second model, 0
  // selects the entry 1 and so the first.
  engine::Random::ScriptInts({1});
  EXPECT_EQ(flock->PickFishPrefab(), second);
  engine::Random::ScriptInts({0});
  EXPECT_EQ(flock->PickFishPrefab(), fishPrefab);

  engine::LogCapture log;
  // With no types there is nothing to pick, so the result is null and a line is logged; callers
  // have to allow for null.
  flock->Type.clear();
  EXPECT_EQ(flock->PickFishPrefab(), nullptr);
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(FishFlockTest, ClearFishesGivesEveryFishBack) {
  FishFlock* flock = Flock(3);
  // Read after the flock is built, so the difference of 3 comes from ClearFishes alone.
  const int before = Waiting("TestFish");
  Fish* leader = flock->Leader;
  flock->ClearFishes();
  EXPECT_TRUE(flock->Fishes.empty());
  EXPECT_EQ(Waiting("TestFish"), before + 3);
  EXPECT_EQ(flock->Leader, leader);
  // Clearing an empty flock must change nothing; returning a fish twice would put it in the pool's
  // waiting list twice.
  flock->ClearFishes();
  EXPECT_EQ(Waiting("TestFish"), before + 3);
}

TEST_F(FishFlockTest, ChangesAndBoostsReachOnlyAwakeLivingFollowers) {
  FishFlock* flock = Flock(4);
  Fish* leader = flock->Fishes[0];
  Fish* awake = flock->Fishes[1];
  Fish* asleep = flock->Fishes[2];
  Fish* dead = flock->Fishes[3];
  // Leaves one fish for each state: the leader, an awake follower, a sleeping one and, below, a
  // dead one that is still active.
  for (Fish* fish : {leader, awake, dead}) fish->GetGameObject()->SetActive(true);
  // All start from the same heading, so a fish that was wrongly reached would show a changed
  // direction.
  for (Fish* fish : flock->Fishes) fish->Direction = Vector2(1, 0);
  dead->IsAlive = false;

  flock->ChangeDirection(Vector2(0, -1), true);
  flock->SpeedUp(3.0f);
  EXPECT_EQ(awake->Direction, Vector2(0, -1));
  EXPECT_TRUE(awake->IsSpeedUp());
  for (Fish* fish : {leader, asleep, dead}) {
    EXPECT_EQ(fish->Direction, Vector2(1, 0));
    EXPECT_FALSE(fish->IsSpeedUp());
  }
}

// --- Waking and sleeping against the camera's fish area (7.5 x 15 at the origin)

TEST_F(FishFlockTest, AFishBornInViewStaysHiddenUntilItHasBeenOutside) {
  // The area reaches 3.75 either side of the camera and 7.5 above and below, so a fish at (0, -5)
  // is born in view and still blocked.
  FishFlock* flock = Flock(1, {0, -5, 0});
  Fish* fish = flock->Fishes[0];
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_FALSE(fish->GetGameObject()->ActiveSelf());

  // Being found outside lifts the block but does not wake the fish; that takes a later check that
  // finds it inside.
  fish->GetTransform()->SetPosition(Vector3(20, -5, 0));
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_FALSE(fish->BlockActivating);
  EXPECT_FALSE(fish->GetGameObject()->ActiveSelf());

  fish->GetTransform()->SetPosition(Vector3(3, -5, 0));
  // The result says whether this check woke a fish, not whether one is awake.
  EXPECT_TRUE(flock->CheckFishesInsideCamera());
  EXPECT_TRUE(fish->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(fish->IsMoving());
  // Already awake: nothing more to wake.
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
}

TEST_F(FishFlockTest, AFishLeavingTheAreaStopsAndSleeps) {
  FishFlock* flock = Flock(1, {20, -5, 0});
  Fish* fish = flock->Fishes[0];
  flock->CheckFishesInsideCamera();
  fish->GetTransform()->SetPosition(Vector3(0, -5, 0));
  ASSERT_TRUE(flock->CheckFishesInsideCamera());
  // Just past the half width of 3.75, so the fish counts as outside.
  fish->GetTransform()->SetPosition(Vector3(3.76f, -5, 0));
  flock->CheckFishesInsideCamera();
  EXPECT_FALSE(fish->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(fish->IsMoving());
}

TEST_F(FishFlockTest, OnceTheMatchIsOverNoFishWakes) {
  FishFlock* flock = Flock(2, {20, -5, 0});
  // Lifts the block from both fish while they are outside; without it neither could wake, and the
  // test would prove nothing about the end of the match.
  flock->CheckFishesInsideCamera();
  Fish* inside = flock->Fishes[0];
  Fish* awake = flock->Fishes[1];
  awake->GetTransform()->SetPosition(Vector3(0, -5, 0));
  flock->CheckFishesInsideCamera();
  ASSERT_TRUE(awake->GetGameObject()->ActiveSelf());

  // Only waking stops once the match is over: the fish moved inside stays asleep, while the awake
  // one moved outside is still put to sleep.
  World::IsOver = true;
  inside->GetTransform()->SetPosition(Vector3(0, -5, 0));
  awake->GetTransform()->SetPosition(Vector3(20, -5, 0));
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_FALSE(inside->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(awake->GetGameObject()->ActiveSelf());
}

TEST_F(FishFlockTest, DeadFishAreLeftAlone) {
  FishFlock* flock = Flock(2, {20, -5, 0});
  // Unblocks the fish first, so that being dead is the one thing left to keep it asleep inside the
  // area.
  flock->CheckFishesInsideCamera();
  Fish* dead = flock->Fishes[1];
  dead->IsAlive = false;
  dead->GetTransform()->SetPosition(Vector3(0, -5, 0));
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_FALSE(dead->GetGameObject()->ActiveSelf());
}

// A fish outside the area ends asleep, still and unblocked whichever of the
// three it already was: the check passes over only a fish that is all three.
struct OutsideCase {
  // Becomes the suffix of the test's name through the lambda below, so it must be unique and made
  // of letters, digits and underscores.
  const char* name;
  bool active;
  bool moving;
  bool blocked;
};

// Takes the parameter through WithParamInterface rather than TestWithParam, because CreatureTest
// already brings in the test base class and a second copy would be ambiguous.
class FishFlockOutsideTest : public CreatureTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(FishFlockOutsideTest, EndsAsleepStillAndUnblocked) {
  const OutsideCase& c = GetParam();
  FishFlock* flock = Flock(2, {20, -5, 0});
  // Settles both fish outside first, so the state set up below is the only thing that differs
  // between the cases.
  flock->CheckFishesInsideCamera();
  Fish* fish = flock->Fishes[1];
  if (c.active) fish->GetGameObject()->SetActive(true);
  if (c.moving) fish->StartMove();
  fish->BlockActivating = c.blocked;
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_FALSE(fish->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(fish->IsMoving());
  EXPECT_FALSE(fish->BlockActivating);
  // And it still wakes once it comes inside.
  fish->GetTransform()->SetPosition(Vector3(0, -5, 0));
  // One check is enough here because the previous one cleared the block, even in the cases that
  // started blocked.
  EXPECT_TRUE(flock->CheckFishesInsideCamera());
  EXPECT_TRUE(fish->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(fish->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(States, FishFlockOutsideTest,
                         ::testing::Values(OutsideCase{"AlreadySettled", false, false, false},
                                           OutsideCase{"Awake", true, false, false},
                                           OutsideCase{"AwakeAndMoving", true, true, false},
                                           OutsideCase{"AsleepButMoving", false, true, false},
                                           OutsideCase{"AsleepAndBlocked", false, false, true},
                                           OutsideCase{"AllThree", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishFlockTest, AFishWokenSleptAndWokenAgainBetweenChecksIsTakenAsItStands) {
  FishFlock* flock = Flock(1, {20, -5, 0});
  Fish* fish = flock->Fishes[0];
  flock->CheckFishesInsideCamera();
  fish->GetTransform()->SetPosition(Vector3(0, -5, 0));
  ASSERT_TRUE(flock->CheckFishesInsideCamera());
  // Put to sleep and woken again by others in the same frame, inside the area.
  fish->GetGameObject()->SetActive(false);
  // The check goes by the fish's present state, not by a remembered one, so a sleep and wake
  // between two checks counts as no change and it returns false.
  fish->GetGameObject()->SetActive(true);
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_TRUE(fish->GetGameObject()->ActiveSelf());
  // Put to sleep by others inside the area: the next check wakes it.
  fish->GetGameObject()->SetActive(false);
  EXPECT_TRUE(flock->CheckFishesInsideCamera());
  EXPECT_TRUE(fish->GetGameObject()->ActiveSelf());
  // A blocked fish found awake inside is put back to sleep.
  fish->BlockActivating = true;
  // The block outranks being in view: the fish is put to sleep, and since nothing was woken the
  // result is false.
  EXPECT_FALSE(flock->CheckFishesInsideCamera());
  EXPECT_FALSE(fish->GetGameObject()->ActiveSelf());
}

// --- Eating and the end of a flock ------------------------------------------

TEST_F(FishFlockTest, EatingTheLeaderPromotesTheFirstLivingFish) {
  FishFlock* flock = Flock(4);
  for (Fish* fish : flock->Fishes) fish->GetGameObject()->SetActive(true);
  // Pointers are taken before the leader dies, because a dying fish leaves the list and the later
  // ones move down an index.
  Fish* second = flock->Fishes[1];
  Fish* third = flock->Fishes[2];
  // Makes the next in line unfit, so the lead has to pass over it to the third fish.
  second->IsAlive = false;

  flock->Fishes[0]->Die();
  EXPECT_EQ(flock->Leader, third);
  EXPECT_TRUE(third->IsLeader);
  const int leaders = static_cast<int>(std::count_if(flock->Fishes.begin(), flock->Fishes.end(), [](const Fish* fish) {
    return fish->IsAlive && fish->IsLeader;
  }));
  EXPECT_EQ(leaders, 1);
  // The new leader watches for players.
  Steps(1);
  EXPECT_NE(third->PlayerDetector(), nullptr);
}

TEST_F(FishFlockTest, EatingAFollowerKeepsTheLeader) {
  FishFlock* flock = Flock(3);
  Fish* leader = flock->Leader;
  flock->Fishes[2]->Die();
  EXPECT_EQ(flock->Leader, leader);
  EXPECT_EQ(flock->Fishes.size(), 2u);
}

TEST_F(FishFlockTest, EatingTheLastFishGivesTheFlockBack) {
  FishFlock* flock = Flock(2);
  flock->Fishes[0]->Die();
  EXPECT_TRUE(flock->GetGameObject()->ActiveSelf());
  // The first death removed its fish from the list, so index 0 now holds the survivor.
  Fish* last = flock->Fishes[0];
  last->Die();
  // The flock goes back to the pool instead of being destroyed, which is why the pointer can still
  // be read here.
  EXPECT_FALSE(flock->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(flock->Fishes.empty());
  EXPECT_GE(Waiting("TestFlock"), 1);
}

// Spawned where the camera looks, none of its fish may show: the flock is
// given back at the first scan of its watch, about two seconds on.
TEST_F(FishFlockTest, AFlockNeverAwakeIsGivenBackAfterAboutTwoSeconds) {
  FishFlock* flock = Flock(3, {0, -5, 0});
  flock->StartMoveFishes();
  // The two waits bracket the first scan: the flock is still there at 1.9 seconds and gone by 2.1.
  Seconds(1.9f);
  EXPECT_TRUE(flock->GetGameObject()->ActiveSelf());
  EXPECT_EQ(AwakeCount(*flock), 0);
  Seconds(0.2f);
  EXPECT_FALSE(flock->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(flock->Fishes.empty());
}

TEST_F(FishFlockTest, AFlockWithAnAwakeFishLivesOn) {
  FishFlock* flock = Flock(3, {20, -5, 0});
  // Standing still, they stay in view once woken.
  for (Fish* fish : flock->Fishes) fish->curMoveSpeed = 0.0f;
  flock->StartMoveFishes();
  // Gives the camera check time to find the fish outside and unblock them, yet stays well short of
  // the first scan at about two seconds, which would give back a flock with no fish awake.
  Seconds(0.3f);
  // The camera comes over the flock: its fish have been outside, so they wake.
  camera->GetTransform()->SetPosition(Vector3(20, 0, 0));
  Seconds(0.3f);
  EXPECT_EQ(AwakeCount(*flock), 3);
  // Long enough for the scan to come round again, so an awake fish must keep the flock alive more
  // than once.
  Seconds(5.0f);
  EXPECT_TRUE(flock->GetGameObject()->ActiveSelf());
  EXPECT_EQ(flock->Fishes.size(), 3u);
}

TEST_F(FishFlockTest, AFlockWhoseFishAllFellAsleepIsGivenBack) {
  FishFlock* flock = Flock(2, {20, -5, 0});
  for (Fish* fish : flock->Fishes) fish->curMoveSpeed = 0.0f;
  flock->StartMoveFishes();
  Seconds(0.3f);
  camera->GetTransform()->SetPosition(Vector3(20, 0, 0));
  // Runs past the first scan with both fish awake, so the flock's return below must come from a
  // later scan; the watch does not stop after one pass.
  Seconds(3.0f);
  ASSERT_EQ(AwakeCount(*flock), 2);
  camera->GetTransform()->SetPosition(Vector3(-100, 0, 0));
  Seconds(2.5f);
  EXPECT_FALSE(flock->GetGameObject()->ActiveSelf());
}

TEST_F(FishFlockTest, CopyTakesTheOtherFlocksShapeAndPlacesItselfInItsBox) {
  FishFlock* other = Flock(0, {10, -30, 0}, {4, 6});
  other->Type = {2, 3};
  // Set by hand on a flock built with no fish, so the copied 7 comes from the setting and not from
  // a count of fish.
  other->TotalFishNum = 7;
  other->SpecialFish = true;
  GameObject* object = ObjectManager::Pull(flockPrefab);
  object->SetActive(true);
  FishFlock* copy = object->GetComponent<FishFlock>();
  // Offsets from the other flock's centre, at the limits of its 4 by 6 box: (10 + 2, -30 - 3)
  // gives (12, -33).
  engine::Random::ScriptFloats({2.0f, -3.0f});
  copy->Copy(*other);
  EXPECT_EQ(copy->Type, (std::vector<int>{2, 3}));
  EXPECT_EQ(copy->Size, Vector2(4, 6));
  EXPECT_EQ(copy->TotalFishNum, 7);
  // The special flag is deliberately checked as not copied, although the other flock has it set.
  EXPECT_FALSE(copy->SpecialFish);
  EXPECT_EQ(copy->GetTransform()->Position(), Vector3(12, -33, 0));
}

// --- Flock areas ----------------------------------------------------------------

struct AreaPointCase {
  Vector3 point;
  bool inside;
};

class FishFlockAreaTest : public scenetest::EngineTest, public ::testing::WithParamInterface<AreaPointCase> {};

// The area (10 x 4 at (5, -20)) spans x 0..10 and y -22..-18.
TEST_P(FishFlockAreaTest, EdgesCountAsInside) {
  FishFlockArea* area = Area({5, -20, 0}, {10, 4}, 1, 2);
  EXPECT_EQ(area->CheckPosInsideArea(GetParam().point), GetParam().inside);
}

// Points on an edge or corner are inside, and a hundredth beyond the left, top or bottom edge is
// outside. The last row shows that z is ignored.
INSTANTIATE_TEST_SUITE_P(Points, FishFlockAreaTest,
                         ::testing::Values(AreaPointCase{{5, -20, 0}, true}, AreaPointCase{{0, -20, 0}, true},
                                           AreaPointCase{{10, -18, 0}, true}, AreaPointCase{{0, -22, 0}, true},
                                           AreaPointCase{{-0.01f, -20, 0}, false},
                                           AreaPointCase{{5, -17.99f, 0}, false},
                                           AreaPointCase{{5, -22.01f, 0}, false},
                                           AreaPointCase{{5, -20, 99}, true}));

class FishFlockAreaEdges : public scenetest::EngineTest {};

TEST_F(FishFlockAreaEdges, AreFixedWhenTheAreaIsCreated) {
  FishFlockArea* area = Area({5, -20, 0}, {10, 4}, 1, 2);
  // Moving the area afterwards shifts neither its edges nor the inside test: x still spans 0 to
  // 10, and the new position itself counts as outside.
  area->GetTransform()->SetPosition(Vector3(100, 100, 0));
  EXPECT_FLOAT_EQ(area->MinX(), 0.0f);
  EXPECT_FLOAT_EQ(area->MaxX(), 10.0f);
  EXPECT_TRUE(area->CheckPosInsideArea(Vector3(5, -20, 0)));
  EXPECT_FALSE(area->CheckPosInsideArea(Vector3(100, 100, 0)));
}

}  // namespace
