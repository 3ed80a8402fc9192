/*
 * Steps a BattleArea through fixed physics frames and checks the sizes, centres, wall positions
 * and step ends it reports. The fixture creates the walls, then the area, then subscribes
 * recorders to the area's three actions, so reports from Init onwards are kept. Tests call Init to
 * set the start size, Decrease to begin a shrink, and RunStep to advance until the end action
 * raises the shared counter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/BattleArea.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// One frame of the fixed step length is one physics step.
constexpr float kStep = 0.02f;
constexpr float kNear = 1e-3f;

void ExpectSize(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
}

void ExpectPosition(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
  EXPECT_NEAR(actual.z, expected.z, kNear);
}

// An area with its four kinematic walls, and a record of what it reports.
class BattleAreaTest : public scenetest::EngineTest {
 protected:
  // The walls need their names and rigid bodies before BattleArea is added, because the component
  // looks them up at that moment and logs the ones it cannot find.
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* object = GameObject::Create("BattleArea");
    for (const char* name : {"Left", "Top", "Right", "Bottom"}) {
      GameObject* wall = GameObject::Create(name, object->GetTransform());
      wall->AddComponent<engine::BoxCollider>();
      auto* body = wall->AddComponent<engine::Rigidbody>();
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
    }
    area = object->AddComponent<BattleArea>();
    area->ChangeSizeAction += [this](Vector2 size) { sizes.push_back(size); };
    area->ChangeCenterAction += [this](Vector2 center) { centers.push_back(center); };
    // Size is read inside the callback, so endSizes shows whether the area already stands at its
    // target when it announces the end.
    area->DecreaseEndAction += [this] {
      ++ends;
      endSizes.push_back(area->Size());
    };
  }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kStep);
  }

  // Runs physics steps until the running step ends; the number of steps.
  int RunStep(int limit = 400) {
    const int before = ends;
    int count = 0;
    // The default limit of 400 steps is 8 s, well over the 3 s a shrink takes, so a step that
    // never ends fails the caller's checks instead of hanging the run.
    while (ends == before && count < limit) {
      Steps(1);
      ++count;
    }
    return count;
  }

  // A 60 x 40 area centred on (10, 5) has its side walls at x = -20 and 40, and the others at y =
  // 25 and -15.
  void ExpectWalls(const Vector3& center, Vector2 size) {
    ExpectPosition(area->LeftWall()->Position(), center + Vector3(-size.x / 2, 0, 0));
    ExpectPosition(area->RightWall()->Position(), center + Vector3(size.x / 2, 0, 0));
    ExpectPosition(area->TopWall()->Position(), center + Vector3(0, size.y / 2, 0));
    ExpectPosition(area->BottomWall()->Position(), center + Vector3(0, -size.y / 2, 0));
  }

  BattleArea* area = nullptr;
  std::vector<Vector2> sizes;
  std::vector<Vector2> centers;
  std::vector<Vector2> endSizes;
  int ends = 0;
};

TEST_F(BattleAreaTest, FindsItsFourWalls) {
  ASSERT_NE(area->LeftWall(), nullptr);
  ASSERT_NE(area->TopWall(), nullptr);
  ASSERT_NE(area->RightWall(), nullptr);
  ASSERT_NE(area->BottomWall(), nullptr);
  EXPECT_EQ(area->LeftWall()->GetGameObject()->Name(), "Left");
  EXPECT_EQ(area->BottomWall()->GetGameObject()->Name(), "Bottom");
}

TEST_F(BattleAreaTest, InitPlacesSizesAndReports) {
  area->Init(Vector3(10, 5, 7), Vector2(60, 40));

  EXPECT_EQ(area->Center(), Vector2(10, 5));
  // The z of 7 passed to Init is dropped; the area stays in the z = 0 plane.
  ExpectPosition(area->GetTransform()->Position(), Vector3(10, 5, 0));
  EXPECT_EQ(area->Size(), Vector2(60, 40));
  EXPECT_EQ(area->StartSize(), Vector2(60, 40));
  ExpectSize(area->MinSize(), Vector2(30, 20));
  ASSERT_EQ(centers.size(), 1u);
  EXPECT_EQ(centers[0], Vector2(10, 5));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0], Vector2(60, 40));
  ExpectWalls(Vector3(10, 5, 0), Vector2(60, 40));
  EXPECT_EQ(area->LeftWall()->GetTransform()->LocalScale(), Vector3(1, 40, 1));
  EXPECT_EQ(area->RightWall()->GetTransform()->LocalScale(), Vector3(1, 40, 1));
  EXPECT_EQ(area->TopWall()->GetTransform()->LocalScale(), Vector3(60, 1, 1));
  EXPECT_EQ(area->BottomWall()->GetTransform()->LocalScale(), Vector3(60, 1, 1));
  EXPECT_EQ(area->DecreaseStep(), 0);
  EXPECT_FALSE(area->IsDecreasing());
}

struct MinimumCase {
  Vector2 start;
  Vector2 minimum;
};

class BattleAreaMinimumTest : public BattleAreaTest, public ::testing::WithParamInterface<MinimumCase> {};

// The smallest area is 30 wide and keeps the start aspect.
TEST_P(BattleAreaMinimumTest, KeepsTheStartAspect) {
  area->Init(Vector3::Zero(), GetParam().start);
  ExpectSize(area->MinSize(), GetParam().minimum);
}

// The minimum height is 30 * start.y / start.x. For 15 x 60 that is 120, so a start narrower than
// 30 has a minimum larger than itself.
INSTANTIATE_TEST_SUITE_P(Starts, BattleAreaMinimumTest,
                         ::testing::Values(MinimumCase{{60, 40}, {30, 20}}, MinimumCase{{30, 30}, {30, 30}},
                                           MinimumCase{{90, 30}, {30, 10}}, MinimumCase{{15, 60}, {30, 120}}));

// Three steps from 60 x 40: 50 x 33.33, 40 x 26.67, then 30 x 20, each
// ending exactly at its size on the first physics step past 3 seconds.
TEST_F(BattleAreaTest, ShrinksInThreeEqualSteps) {
  area->Init(Vector3(0, -10, 0), Vector2(60, 40));
  // One step covers a third of the way from start to minimum: (60 - 30) / 3 = 10 off the width and
  // (40 - 20) / 3 = 6.67 off the height.
  const Vector2 ends3[] = {{50.0f, 100.0f / 3.0f}, {40.0f, 80.0f / 3.0f}, {30.0f, 20.0f}};
  for (int step = 0; step < 3; ++step) {
    sizes.clear();
    const Vector2 from = area->Size();
    area->Decrease();
    EXPECT_EQ(area->DecreaseStep(), step + 1);
    EXPECT_TRUE(area->IsDecreasing());

    Steps(75);  // halfway in time, halfway in size
    // A 3 s shrink is 150 physics steps, and after 75 of them the size reflects the time of 74.
    // The first shrink then stands at a width of 60 - 10 * 74 / 150 = 55.07.
    ExpectSize(area->Size(), from + (ends3[step] - from) * (74.0f / 150.0f));
    EXPECT_EQ(ends, step);
    Steps(75);
    EXPECT_EQ(ends, step) << "ended before 3 s had passed";
    const int more = RunStep();
    EXPECT_LE(more, 2);
    EXPECT_EQ(ends, step + 1);
    EXPECT_EQ(endSizes.back(), ends3[step]);
    EXPECT_EQ(area->Size(), ends3[step]);
    EXPECT_EQ(sizes.back(), ends3[step]);
    ExpectWalls(Vector3(0, -10, 0), ends3[step]);
    EXPECT_FALSE(area->IsDecreasing());

    // Idle between steps: nothing changes.
    const std::size_t reports = sizes.size();
    Steps(20);
    EXPECT_EQ(sizes.size(), reports);
  }
}

TEST_F(BattleAreaTest, AFourthDecreaseDoesNothing) {
  area->Init(Vector3::Zero(), Vector2(60, 40));
  for (int step = 0; step < 3; ++step) {
    area->Decrease();
    RunStep();
  }
  // Dropping the earlier reports lets the empty list below show that the extra call started
  // nothing.
  sizes.clear();
  area->Decrease();
  EXPECT_EQ(area->DecreaseStep(), 3);
  EXPECT_FALSE(area->IsDecreasing());
  Steps(200);
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(sizes.empty());
  EXPECT_EQ(area->Size(), Vector2(30, 20));
}

// The next step starts from the partly shrunk size, and its clock goes on.
TEST_F(BattleAreaTest, ADecreaseDuringAStepStartsTheNextFromWhereItStands) {
  area->Init(Vector3::Zero(), Vector2(60, 40));
  area->Decrease();
  Steps(75);
  const Vector2 partway = area->Size();
  area->Decrease();
  EXPECT_EQ(area->DecreaseStep(), 2);
  const int steps = RunStep();
  // About 75 steps of the 3 s remain here; a clock started afresh would need about 150. The
  // replaced shrink never reports an end, so ends is 1 and not 2.
  EXPECT_LT(steps, 100);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(area->Size(), Vector2(40, 80.0f / 3.0f));
  EXPECT_GT(partway.x, 50.0f);
}

// A listener may start the next step from the end of the last.
TEST_F(BattleAreaTest, AListenerCanChainTheSteps) {
  // This also calls Decrease after the third end, when no step is left. That call does nothing, so
  // the chain stops by itself.
  area->DecreaseEndAction += [this] { area->Decrease(); };
  area->Init(Vector3::Zero(), Vector2(60, 40));
  area->Decrease();
  for (int i = 0; i < 3; ++i) RunStep();
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(area->Size(), Vector2(30, 20));
  EXPECT_FALSE(area->IsDecreasing());
}

// Init starts over: steps counted afresh and a cut-short step forgotten.
TEST_F(BattleAreaTest, InitStartsTheStepsOver) {
  area->Init(Vector3::Zero(), Vector2(60, 40));
  area->Decrease();
  Steps(100);
  area->Init(Vector3(5, 0, 0), Vector2(90, 30));
  EXPECT_EQ(area->DecreaseStep(), 0);
  EXPECT_FALSE(area->IsDecreasing());
  Steps(10);
  EXPECT_EQ(area->Size(), Vector2(90, 30));

  area->Decrease();
  // The interrupted shrink had used 100 steps. If that time carried over, the new one would end
  // after about 50, well inside these 150.
  Steps(150);
  EXPECT_EQ(ends, 0) << "the cut-short step's time shortened the new one";
  RunStep();
  // From 90 x 30 the minimum is 30 x 10, so one step takes off 20 and 6.67.
  EXPECT_EQ(area->Size(), Vector2(70, 70.0f / 3.0f));
}

struct BadWidthCase {
  Vector2 start;
};

class BattleAreaBadWidthTest : public BattleAreaTest, public ::testing::WithParamInterface<BadWidthCase> {};

// Without a positive width there is no aspect to keep: logged, and the
// area keeps its size through every step.
TEST_P(BattleAreaBadWidthTest, NeverDividesByTheWidth) {
  engine::LogCapture log;
  const Vector2 start = GetParam().start;
  area->Init(Vector3::Zero(), start);
  EXPECT_TRUE(log.Contains("BattleArea.Init: the width must be positive"));
  // With the minimum equal to the start, a step has no distance to cover, yet it still runs its
  // time and reports its end, hence the three ends below.
  EXPECT_EQ(area->MinSize(), start);
  for (int step = 0; step < 3; ++step) {
    area->Decrease();
    RunStep();
    EXPECT_EQ(area->Size(), start);
  }
  EXPECT_EQ(ends, 3);
}

INSTANTIATE_TEST_SUITE_P(Widths, BattleAreaBadWidthTest,
                         ::testing::Values(BadWidthCase{{0, 40}}, BadWidthCase{{0, 0}}, BadWidthCase{{-20, 40}}));

// A scene's area that nobody drives keeps the walls it was laid out with.
TEST_F(BattleAreaTest, AnUndrivenAreaLeavesItsWallsAlone) {
  area->LeftWall()->SetPosition(Vector3(-25, 0, 0));
  area->TopWall()->SetPosition(Vector3(0, 12, 0));
  Steps(50);
  ExpectPosition(area->LeftWall()->Position(), Vector3(-25, 0, 0));
  ExpectPosition(area->TopWall()->Position(), Vector3(0, 12, 0));
  EXPECT_TRUE(sizes.empty());
  EXPECT_TRUE(centers.empty());
}

class BattleAreaWallsTest : public scenetest::EngineTest {};

TEST_F(BattleAreaWallsTest, AMissingWallIsLogged) {
  engine::LogCapture log;
  GameObject* object = GameObject::Create("Arena");
  // This wall exists but has no rigid body, which counts as missing just like Bottom, which has no
  // object at all.
  GameObject::Create("Left", object->GetTransform());
  auto* area = object->AddComponent<BattleArea>();
  EXPECT_TRUE(log.Contains("BattleArea: Arena has no wall \"Left\" with a rigid body"));
  EXPECT_TRUE(log.Contains("no wall \"Bottom\""));
  // Both calls must cope with absent walls. Decrease only begins the shrink, so without a physics
  // step the size is still the start size.
  area->Init(Vector3::Zero(), Vector2(60, 40));
  area->Decrease();
  EXPECT_EQ(area->Size(), Vector2(60, 40));
}

}  // namespace
