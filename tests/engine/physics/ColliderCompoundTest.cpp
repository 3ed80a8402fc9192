/*
 * Checks which body a collider belongs to, and what the physics step reports for it, when it sits
 * on a child, is turned with its parent, copied from a template or resized. The tests build a
 * small scene, advance it with Steps() and compare the lines that TakeLog() hands over, or read
 * transforms and raycasts. Distances decide whether a pair overlaps, so positions, radii and step
 * counts belong together and have to be changed together. The shark tests work on the pointers
 * that MakeShark() fills in, so it has to run before they are used.
 */
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;
using Log = std::vector<std::string>;

// A shark: a body on the root, its solid collider and mouth trigger on
// children below a pivot.
class ColliderCompoundTest : public physicstest::PhysicsTest {
 protected:
  // Positions are world positions, for children too: with at = (0, 3, 0) the ball's centre lies at
  // (0, 2, 0) and the mouth's at (1, 3, 0). The root gets the body but no collider, so the body
  // has to find its shapes two levels down, past the pivot.
  void MakeShark(const Vector3& at, bool kinematic, bool gravity) {
    shark = Make("Shark", at);
    body = Body(shark, kinematic, gravity);
    pivot = Make("Pivot", at, shark);
    bodyPart = Make("BodyCollider", at + Vector3(0, -1, 0), pivot);
    Sphere(bodyPart, 0.5f);
    mouth = Make("MouthCollider", at + Vector3(1, 0, 0), pivot);
    Sphere(mouth, 0.7f, true);
  }

  // Null until MakeShark() has run; tests that build other objects leave these alone.
  GameObject* shark = nullptr;
  GameObject* pivot = nullptr;
  GameObject* bodyPart = nullptr;
  GameObject* mouth = nullptr;
  Rigidbody* body = nullptr;
};

// The ground's top is at y = 0 and the ball's lowest point starts at 3 - 1 - 0.5 = 1.5, so the
// whole body falls 1.5 units and the root comes to rest at y = 1.5. Without child colliders in the
// body's shape, nothing would hold it there.
TEST_F(ColliderCompoundTest, ChildCollidersShapeTheirBody) {
  GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
  Box(ground, Vector3(20, 1, 20));
  MakeShark(Vector3(0, 3, 0), false, true);
  Record(shark);
  Record(mouth);
  Steps(80);
  // The child ball rests on the ground, one unit below the root.
  EXPECT_NEAR(shark->GetTransform()->Position().y, 1.5f, 0.03f);
  EXPECT_EQ(bodyPart->GetComponent<engine::Collider>()->AttachedRigidbody(), body);
  // Body and mouth overlap but belong to one body: only the ground is ever met.
  for (const std::string& line : log) {
    EXPECT_NE(line.find("Ground"), std::string::npos) << line;
  }
  RaycastHit hit;
  // With the root at 1.5 the ball's centre is at 0.5 and its top at 1.0, so a ray from y = 5
  // travels 4 units. The hit names the child that carries the collider, while its rigidbody is the
  // one on the root.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, 10.0f, Physics::kAllLayers,
                               engine::QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject, bodyPart);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.distance, 5.0f - 1.0f, 0.04f);
}

// The mouth starts at x = -4 and overlaps the food once it is nearer than 0.7 + 0.2 = 0.9, that
// is, past x = 1.1. Ten steps bring it to 1.0 and eleven to 1.5. Overlaps are taken from where a
// step starts, so the eleventh step still reports nothing and the twelfth reports the enter. The
// solid ball passes one unit below the food and never touches it.
TEST_F(ColliderCompoundTest, ATriggerOnAChildFollowsItsBodyIntoTheStep) {
  MakeShark(Vector3(-5, 0, 0), false, false);
  Record(shark);
  GameObject* food = Make("Food", Vector3(2, 0, 0));
  Sphere(food, 0.2f);
  body->SetVelocity(Vector3(25, 0, 0));
  // Half a unit per step: the mouth overlaps the food from the twelfth step's start.
  Steps(11);
  EXPECT_EQ(TakeLog(), Log{});
  Steps(2);
  EXPECT_EQ(TakeLog(), (Log{"TriggerEnter Shark Food", "TriggerStay Shark Food"}));
}

