/*
 * Checks how a stage keeps its fixed set of flock slots around the camera's view. A spawn picks a
 * flock area containing the wanted point, takes a flock and its fish from the object pool and puts
 * the flock in a slot; the slot is freed when the flock is eaten, gives itself back, is removed or
 * when Init runs again. Init must come first, since it supplies the camera and fills the pool.
 * Several tests therefore compare the numbers waiting in the pool before and after a step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/GameTestSupport.h"
#include "game/creatures/FishFlockArea.h"
#include "game/flow/Stage.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The camera of the fixture stands at the origin and shows 5 x 10.
class StageTest : public gametest::CreatureTest {
 protected:
  // One flock area over the whole sea.
  Stage* SeaStage() { return MakeStage({{{0, 0, 0}, {1000, 1000}}}); }

  // Counts the pooled objects ready for reuse under a template's name; a name with no group yet
  // counts as 0.
  static int Waiting(const std::string& name) {
    const ObjectGroup* group = ObjectManager::FindGroup(name);
    return group != nullptr ? static_cast<int>(group->Objects.size()) : 0;
  }
};

struct SlotCase {
  int slot;
  Vector3 offset;
};

class StageSlotTest : public StageTest, public ::testing::WithParamInterface<SlotCase> {};

// Each slot spawns 0.8 of the view size beyond the view in its own direction.
TEST_P(StageSlotTest, SpawnsItsFlockBesideTheView) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  camera->GetTransform()->SetPosition(Vector3(10, -40, 0));
  stage->TrySpawnFishFlock(GetParam().slot);

  // The offset is relative to the camera, so the same value holds wherever the camera stands; the
  // flock's own position adds the camera's (10, -40).
  EXPECT_EQ(stage->SpawnOffset(), GetParam().offset);
  FishFlock* flock = stage->FishFlockAt(GetParam().slot);
  ASSERT_NE(flock, nullptr);
  EXPECT_EQ(flock->GetTransform()->Position(), Vector3(10, -40, 0) + GetParam().offset);
  EXPECT_EQ(flock->GetTransform()->Parent()->GetGameObject()->Name(), "FishFlocks");
  EXPECT_TRUE(flock->GetGameObject()->ActiveSelf());
  EXPECT_EQ(flock->OwnerStage(), stage);
  EXPECT_EQ(flock->Fishes.size(), 2u);
  for (int other = 0; other < Stage::FishFlockSlotCount; ++other) {
    if (other != GetParam().slot) {
      EXPECT_EQ(stage->FishFlockAt(other), nullptr) << other;
    }
  }
}

// With a view of 5 x 10 the steps are 0.8 x 5 = 4 and 0.8 x 10 = 8. Slots 0 to 2 run left to right
// above the view, 3 and 4 stand at its sides, and 5 to 7 run below it; the centre has no slot.
INSTANTIATE_TEST_SUITE_P(Slots, StageSlotTest,
                         ::testing::Values(SlotCase{0, {-4, 8, 0}}, SlotCase{1, {0, 8, 0}}, SlotCase{2, {4, 8, 0}},
                                           SlotCase{3, {-4, 0, 0}}, SlotCase{4, {4, 0, 0}},
                                           SlotCase{5, {-4, -8, 0}}, SlotCase{6, {0, -8, 0}},
                                           SlotCase{7, {4, -8, 0}}));

TEST_F(StageTest, AnOccupiedSlotIsLeftAsItIs) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  stage->TrySpawnFishFlock(3);
  FishFlock* first = stage->FishFlockAt(3);
  // From here slot 3 would spawn at (46, 0, 0), so a flock still at (-4, 0, 0) was neither moved
  // nor replaced.
  camera->GetTransform()->SetPosition(Vector3(50, 0, 0));
  stage->TrySpawnFishFlock(3);
  EXPECT_EQ(stage->FishFlockAt(3), first);
  EXPECT_EQ(first->GetTransform()->Position(), Vector3(-4, 0, 0));
}

TEST_F(StageTest, APointOutsideEveryAreaSpawnsNothing) {
  Stage* stage = MakeStage({{{100, 100, 0}, {10, 10}}});
  stage->Init(camera, nullptr);
  // Slot 0 asks for (-4, 8), far from the only area at (100, 100). An unchanged pool count shows
  // that no flock is pulled before an area has been found.
  const int flocksWaiting = Waiting("TestFlock");
  stage->TrySpawnFishFlock(0);
  EXPECT_EQ(stage->FishFlockAt(0), nullptr);
  EXPECT_EQ(Waiting("TestFlock"), flocksWaiting);
}

TEST_F(StageTest, OneOfTheAreasContainingThePointIsChosen) {
  Stage* stage = MakeStage({{{0, 0, 0}, {100, 100}, {2, 2}}, {{0, 0, 0}, {50, 50}, {6, 6}}, {{500, 0, 0}, {10, 10}}});
  stage->Init(camera, nullptr);
  EXPECT_EQ(stage->PickFishFlockArea(Vector3(300, 0, 0)), -1);
  // Two areas contain (1, 1), and the scripted 1 picks the second of them, known by its flock size
  // of 6 x 6. The area must be the first integer drawn in the spawn, or another draw would use up
  // the value.
  engine::Random::ScriptInts({1});
  stage->SpawnFishFlockAt(Vector3(1, 1, 0), 2);
  ASSERT_NE(stage->FishFlockAt(2), nullptr);
  EXPECT_EQ(stage->FishFlockAt(2)->Size, Vector2(6, 6));

  int first = 0;
  // With the script used up the draws are random. Over 400 even draws the share has a standard
  // deviation of about 0.025, so a tolerance of 0.1 is four times that.
  for (int i = 0; i < 400; ++i) first += stage->PickFishFlockArea(Vector3(1, 1, 0)) == 0 ? 1 : 0;
  EXPECT_NEAR(first / 400.0, 0.5, 0.1);
}

TEST_F(StageTest, SpawningIntoAHeldSlotReleasesTheOldFlock) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  stage->SpawnFishFlockAt(Vector3(0, -20, 0), 5);
  FishFlock* old = stage->FishFlockAt(5);
  // Unlike TrySpawnFishFlock, which leaves a held slot alone, this call replaces the flock; the
  // old one must be switched off and hold no fish, or they would live on outside any slot.
  stage->SpawnFishFlockAt(Vector3(0, -60, 0), 5);
  EXPECT_NE(stage->FishFlockAt(5), old);
  EXPECT_FALSE(old->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(old->Fishes.empty());
}

TEST_F(StageTest, RemoveFishFlockEmptiesTheSlotHoldingIt) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  stage->TrySpawnFishFlock(1);
  stage->TrySpawnFishFlock(6);
  FishFlock* up = stage->FishFlockAt(1);
  FishFlock* down = stage->FishFlockAt(6);

  // Neither null nor a flock the stage does not hold may empty a slot, even though six slots are
  // null themselves at this point.
  stage->RemoveFishFlock(nullptr);
  FishFlock* stranger = Flock(1);
  stage->RemoveFishFlock(stranger);
  EXPECT_EQ(stage->FishFlockAt(1), up);
  EXPECT_EQ(stage->FishFlockAt(6), down);

  stage->RemoveFishFlock(up);
  EXPECT_EQ(stage->FishFlockAt(1), nullptr);
  EXPECT_EQ(stage->FishFlockAt(6), down);
}

TEST_F(StageTest, EatingAFlocksLastFishFreesItsSlot) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  stage->TrySpawnFishFlock(4);
  FishFlock* flock = stage->FishFlockAt(4);
  flock->Fishes[0]->Die();
  EXPECT_EQ(stage->FishFlockAt(4), flock);
  // A dead fish leaves the list, so the second one has moved up to index 0. The slot is freed only
  // with this last death.
  flock->Fishes[0]->Die();
  EXPECT_EQ(stage->FishFlockAt(4), nullptr);
  EXPECT_FALSE(flock->GetGameObject()->ActiveSelf());
}

TEST_F(StageTest, AFlockGivingItselfBackFreesItsSlot) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  // Right where the camera looks: none of its fish will show.
  stage->SpawnFishFlockAt(Vector3(0, 0, 0), 0);
  ASSERT_NE(stage->FishFlockAt(0), nullptr);
  // The stage does nothing here by itself: the flock gives up within this time and its slot has to
  // be cleared along with it.
  Seconds(2.2f);
  EXPECT_EQ(stage->FishFlockAt(0), nullptr);
}

TEST_F(StageTest, InitReleasesEveryHeldFlock) {
  Stage* stage = SeaStage();
  stage->Init(camera, nullptr);
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) stage->TrySpawnFishFlock(slot);
  std::vector<FishFlock*> held;
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) held.push_back(stage->FishFlockAt(slot));
  // Counted while all eight slots are held, so the growth checked below is what the second Init
  // gives back: 8 flocks and 8 x 2 = 16 fish.
  const int fishWaiting = Waiting("TestFish");
  const int flocksWaiting = Waiting("TestFlock");

  stage->Init(camera, nullptr);
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) EXPECT_EQ(stage->FishFlockAt(slot), nullptr);
  for (FishFlock* flock : held) {
    EXPECT_FALSE(flock->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(flock->Fishes.empty());
  }
  EXPECT_EQ(Waiting("TestFish"), fishWaiting + 2 * Stage::FishFlockSlotCount);
  EXPECT_EQ(Waiting("TestFlock"), flocksWaiting + Stage::FishFlockSlotCount);
}

TEST_F(StageTest, InitMakesReadyTheFishEveryFlockSlotCanHoldAtOnce) {
  Stage* stage = MakeStage({{{0, 0, 0}, {1000, 1000}}, {{2000, 0, 0}, {100, 100}}});
  // The counts are drawn below the maximum: the larger area's flocks hold 3 to 5.
  FishFlockArea* larger = stage->FishFlockAreas()[1];
  larger->MinFishNum = 3;
  larger->MaxFishNum = 6;
  // The reserve is sized by the largest flock of any area: a maximum of 6 allows 5 fish, and eight
  // slots make 40.
  constexpr int kMost = Stage::FishFlockSlotCount * 5;

  stage->Init(camera, nullptr);
  EXPECT_EQ(Waiting("TestFish"), kMost);
  EXPECT_EQ(Waiting("TestFlock"), Stage::FishFlockSlotCount + 1);

  int spawned = 0;
  for (int slot = 0; slot < Stage::FishFlockSlotCount; ++slot) {
    // Only the second area contains this point, so each flock takes 3 to 5 fish and the eight
    // together at most the 40 in reserve.
    stage->SpawnFishFlockAt(Vector3(2000, 0, 0), slot);
    ASSERT_NE(stage->FishFlockAt(slot), nullptr);
    spawned += static_cast<int>(stage->FishFlockAt(slot)->Fishes.size());
  }
  // Every fish came from the reserve.
  EXPECT_EQ(Waiting("TestFish"), kMost - spawned);

  // A later match tops the reserve up again rather than adding to it.
  stage->Init(camera, nullptr);
  // The released fish count towards the reserve: 40 less those spawned, plus those returned, is 40
  // again.
  EXPECT_EQ(Waiting("TestFish"), kMost);
}

TEST_F(StageTest, BadSlotsAndAMissingCameraAreLogged) {
  Stage* stage = SeaStage();
  engine::LogCapture log;
  // Slot 0 is valid, so before Init the camera is the only thing this call can complain about.
  stage->TrySpawnFishFlock(0);
  EXPECT_TRUE(log.Contains("Stage.TrySpawnFishFlock: no camera; Init was not called"));
  stage->Init(camera, nullptr);
  // The slots run from 0 to 7, so 8 and -1 are the nearest values outside at either end.
  stage->TrySpawnFishFlock(8);
  stage->TrySpawnFishFlock(-1);
  EXPECT_TRUE(log.Contains("Stage.TrySpawnFishFlock: no flock slot 8"));
  EXPECT_TRUE(log.Contains("Stage.TrySpawnFishFlock: no flock slot -1"));
  EXPECT_EQ(stage->FishFlockAt(8), nullptr);
}

TEST_F(StageTest, FindsItsAreasAndAnswersForThem) {
  Stage* stage = MakeStage({{{0, 0, 0}, {10, 10}}, {{100, 0, 0}, {10, 10}}});
  EXPECT_EQ(stage->StartAreas().size(), 1u);
  EXPECT_EQ(stage->FishFlockAreas().size(), 2u);
  // The first area reaches 5 units from its centre, so (5, 5) is its corner and shows that the
  // edges count as inside. The second begins at x = 95, which takes in 96 but not 50.
  EXPECT_TRUE(stage->CheckPosInFishFlockArea(Vector3(5, 5, 0)));
  EXPECT_TRUE(stage->CheckPosInFishFlockArea(Vector3(96, -4, 0)));
  EXPECT_FALSE(stage->CheckPosInFishFlockArea(Vector3(50, 0, 0)));
}

TEST_F(StageTest, AStageWithoutItsChildrenIsLogged) {
  // The object is active, so the stage wakes inside AddComponent; the capture has to exist before
  // that to see the messages.
  engine::LogCapture log;
  GameObject* bare = GameObject::Create("Bare");
  Stage* stage = bare->AddComponent<Stage>();
  EXPECT_TRUE(log.Contains("Stage: Bare has no child StartAreas"));
  EXPECT_TRUE(log.Contains("Stage: Bare has no child FishFlocks"));
  EXPECT_TRUE(stage->StartAreas().empty());
}

}  // namespace
