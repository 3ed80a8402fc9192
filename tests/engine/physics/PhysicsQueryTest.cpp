/*
 * Exercises raycasts, sphere casts and overlap tests against colliders whose exact positions make
 * each expected distance computable by hand. Most tests share a row of four shapes along +x,
 * rebuilt before each test; the shape and sphere cast cases build a single target of their own.
 * Results are compared for order, count, hit data and untouched buffer slots. The last tests cover
 * when a query sees a change: a moved transform is read after a sync or a step, while collider and
 * body changes are queried straight away.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

// Absolute tolerance for computed distances, points and normals. Values expected to be exact, such
// as sentinels or a zero start distance, are compared with EXPECT_EQ instead.
constexpr float kNear = 1e-3f;

// A row of colliders along +x: a sphere at 5, a box at 10, a capsule at 15 and
// a trigger sphere at 20, each half a unit deep toward the origin.
class PhysicsQueryTest : public physicstest::PhysicsTest {
 protected:
  // The base SetUp runs before any object is made. Near surfaces lie at x = 4.5, 9.5, 14.5 and
  // 19.5, which is where the distances in the tests below come from. The box sits on layer 8 so
  // that a mask can single it out; moving or resizing anything here changes the expected numbers
  // of many tests.
  void SetUp() override {
    PhysicsTest::SetUp();
    sphere = Make("Sphere", Vector3(5, 0, 0));
    Sphere(sphere, 0.5f);
    box = Make("Box", Vector3(10, 0, 0));
    Box(box, Vector3(1, 1, 1));
    box->SetLayer(8);
    capsule = Make("Capsule", Vector3(15, 0, 0));
    Capsule(capsule, 0.5f, 2.0f);
    trigger = Make("Trigger", Vector3(20, 0, 0));
    Sphere(trigger, 0.5f, true);
  }

  // Turns hits into names so that a whole result compares in one expectation. A hit without an
  // object becomes "-", which fails the comparison readably instead of dereferencing null.
  std::vector<std::string> Names(std::span<const RaycastHit> hits) const {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
      names.push_back(hit.gameObject ? hit.gameObject->Name() : "-");
    return names;
  }

  // GoogleTest builds a new fixture object for each test, so these start null and SetUp fills them
  // again. A test may therefore move or disable an object without affecting the next one.
  GameObject* sphere = nullptr;
  GameObject* box = nullptr;
  GameObject* capsule = nullptr;
  GameObject* trigger = nullptr;
};

TEST_F(PhysicsQueryTest, RaycastReportsTheFirstHit) {
  // Just the sphere gets a body, so the two casts cover a hit with a rigidbody and one without.
  engine::Rigidbody* body = Body(sphere, true, false);
  RaycastHit hit;
  // The direction has length 2 on purpose. Distance must come back in world units, 5 - 0.5 = 4.5,
  // and not as a multiple of the direction, which would be 2.25.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(2, 0, 0), hit));
  EXPECT_NEAR(hit.distance, 4.5f, kNear);
  EXPECT_NEAR(hit.point.x, 4.5f, kNear);
  EXPECT_NEAR(hit.normal.x, -1.0f, kNear);
  EXPECT_EQ(hit.collider, sphere->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(hit.gameObject, sphere);
  EXPECT_EQ(hit.rigidbody, body);

  // Starts at x = 7, past the sphere's far side at 5.5. The same hit is reused, so the body left
  // from the first cast has to be overwritten with null.
  ASSERT_TRUE(Physics::Raycast(engine::Ray(Vector3(7, 0, 0), Vector3(1, 0, 0)), hit));
  EXPECT_EQ(hit.gameObject, box);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsQueryTest, RaycastLeavesTheHitAloneOnAMiss) {
  RaycastHit hit;
  // A sentinel no real hit could produce, showing that a failed cast does not write to the struct.
  hit.distance = -1.0f;
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 1, 0), hit));
  // The sphere's surface is at 4.5, just beyond the limit of 4.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 4.0f));
  // A zero direction cannot be normalised and counts as a miss.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0), hit));
  EXPECT_EQ(hit.distance, -1.0f);
  EXPECT_EQ(hit.collider, nullptr);
}

// One raycast along the row, with the names it should return from nearest to farthest. The
// expected count is the size of that list.
struct BufferCase {
  const char* name;
  std::size_t bufferSize;
  float maxDistance;
  int mask;
  QueryTriggerInteraction triggers;
  std::vector<std::string> expected;
};

// Derives from the row fixture, so each case runs against the same four colliders.
class PhysicsRaycastBufferTest : public PhysicsQueryTest,
                                 public ::testing::WithParamInterface<BufferCase> {};

// Hits come nearest first; a short buffer keeps the nearest, and slots past the
// count keep what they held.
TEST_P(PhysicsRaycastBufferTest, WritesTheNearestHitsInOrder) {
  const BufferCase& c = GetParam();
  std::vector<RaycastHit> buffer(c.bufferSize);
  // Distances along a ray are not negative, so -7 marks a slot that was never written.
  for (RaycastHit& slot : buffer) slot.distance = -7.0f;
  const int count = Physics::RaycastNonAlloc(engine::Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)),
                                             buffer, c.maxDistance, c.mask, c.triggers);
  // Has to be an ASSERT: the span below is built from count, and a wrong value could reach past
  // the buffer.
  ASSERT_EQ(count, static_cast<int>(c.expected.size()));
  EXPECT_EQ(Names(std::span<const RaycastHit>(buffer.data(), static_cast<std::size_t>(count))),
            c.expected);
  // Strictly less holds because no two shapes in the row share a distance. Ties are covered by a
  // separate test.
  for (int i = 1; i < count; ++i) EXPECT_LT(buffer[i - 1].distance, buffer[i].distance);
  for (std::size_t i = static_cast<std::size_t>(count); i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i].distance, -7.0f) << "slot " << i;
  }
}

// With a limit of 12 the box at 9.5 stays and the capsule at 14.5 drops out. The mask ~(1 << 8)
// removes just the box, and 1 << 8 leaves it alone. An empty buffer gives a count of 0 and not an
// error.
INSTANTIATE_TEST_SUITE_P(Buffers, PhysicsRaycastBufferTest,
                         ::testing::Values(BufferCase{"AllFit",
                                                      8,
                                                      engine::Mathf::Infinity,
                                                      Physics::kAllLayers,
                                                      QueryTriggerInteraction::Collide,
                                                      {"Sphere", "Box", "Capsule", "Trigger"}},
                                           BufferCase{"ShortBufferKeepsTheNearest",
                                                      2,
                                                      engine::Mathf::Infinity,
                                                      Physics::kAllLayers,
                                                      QueryTriggerInteraction::Collide,
                                                      {"Sphere", "Box"}},
                                           BufferCase{"MaxDistanceCuts",
                                                      8,
                                                      12.0f,
                                                      Physics::kAllLayers,
                                                      QueryTriggerInteraction::Collide,
                                                      {"Sphere", "Box"}},
                                           BufferCase{"TriggersIgnored",
                                                      8,
                                                      engine::Mathf::Infinity,
                                                      Physics::kAllLayers,
                                                      QueryTriggerInteraction::Ignore,
                                                      {"Sphere", "Box", "Capsule"}},
                                           BufferCase{"MaskSkipsALayer",
                                                      8,
                                                      engine::Mathf::Infinity,
                                                      ~(1 << 8),
                                                      QueryTriggerInteraction::Collide,
                                                      {"Sphere", "Capsule", "Trigger"}},
                                           BufferCase{"MaskOfOneLayer",
                                                      8,
                                                      engine::Mathf::Infinity,
                                                      1 << 8,
                                                      QueryTriggerInteraction::Collide,
                                                      {"Box"}},
                                           BufferCase{"EmptyBuffer",
                                                      0,
                                                      engine::Mathf::Infinity,
                                                      Physics::kAllLayers,
                                                      QueryTriggerInteraction::Collide,
                                                      {}}),
                         [](const ::testing::TestParamInfo<BufferCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // suite and hold letters and digits.
                           return info.param.name;
                         });

TEST_F(PhysicsQueryTest, EqualDistancesComeInColliderIdOrder) {
  // Both boxes fill the same space, so the ray meets each at y = 2.5 and distance cannot decide
  // the order.
  GameObject* first = Make("First", Vector3(0, 3, 0));
  Box(first, Vector3(1, 1, 1));
  GameObject* second = Make("Second", Vector3(0, 3, 0));
  Box(second, Vector3(1, 1, 1));
  // Checks the precondition: the expected order below means something only if the first box has
  // the lower id.
  ASSERT_LT(first->GetComponent<Collider>()->ColliderId(),
            second->GetComponent<Collider>()->ColliderId());
  std::array<RaycastHit, 4> hits;
  ASSERT_EQ(Physics::RaycastNonAlloc(engine::Ray(Vector3(0, 0, 0), Vector3(0, 1, 0)), hits), 2);
  EXPECT_EQ(Names(std::span<const RaycastHit>(hits.data(), 2)),
            (std::vector<std::string>{"First", "Second"}));
  // The single-hit form must break the tie the same way as the buffer form.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 1, 0), hit));
  EXPECT_EQ(hit.gameObject, first);
}

TEST_F(PhysicsQueryTest, InactiveObjectsAndDisabledCollidersAreInvisible) {
  // Two ways of hiding a collider: deactivating its object, and disabling the component while the
  // object stays active.
  sphere->SetActive(false);
  box->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  std::array<RaycastHit, 4> hits;
  const int count = Physics::RaycastNonAlloc(engine::Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), hits);
  EXPECT_EQ(Names(std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(count))),
            (std::vector<std::string>{"Capsule", "Trigger"}));
  std::array<Collider*, 4> overlaps{};
  // The query is centred on the hidden sphere, so it would be found if overlaps ignored the active
  // state.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(5, 0, 0), 1.0f, overlaps), 0);
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderDoesNotHitIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(5, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.gameObject, box);
  // x = 10.2 is inside the box, which spans 9.5 to 10.5. The ray leaves through the far face
  // without a hit and goes on to the capsule. Sphere casts differ: they do report what they start
  // in.
  ASSERT_TRUE(Physics::Raycast(Vector3(10.2f, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.gameObject, capsule);
}

// The build function adds and configures the collider on a target already placed at x = 10. It is
// a plain function pointer, so the lambdas in the table cannot capture anything.
struct ShapeRayCase {
  const char* name;
  void (*build)(GameObject& target);
  float distance;
  Vector3 normal;
};

class PhysicsShapeRayTest : public physicstest::PhysicsTest,
                            public ::testing::WithParamInterface<ShapeRayCase> {};

// A ray along +x from the origin toward a target placed at x = 10.
TEST_P(PhysicsShapeRayTest, HitsTheShapeAsScaledTurnedAndOffset) {
  const ShapeRayCase& c = GetParam();
  GameObject* target = Make("Target", Vector3(10, 0, 0));
  c.build(*target);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_NEAR(hit.distance, c.distance, kNear);
  EXPECT_NEAR(hit.point.x, c.distance, kNear);
  EXPECT_NEAR(hit.normal.x, c.normal.x, kNear);
  EXPECT_NEAR(hit.normal.y, c.normal.y, kNear);
  EXPECT_NEAR(hit.normal.z, c.normal.z, kNear);
}

// cos 30°, about 0.866. It gives both the slanted face's normal and the distance along the ray to
// that face.
const float kCos30 = std::sqrt(3.0f) / 2.0f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsShapeRayTest,
    ::testing::Values(ShapeRayCase{"Sphere",
                                   [](GameObject& o) { o.AddComponent<engine::SphereCollider>(); },
                                   9.5f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"SphereTakesTheLargestScale",
                                   [](GameObject& o) {
                                     // A sphere cannot stretch, so the largest axis scale applies
                                     // to its radius: 0.5 * 3 = 1.5, and 10 - 1.5 = 8.5.
                                     o.GetTransform()->SetLocalScale(Vector3(1, 3, 1));
                                     o.AddComponent<engine::SphereCollider>();
                                   },
                                   8.5f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"SphereCentreIsScaledAndTurned",
                                   [](GameObject& o) {
                                     // The centre offset (0, 1, 0) is scaled to (0, 2, 0), then
                                     // turned by 90° about z to (-2, 0, 0). The ball is thus
                                     // centred at x = 8 with radius 1, and the ray meets it at 7.
                                     o.GetTransform()->SetLocalScale(Vector3(2, 2, 2));
                                     o.GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
                                     o.AddComponent<engine::SphereCollider>()->SetCenter(
                                         Vector3(0, 1, 0));
                                   },
                                   7.0f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"BoxScaledPerAxis",
                                   [](GameObject& o) {
                                     // Unlike a sphere, a box scales each axis separately: half of
                                     // 4 is 2, so its face is at 8.
                                     o.GetTransform()->SetLocalScale(Vector3(4, 1, 1));
                                     o.AddComponent<engine::BoxCollider>();
                                   },
                                   8.0f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"BoxTurned",
                                   [](GameObject& o) {
                                     // The face lies 0.5 from the centre along its normal. Along
                                     // the ray that becomes 0.5 / cos 30° = 0.577, so the hit is
                                     // at about 9.423.
                                     o.GetTransform()->SetRotation(Quaternion::Euler(0, 0, 30));
                                     o.AddComponent<engine::BoxCollider>();
                                   },
                                   10.0f - 0.5f / kCos30, Vector3(-kCos30, -0.5f, 0)},
                      ShapeRayCase{"CapsuleAcross",
                                   [](GameObject& o) {
                                     // The default axis stands across the ray, so the radius alone
                                     // sets the distance: 10 - 0.25 = 9.75.
                                     o.AddComponent<engine::CapsuleCollider>()->SetRadius(0.25f);
                                   },
                                   9.75f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"CapsuleAlongTheRay",
                                   [](GameObject& o) {
                                     auto* c = o.AddComponent<engine::CapsuleCollider>();
                                     // Direction 0 lays the capsule along x. Height counts the
                                     // round ends, so half of 3 reaches back 1.5, to 8.5.
                                     c->SetDirection(0);
                                     c->SetHeight(3.0f);
                                   },
                                   8.5f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"CapsuleShorterThanItsWidthIsABall",
                                   [](GameObject& o) {
                                     auto* c = o.AddComponent<engine::CapsuleCollider>();
                                     c->SetDirection(0);
                                     c->SetRadius(1.0f);
                                     // A height of 0.5 is less than the diameter of 2, so no
                                     // straight part is left. The shape acts as a ball of radius 1
                                     // and is hit at 9, not at 9.75 as half the height would
                                     // suggest.
                                     c->SetHeight(0.5f);
                                   },
                                   9.0f, Vector3(-1, 0, 0)}),
    [](const ::testing::TestParamInfo<ShapeRayCase>& info) { return info.param.name; });

// The distance is how far the ball's centre travels before contact, not how far away the contact
// point is.
struct SphereCastCase {
  const char* name;
  Vector3 boxPosition;
  float distance;
  Vector3 normal;
};

class PhysicsSphereCastTest : public physicstest::PhysicsTest,
                              public ::testing::WithParamInterface<SphereCastCase> {};

// A ball of radius 0.5 cast along +x against a unit box: its face, an edge or a corner.
TEST_P(PhysicsSphereCastTest, MeetsTheBoxWhereTheBallFirstTouches) {
  const SphereCastCase& c = GetParam();
  GameObject* target = Make("Target", c.boxPosition);
  Box(target, Vector3(1, 1, 1));
  std::array<RaycastHit, 2> hits;
  ASSERT_EQ(Physics::SphereCastNonAlloc(Vector3(0, 0, 0), 0.5f, Vector3(1, 0, 0), hits), 1);
  EXPECT_NEAR(hits[0].distance, c.distance, kNear);
  EXPECT_NEAR(hits[0].normal.x, c.normal.x, kNear);
  EXPECT_NEAR(hits[0].normal.y, c.normal.y, kNear);
  EXPECT_NEAR(hits[0].normal.z, c.normal.z, kNear);
  // The point lies on the box, one radius from the ball's centre against the normal.
  const Vector3 centre = Vector3(c.distance, 0, 0);
  // For the edge case, the centre (9.1, 0, 0) minus half the normal (-0.8, -0.6, 0) gives (9.5,
  // 0.3, 0), a point on the box's edge.
  EXPECT_NEAR(Vector3::Distance(hits[0].point, centre - c.normal * 0.5f), 0.0f, kNear);
}

// Face: 9.5 - 0.5 = 9. Edge: the box's lower side is at y = 0.3, so contact comes when the centre
// is sqrt(0.25 - 0.09) = 0.4 short of x = 9.5. Corner: both y and z are 0.3 away, which leaves
// sqrt(0.25 - 0.18) = sqrt(0.07). Dividing the offset by the radius 0.5, or doubling it, gives the
// unit normal.
INSTANTIATE_TEST_SUITE_P(
    Regions, PhysicsSphereCastTest,
    ::testing::Values(SphereCastCase{"Face", Vector3(10, 0.2f, 0), 9.0f, Vector3(-1, 0, 0)},
                      SphereCastCase{"Edge", Vector3(10, 0.8f, 0), 9.1f, Vector3(-0.8f, -0.6f, 0)},
                      SphereCastCase{"Corner", Vector3(10, 0.8f, 0.8f), 9.5f - std::sqrt(0.07f),
                                     Vector3(-std::sqrt(0.07f), -0.3f, -0.3f) * 2.0f}),
    [](const ::testing::TestParamInfo<SphereCastCase>& info) { return info.param.name; });

TEST_F(PhysicsQueryTest, SphereCastReportsHitsInOrderAndWhatItStartsIn) {
  // The centres are 0.8 apart and the radii sum to 1, so the cast begins already overlapping this
  // ball.
  GameObject* start = Make("Start", Vector3(0, 0.8f, 0));
  Sphere(start, 0.5f);
  std::array<RaycastHit, 8> hits;
  const int count =
      Physics::SphereCastNonAlloc(Vector3(0, 0, 0), 0.5f, Vector3(1, 0, 0), hits, 16.0f);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(Names(std::span<const RaycastHit>(hits.data(), 4)),
            (std::vector<std::string>{"Start", "Sphere", "Box", "Capsule"}));
  // An initial overlap has no first contact to measure. It is reported with distance 0, the cast's
  // origin as the point and the reversed direction as the normal.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vector3(0, 0, 0));
  EXPECT_EQ(hits[0].normal, Vector3(-1, 0, 0));
  // Both radii shorten the path: 5 - 0.5 - 0.5 = 4. The contact point itself is on the sphere's
  // surface at 4.5.
  EXPECT_NEAR(hits[1].distance, 4.0f, kNear);
  EXPECT_NEAR(hits[1].point.x, 4.5f, kNear);
  EXPECT_NEAR(hits[2].distance, 9.0f, kNear);
  EXPECT_NEAR(hits[3].distance, 14.0f, kNear);
}

TEST_F(PhysicsQueryTest, OverlapsComeInColliderIdOrderAndRespectTheBuffer) {
  // Four small balls around (0, 5, 0) and one further away.
  std::vector<GameObject*> balls;
  // Created at x = 3, 1, -1 and -3, so id order differs from order by distance: the first ball is
  // among the farthest.
  for (int i = 0; i < 4; ++i) {
    balls.push_back(
        Make("Ball" + std::to_string(i), Vector3(3.0f - 2.0f * static_cast<float>(i), 5, 0)));
    Sphere(balls.back(), 0.5f);
  }
  GameObject* far = Make("Far", Vector3(0, 9, 0));
  Sphere(far, 0.5f);

  std::array<Collider*, 6> all{};
  // A radius of 3.2 reaches balls centred up to 3.7 away. The outer balls are at 3, while Far is
  // at 4.
  ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 5, 0), 3.2f, all), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(all[static_cast<std::size_t>(i)]->GetGameObject(),
              balls[static_cast<std::size_t>(i)]);

  Collider* marker = far->GetComponent<Collider>();
  std::array<Collider*, 3> few{marker, marker, marker};
  // The array has three slots but the span passes two. The result is the number written, not the
  // four that overlap, and the marker shows that the slot after the span is left alone.
  ASSERT_EQ(
      Physics::OverlapSphereNonAlloc(Vector3(0, 5, 0), 3.2f, std::span<Collider*>(few.data(), 2)),
      2);
  EXPECT_EQ(few[0]->GetGameObject(), balls[0]);
  EXPECT_EQ(few[1]->GetGameObject(), balls[1]);
  EXPECT_EQ(few[2], marker);

  // Touching counts; a gap does not.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 5, 0), 2.5f, all), 4);
  // The outer balls' near sides are exactly 2.5 from the centre, so 2.49 finds just the two inner
  // ones.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 5, 0), 2.49f, all), 2);
}

TEST_F(PhysicsQueryTest, OverlapSphereMeetsEveryShapeAndHonoursMaskAndTriggers) {
  std::array<Collider*, 8> found{};
  // Each pair of queries straddles the limit. Here the reach is 0.5 + 0.45 = 0.95, so a centre 0.9
  // away overlaps and one 1.1 away does not.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(5, 0.9f, 0), 0.45f, found), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(5, 1.1f, 0), 0.45f, found), 0);
  // The box's corner (9.5, 0.5, 0.5) is 0.4 * sqrt(3) = 0.69 from the centre.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(9.1f, 0.9f, 0.9f), 0.7f, found), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(9.1f, 0.9f, 0.9f), 0.68f, found), 0);
  // The capsule's top end sphere is centred at (15, 0.5, 0).
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(15, 1.4f, 0), 0.45f, found), 1);
  // Now 1.0 from the end sphere's centre, beyond the reach of 0.95; the query before it was 0.9
  // away.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(15, 1.5f, 0), 0.45f, found), 0);
  // Triggers are included by default here; the next call drops the same one by asking to ignore
  // them.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(20, 0, 0), 1.0f, found), 1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(20, 0, 0), 1.0f, found, Physics::kAllLayers,
                                           QueryTriggerInteraction::Ignore),
            0);
  // The box is on layer 8, so a mask of layer 0 misses it although the shapes overlap.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(10, 0, 0), 1.0f, found, 1 << 0), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(10, 0, 0), 1.0f, found, 1 << 8), 1);
}

TEST_F(PhysicsQueryTest, OverlapBoxIsTurnedByItsOrientation) {
  // The ball lies on the 45° line, about 1.7 from the origin. An unturned box reaches y = 0.2 and
  // misses it; turned by 45°, its long axis of half length 2 passes through the ball.
  GameObject* diagonal = Make("Diagonal", Vector3(1.2f, 1.2f, 0));
  Sphere(diagonal, 0.1f);
  std::array<Collider*, 4> found{};
  const Vector3 halfExtents(2.0f, 0.2f, 0.2f);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0, 0, 0), halfExtents, found), 0);
  ASSERT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0, 0, 0), halfExtents, found,
                                        Quaternion::Euler(0, 0, 45)),
            1);
  EXPECT_EQ(found[0]->GetGameObject(), diagonal);
  // Against a box and a capsule of the row.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(10, 0.9f, 0), Vector3(0.5f, 0.45f, 0.5f), found),
            1);
  // The box's top is at y = 0.5. The first query's underside was 0.9 - 0.45 = 0.45 and cut into
  // it; this one's is 0.55 and leaves a gap.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(10, 0.9f, 0), Vector3(0.5f, 0.35f, 0.5f), found),
            0);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(15.9f, 0, 0), Vector3(0.45f, 0.2f, 0.2f), found),
            1);
  // The capsule's side is at x = 15.5. The query before this reached 15.45, this one stops at
  // 15.55.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(16.1f, 0, 0), Vector3(0.55f, 0.2f, 0.2f), found),
            0);
}

TEST_F(PhysicsQueryTest, ATransformMoveIsSeenAfterASyncOrInTheNextPhase) {
  // Writing to the transform is followed by an explicit sync before the ray is cast, so the query
  // reads the new position.
  sphere->GetTransform()->SetPosition(Vector3(5, 3, 0));
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 3, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.gameObject, sphere);

  // The second move relies on a physics step instead of a sync. It goes to the other side of the
  // axis, so a position left at y = 3 could not satisfy the ray at y = -3.
  sphere->GetTransform()->SetPosition(Vector3(5, -3, 0));
  Steps(1);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, -3, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.gameObject, sphere);
}

// No sync or step is called anywhere in this test, so each change must reach the next query by
// itself.
TEST_F(PhysicsQueryTest, PhysicsChangesAreSeenAtOnce) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
  GameObject* added = Make("Added", Vector3(2, 0, 0));
  Sphere(added, 0.5f);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.gameObject, added);
  // The radius grows from 0.5 to 1, moving the near surface from x = 1.5 to 1.
  added->GetComponent<engine::SphereCollider>()->SetRadius(1.0f);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_NEAR(hit.distance, 1.0f, kNear);
  // As a trigger the nearer ball is skipped under Ignore, and the ray goes on to the sphere at 5.
  added->GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, engine::Mathf::Infinity,
                               Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject, sphere);
  engine::Rigidbody* body = Body(sphere, true, false);
  // The move goes through the body and not the transform, which is why no SyncTransforms is needed
  // before the cast.
  body->SetPosition(Vector3(5, 7, 0));
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 7, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.gameObject, sphere);
}

}  // namespace