TEST_F(ColliderCompoundTest, TurningThePivotTurnsTheChildShapes) {
  MakeShark(Vector3(0, 0, 0), true, false);
  GameObject* food = Make("Food", Vector3(-1, 0, 0));
  Sphere(food, 0.2f);
  Record(food);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{});
  // Half a turn about y carries the mouth from (1, 0, 0) to (-1, 0, 0), right onto the food, while
  // the ball stays put on the turning axis. Only a transform between body and collider changes
  // here, so the step must notice that as well as moves of the root.
  pivot->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Food MouthCollider"});
}

TEST_F(ColliderCompoundTest, AChildWithItsOwnBodyIsNotPartOfTheParent) {
  MakeShark(Vector3(0, 0, 0), true, false);
  // The rider sits exactly on the shark's ball at (0, -1, 0) and is 1.41 from the mouth, more than
  // 0.4 + 0.7, so one contact is possible. Its body is dynamic because two kinematic bodies would
  // not collide.
  GameObject* rider = Make("Rider", Vector3(0, -1, 0), shark);
  Sphere(rider, 0.4f);
  Rigidbody* riderBody = Body(rider, false, false);
  Record(rider);
  Steps(1);
  // The search for a body starts at the collider's own object, so the rider's body wins over the
  // one on its parent.
  EXPECT_EQ(rider->GetComponent<engine::Collider>()->AttachedRigidbody(), riderBody);
  // Two bodies: the rider meets the shark's ball (not its ancestor), which
  // one body's colliders never would.
  EXPECT_EQ(TakeLog(), Log{"CollisionEnter Rider BodyCollider"});
}

// The wall and the stranger both lie well inside the trigger of radius 3, and none of the three
// has a body. The one difference is that the wall is a child of the area, and that alone keeps the
// pair from being reported.
TEST_F(ColliderCompoundTest, StaticCollidersOfOneLineIgnoreEachOther) {
  GameObject* area = Make("Area", Vector3(0, 0, 0));
  Sphere(area, 3.0f, true);
  Record(area);
  GameObject* wall = Make("Wall", Vector3(1, 0, 0), area);
  Box(wall, Vector3(1, 1, 1));
  GameObject* stranger = Make("Stranger", Vector3(-1, 0, 0));
  Box(stranger, Vector3(1, 1, 1));
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Area Stranger"});
}

TEST_F(ColliderCompoundTest, ABodyAddedOrRemovedLaterTakesOrLeavesTheColliders) {
  // The collider is on the child and the body will be on the root, so the child's position shows
  // whether the body has picked up the hierarchy. The first two steps prove that nothing moves
  // without a body.
  GameObject* root = Make("Root", Vector3(0, 10, 0));
  GameObject* part = Make("Part", Vector3(1, 10, 0), root);
  Sphere(part, 0.5f);
  Steps(2);
  EXPECT_EQ(part->GetTransform()->Position(), Vector3(1, 10, 0));
  Rigidbody* added = root->AddComponent<Rigidbody>();
  Steps(10);
  EXPECT_LT(part->GetTransform()->Position().y, 9.9f);
  EXPECT_LT(added->Velocity().y, -1.0f);
  // The pointer must not be used after this; the checks below go through the child and the raycast
  // instead. The collider has to outlive the body: it stays where it was, can still be hit, and
  // reports no rigidbody.
  engine::Destroy(added);
  const Vector3 resting = part->GetTransform()->Position();
  Steps(10);
  EXPECT_EQ(part->GetTransform()->Position(), resting);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 20, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject, part);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(ColliderCompoundTest, CopiesOfATemplateEachRegisterTheirOwnBodyAndColliders) {
  GameObject* prefab = GameObject::CreateTemplate("Ball");
  prefab->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  prefab->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  Sphere(zone, 1.0f, true);
  Record(zone);
  // The first copy starts inside the zone. The second flies at y = 3, out of reach of the zone (1
  // + 0.5 = 1.5), so it can pass without adding a line to the log.
  GameObject* first =
      engine::Instantiate(*prefab, Vector3(0.5f, 0, 0), engine::Quaternion::Identity());
  GameObject* second =
      engine::Instantiate(*prefab, Vector3(5, 3, 0), engine::Quaternion::Identity());
  second->GetComponent<Rigidbody>()->SetVelocity(Vector3(-50, 0, 0));
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Ball(Clone)"});
  EXPECT_NE(first->GetComponent<engine::Collider>()->ColliderId(),
            second->GetComponent<engine::Collider>()->ColliderId());
  // The template itself never takes part.
  EXPECT_EQ(prefab->GetComponent<engine::Collider>()->ColliderId(), 0u);
  Steps(3);
  // A speed of 50 gives one unit per step, and four steps have run in all: 5 - 4 = 1. The copy
  // therefore moves by its own body, unaffected by the first copy.
  EXPECT_NEAR(second->GetTransform()->Position().x, 1.0f, 1e-4f);
}

