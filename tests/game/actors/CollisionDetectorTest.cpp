/*
 * Checks the overlap queries, frame step and point tests of CollisionDetector against a live
 * scene. The fixture puts one detector on an object at the start of each test, and the tests place
 * small balls around it, run a query and read back the count and the result slots. Queries are
 * driven in two ways: a direct DetectCollision call, which fills the results and raises no
 * per-frame flag, and Runtime::Step, which also sets the flags and calls the listeners. The point
 * tests need no target objects, since they compare a position with a box. Shape, mask and
 * transform have to be set before the query that is meant to see them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/CollisionDetector.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The layer number is a bit position: masks are built as 1 << 14, so a ball on layer 13 falls
// outside them.
constexpr int kTargetLayer = 14;
constexpr int kOtherLayer = 13;

// Holds one detector on an object that each test moves, turns and scales through owner. The
// detector gets its shape and mask in the test itself, because the cases differ in just that.
class CollisionDetectorTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner = GameObject::Create("Detector");
    detector = owner->AddComponent<CollisionDetector>();
  }

  // A small ball on the layer at the position.
  GameObject* Target(const std::string& name, const Vector3& position, int layer = kTargetLayer) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    // The radius of 0.1 widens a target's reach a little: a ball at 4.5 covers 4.4 to 4.6. Test
    // distances therefore stay further than 0.1 from the limit they probe, so that the ball's own
    // size doesn't decide the outcome.
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    return object;
  }

  // Reads raw slots without looking at DetectedCount, so a test can also inspect entries past the
  // count. The argument must not exceed the size of the results, as the index is unchecked. A null
  // slot shows as "-", which keeps the positions of the others.
  std::vector<std::string> Names(int count) const {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const engine::Collider* entry = detector->DetectedResults()[static_cast<std::size_t>(i)];
      names.push_back(entry != nullptr ? entry->GetGameObject()->Name() : "-");
    }
    return names;
  }

  GameObject* owner = nullptr;
  CollisionDetector* detector = nullptr;
};

// One detector scale, the x distance of a single ball, and whether a sphere of radius 5 should
// reach it.
struct SphereReachCase {
  Vector3 scale;
  float distance;
  bool found;
};

class CollisionDetectorSphereReachTest : public CollisionDetectorTest,
                                         public ::testing::WithParamInterface<SphereReachCase> {};

// The sphere's radius grows with the x of the world scale only.
TEST_P(CollisionDetectorSphereReachTest, ScalesTheRadiusByTheWorldScaleX) {
  // The scale is set before the query, which has to combine it with the unscaled radius of 5 given
  // to InitBySphere.
  const SphereReachCase& c = GetParam();
  owner->GetTransform()->SetLocalScale(c.scale);
  detector->InitBySphere(1 << kTargetLayer, 5.0f);
  Target("Target", Vector3(c.distance, 0, 0));

  EXPECT_EQ(detector->DetectCollision(), c.found);
  EXPECT_EQ(detector->DetectedCount(), c.found ? 1 : 0);
}

// The distances lie on both sides of 5 times the x scale. Scale 2 gives a reach of 10, so 9.5 is
// found and 10.5 is not; scale 0.5 gives 2.5, between 2.0 and 3.0. The {1, 3, 3} case keeps the
// reach at 5 and misses 5.5, which it would find if y or z counted.
INSTANTIATE_TEST_SUITE_P(Scales, CollisionDetectorSphereReachTest,
                         ::testing::Values(SphereReachCase{{1, 1, 1}, 4.5f, true},
                                           SphereReachCase{{1, 1, 1}, 5.5f, false},
                                           SphereReachCase{{2, 1, 1}, 9.5f, true},
                                           SphereReachCase{{2, 1, 1}, 10.5f, false},
                                           SphereReachCase{{1, 3, 3}, 5.5f, false},
                                           SphereReachCase{{0.5f, 1, 1}, 2.0f, true},
                                           SphereReachCase{{0.5f, 1, 1}, 3.0f, false}));

TEST_F(CollisionDetectorTest, SphereIsCentredOnTheOffsetInTheObjectsFrame) {
  owner->GetTransform()->SetPosition(Vector3(10, 0, 0));
  owner->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90));
  // The offset (4, 0, 0) turns into (0, 4, 0), so the sphere's centre is (10, 4, 0).
  detector->centerOffset = Vector3(4, 0, 0);
  detector->InitBySphere(1 << kTargetLayer, 1.0f);
  // Turned a quarter about z, the local +x offset points up.
  Target("Above", Vector3(10, 4, 0));
  // This ball sits where the centre would be if the offset were added without turning it. It is
  // about 5.7 units from the real centre, far outside the radius of 1.
  Target("Beside", Vector3(14, 0, 0));

  ASSERT_TRUE(detector->DetectCollision());
  ASSERT_EQ(detector->DetectedCount(), 1);
  EXPECT_EQ(Names(1), std::vector<std::string>{"Above"});
}

// Both balls lie well within the radius, so the layer alone decides. The first query runs while
// just the unwanted ball exists and must come back empty.
TEST_F(CollisionDetectorTest, SphereSeesOnlyTheLayersOfItsMask) {
  detector->InitBySphere(1 << kTargetLayer, 5.0f);
  Target("Other", Vector3(1, 0, 0), kOtherLayer);
  EXPECT_FALSE(detector->DetectCollision());
  Target("Wanted", Vector3(2, 0, 0));
  EXPECT_TRUE(detector->DetectCollision());
  EXPECT_EQ(Names(1), std::vector<std::string>{"Wanted"});
}

TEST_F(CollisionDetectorTest, ReportsNoMoreThanTheResultLength) {
  detector->InitBySphere(1 << kTargetLayer, 5.0f);
  // The seven balls sit at x 0 to 3.0, all within the radius of 5, so the cut to five comes from
  // the length of the results and not from distance.
  for (int i = 0; i < 7; ++i) Target("T" + std::to_string(i), Vector3(0.5f * static_cast<float>(i), 0, 0));

  ASSERT_TRUE(detector->DetectCollision());
  EXPECT_EQ(detector->DetectedResults().size(), 5u);
  EXPECT_EQ(detector->DetectedCount(), 5);
}

TEST_F(CollisionDetectorTest, ResultLengthIsReadWhenTheComponentIsCreated) {
  GameObject* other = GameObject::Create("Other", nullptr);
  // The object is switched off before the component is added, which puts off the component's
  // start-up until SetActive(true). That leaves room to set resultLength to 3 first; the results
  // are sized from it then, and the later 8 changes nothing.
  other->SetActive(false);
  auto* three = other->AddComponent<CollisionDetector>();
  three->resultLength = 3;
  other->SetActive(true);
  three->resultLength = 8;

  EXPECT_EQ(three->DetectedResults().size(), 3u);
}

TEST_F(CollisionDetectorTest, DirectQueriesLeaveSlotsPastTheirCount) {
  detector->InitBySphere(1 << kTargetLayer, 1.0f);
  GameObject* a = Target("A", Vector3(0.2f, 0, 0));
  GameObject* b = Target("B", Vector3(0.4f, 0, 0));
  GameObject* c = Target("C", Vector3(0.6f, 0, 0));
  ASSERT_TRUE(detector->DetectCollision());
  ASSERT_EQ(detector->DetectedCount(), 3);
  // The order of the first query is recorded rather than assumed, and the later checks compare
  // slots with this copy.
  const std::vector<std::string> first = Names(3);

  // Deactivating takes the balls out of the query but keeps the objects alive, so the pointers
  // left in the later slots can still be read by Names.
  b->SetActive(false);
  c->SetActive(false);
  ASSERT_TRUE(detector->DetectCollision());
  EXPECT_EQ(detector->DetectedCount(), 1);
  EXPECT_EQ(Names(1), std::vector<std::string>{"A"});
  // The second and third entries are still what the first query wrote.
  EXPECT_EQ(Names(3)[1], first[1]);
  // Callers must stop at DetectedCount: here it is 1, yet slots 1 and 2 still hold colliders the
  // second query didn't find.
  EXPECT_EQ(Names(3)[2], first[2]);
  (void)a;
  // A direct call leaves the per-frame flags alone.
  EXPECT_FALSE(detector->DetectedCollision());
  EXPECT_FALSE(detector->detectPlayer);
}

// The x length is 4 * 2 = 8, or 4 to each side, and the turn lays it along world y. Up at 3.5 is
// inside, and would be missed if the scale were ignored, as the half length would be 2. Right at x
// 3.5 is far beyond the half width of 0.5, but would be hit if the turn were ignored.
TEST_F(CollisionDetectorTest, BoxIsTurnedAndScaledWithTheObject) {
  owner->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90));
  owner->GetTransform()->SetLocalScale(Vector3(2, 1, 1));
  detector->shape = DetectShape::Box;
  detector->size = Vector3(4, 1, 1);
  detector->layerMask = 1 << kTargetLayer;
  // Eight long along the turned x axis, that is along world y; one wide along x.
  Target("Up", Vector3(0, 3.5f, 0));
  Target("Right", Vector3(3.5f, 0, 0));

  ASSERT_TRUE(detector->DetectCollision());
  EXPECT_EQ(detector->DetectedCount(), 1);
  EXPECT_EQ(Names(1), std::vector<std::string>{"Up"});
}

TEST_F(CollisionDetectorTest, AnUnknownShapeDetectsNothing) {
  detector->InitBySphere(1 << kTargetLayer, 5.0f);
  Target("Near", Vector3(1, 0, 0));
  // The ball at distance 1 is well inside the sphere set up above, so the shape value, which
  // matches no known shape, is the one thing that keeps it from being found.
  detector->shape = static_cast<DetectShape>(7);
  EXPECT_FALSE(detector->DetectCollision());
  EXPECT_EQ(detector->DetectedCount(), 0);
}

// Per frame: one OnDetectNothing for an empty frame, one OnDetectCollision
// per hit otherwise, in result order.
TEST_F(CollisionDetectorTest, FrameStepRaisesItsEvents) {
  std::vector<std::string> events;
  // The listeners hold a reference to the local events vector, so it has to outlive every step
  // taken in the test.
  detector->OnDetectCollision.Add([&](GameObject* hit) { events.push_back(hit->Name()); });
  detector->OnDetectNothing.Add([&] { events.push_back("nothing"); });
  detector->InitBySphere(1 << kTargetLayer, 2.0f);

  engine::Runtime::Step(0.02f);
  EXPECT_EQ(events, std::vector<std::string>{"nothing"});
  EXPECT_FALSE(detector->detectPlayer);
  EXPECT_FALSE(detector->DetectedCollision());

  // Without this the "nothing" of the first step would still stand at the front of the second
  // comparison.
  events.clear();
  Target("A", Vector3(0.5f, 0, 0));
  Target("B", Vector3(1.0f, 0, 0));
  Target("C", Vector3(1.5f, 0, 0));
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(detector->detectPlayer);
  EXPECT_TRUE(detector->DetectedCollision());
}

// The frame step clears the results first, so stale hits of a direct call are
// never raised.
TEST_F(CollisionDetectorTest, FrameStepDoesNotRaiseStaleEntries) {
  detector->InitBySphere(1 << kTargetLayer, 2.0f);
  GameObject* far = Target("Far", Vector3(1.5f, 0, 0));
  Target("Near", Vector3(0.5f, 0, 0));
  ASSERT_TRUE(detector->DetectCollision());
  ASSERT_EQ(detector->DetectedCount(), 2);
  // Far is gone from the scene but its collider still sits in a result slot. A step that walked
  // over old slots would raise two events instead of one.
  far->SetActive(false);

  std::vector<std::string> events;
  detector->OnDetectCollision.Add([&](GameObject* hit) { events.push_back(hit->Name()); });
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(events, std::vector<std::string>{"Near"});
}

// The scene has no targets, so an enabled detector would raise OnDetectNothing in this step; a
// count of 0 shows that the step didn't run for it.
TEST_F(CollisionDetectorTest, ADisabledDetectorRunsNoFrameStep) {
  int nothing = 0;
  detector->OnDetectNothing.Add([&] { ++nothing; });
  detector->SetEnabled(false);
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(nothing, 0);
}

// The same static helper accepts both event types, with and without a GameObject argument, and the
// counts of the two events stay separate.
TEST_F(CollisionDetectorTest, CountsTheListenersOfAnEvent) {
  EXPECT_EQ(CollisionDetector::GetListenerNumber(detector->OnDetectNothing), 0);
  detector->OnDetectNothing.Add([] {});
  detector->OnDetectCollision.Add([](GameObject*) {});
  detector->OnDetectCollision.Add([](GameObject*) {});
  EXPECT_EQ(CollisionDetector::GetListenerNumber(detector->OnDetectNothing), 1);
  EXPECT_EQ(CollisionDetector::GetListenerNumber(detector->OnDetectCollision), 2);
}

// One world point with the verdict of three box tests, which agree inside and outside but differ
// on the faces.
struct PointCase {
  const char* name;
  Vector3 point;
  bool inCollider;   // PointInOABB with the box collider (strict)
  bool inLocalBox;   // PointInOABB with all axes (inclusive)
  bool inWorldBox;   // CheckInsideDetector with all axes (inclusive)
};

class CollisionDetectorPointTest : public CollisionDetectorTest, public ::testing::WithParamInterface<PointCase> {
 protected:
  // A box collider and the detector's own box of the same size (2, 4, 6),
  // at (10, 0, 0), not turned.
  void SetUp() override {
    // The base set-up must come first, since it creates the owner and detector used below.
    CollisionDetectorTest::SetUp();
    owner->GetTransform()->SetPosition(Vector3(10, 0, 0));
    box = owner->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2, 4, 6));
    detector->size = Vector3(2, 4, 6);
  }
  engine::BoxCollider* box = nullptr;
};

TEST_P(CollisionDetectorPointTest, EachTestKeepsItsOwnBounds) {
  const PointCase& c = GetParam();
  // This static overload measures against the collider passed in, while the member overload below
  // uses the detector's own size and offset.
  EXPECT_EQ(CollisionDetector::PointInOABB(c.point, *box), c.inCollider) << c.name;
  EXPECT_EQ(detector->PointInOABB(c.point, true, true, true), c.inLocalBox) << c.name;
  EXPECT_EQ(detector->CheckInsideDetector(c.point, true, true, true), c.inWorldBox) << c.name;
}

// The half sizes are 1, 2 and 3 about (10, 0, 0), so the box spans x 9 to 11, y -2 to 2 and z -3
// to 3. A point at x 11 or y -2 lies exactly on a face: the collider test rejects it and the two
// inclusive tests take it.
INSTANTIATE_TEST_SUITE_P(Points, CollisionDetectorPointTest,
                         ::testing::Values(PointCase{"centre", {10, 0, 0}, true, true, true},
                                           PointCase{"on the x face", {11, 0, 0}, false, true, true},
                                           PointCase{"on the y face", {10, -2, 0}, false, true, true},
                                           PointCase{"just inside", {10.99f, 1.99f, 2.99f}, true, true, true},
                                           PointCase{"outside in z", {10, 0, 3.01f}, false, false, false}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the spaces of the readable names are replaced.
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// The point is inside on x and z but far beyond the half size of 1 on y. It passes whenever the y
// flag is off, and with all flags off nothing is tested, so the answer is true.
TEST_F(CollisionDetectorTest, AxisFlagsLeaveTheOtherAxesUntested) {
  owner->GetTransform()->SetPosition(Vector3(0, 0, 0));
  detector->size = Vector3(2, 2, 2);
  const Vector3 farAlongY(0, 10, 0);
  EXPECT_TRUE(detector->PointInOABB(farAlongY, true, false, true));
  EXPECT_FALSE(detector->PointInOABB(farAlongY, false, true, false));
  EXPECT_TRUE(detector->PointInOABB(farAlongY, false, false, false));
  EXPECT_TRUE(detector->CheckInsideDetector(farAlongY, true, false, true));
  EXPECT_FALSE(detector->CheckInsideDetector(farAlongY, false, true, false));
}

// The local-frame test turns and scales with the detector; the world-axes
// test scales the size but neither turns it nor turns the offset.
TEST_F(CollisionDetectorTest, LocalAndWorldBoxesDifferOnATurnedScaledDetector) {
  owner->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90));
  owner->GetTransform()->SetLocalScale(Vector3(3, 1, 1));
  detector->size = Vector3(2, 2, 2);
  detector->centerOffset = Vector3(1, 0, 0);
  // Local: x spans 0..2 scaled by 3 along world y, so world y 0..6; world x -1..1.
  EXPECT_TRUE(detector->PointInOABB(Vector3(0, 5, 0), true, true, true));
  // World x 2.5 becomes local y -2.5 after undoing the turn, beyond the half size of 1. The point
  // (0, 5, 0) above becomes local x 5 / 3, about 1.67, within 0 to 2.
  EXPECT_FALSE(detector->PointInOABB(Vector3(2.5f, 0, 0), true, true, true));
  // World: centre (1, 0, 0), extents (6, 2, 2): x -2..4, y -1..1.
  EXPECT_TRUE(detector->CheckInsideDetector(Vector3(3.5f, 0, 0), true, true, true));
  EXPECT_FALSE(detector->CheckInsideDetector(Vector3(0, 5, 0), true, true, true));
}

}  // namespace