// One way to make the food reach the zone; the name becomes part of the test's name.
struct ResizeCase {
  const char* name;
  void (*grow)(GameObject& food);
};

class ColliderResizeTest : public physicstest::PhysicsTest,
                           public ::testing::WithParamInterface<std::tuple<ResizeCase, bool>> {};

// A food capsule (a ball of radius 0.5 at x = 3.5, along x) 2 units from a
// zone's edge reaches it once it grows or shifts, with or without a body.
TEST_P(ColliderResizeTest, SizeCentreAndScaleChangesReachTheNextStep) {
  const auto& [change, withBody] = GetParam();
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  Sphere(zone, 1.0f, true);
  Record(zone);
  GameObject* food = Make("Food", Vector3(3.5f, 0, 0));
  // A height of twice the radius makes the capsule a ball whose left end is at x = 3.0, with the
  // zone's edge at 1.0. Each change below brings that end to 0.9, an overlap of 0.1, so a change
  // that is lost or only partly applied shows up as an empty log.
  Capsule(food, 0.5f, 1.0f, 0);
  if (withBody) Body(food, true, false);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{});
  change.grow(*food);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderResizeTest,
    ::testing::
        Combine(
            ::
                testing::Values(ResizeCase{"Radius",
                                           [](GameObject& f) {
                                             // 3.5 - 2.6 = 0.9. The height stays at 1.0, less than
                                             // twice the new radius, so the radius alone has to
                                             // set the reach.
                                             f.GetComponent<engine::CapsuleCollider>()->SetRadius(
                                                 2.6f);
                                           }},
                                ResizeCase{"Height",
                                           [](GameObject& f) {
                                             // Half the height counts from the centre: 3.5 - 5.2 /
                                             // 2 = 0.9.
                                             f.GetComponent<engine::CapsuleCollider>()->SetHeight(
                                                 5.2f);
                                           }},
                                ResizeCase{"Centre",
                                           [](GameObject& f) {
                                             // The centre moves to 3.5 - 2.1 = 1.4 while the
                                             // object stays put, and the radius of 0.5 does the
                                             // rest.
                                             f.GetComponent<engine::CapsuleCollider>()->SetCenter(
                                                 Vector3(-2.1f, 0, 0));
                                           }},
                                ResizeCase{"Direction",
                                           [](GameObject& f) {
                                             auto* c = f.GetComponent<engine::CapsuleCollider>();
                                             // The capsule grows while it points along y, where
                                             // its left end would stay at 3.0. Only the final turn
                                             // back to x brings the end to 0.9, so that last
                                             // change must not be missed.
                                             c->SetDirection(1);
                                             c->SetHeight(5.2f);
                                             c->SetDirection(0);
                                           }},
                                ResizeCase{"Scale",
                                           [](GameObject& f) {
                                             // Scale along the capsule's own axis stretches its
                                             // height: 1.0 * 5.2 / 2 = 2.6.
                                             f.GetTransform()->SetLocalScale(Vector3(5.2f, 1, 1));
                                           }},
                                ResizeCase{
                                    "ParentScale",
                                    [](GameObject& f) {
                                      // The y scale lies across the capsule, so it widens the
                                      // radius to 0.5 * 5.2 = 2.6. It is set on the parent after
                                      // the food is attached, so the collider has to notice a
                                      // change that never touches its own transform.
                                      GameObject* parent = GameObject::Create("Parent");
                                      f.GetTransform()->SetParent(parent->GetTransform());
                                      parent->GetTransform()->SetLocalScale(Vector3(1, 5.2f, 1));
                                    }}),
            ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ResizeCase, bool>>& info) {
      // The six changes run once without and once with a body, giving names such as "RadiusStatic"
      // and "RadiusWithBody".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "WithBody" : "Static");
    });

}  // namespace
