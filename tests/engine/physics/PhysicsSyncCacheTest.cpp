/*
 * Checks that changes to transforms, colliders and bodies reach the physics queries, and that
 * objects left alone are not read again. Two parameterized suites share one scene, a wall with a
 * box under a holder, and one set of change functions that mostly bring the box over x = 10. The
 * first suite lets an engine step take up the change and watches the world's sync counters; the
 * second calls SyncTransforms around the change and looks at query results alone. A last fixture
 * covers the opposite direction, where the step itself moves a body and its colliders must follow
 * without new reads.
 */
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Destroy.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::Vector3;

// A wall under a holder, the holder static or a kinematic body, and a change
// that moves the wall's box over the point x = 10 without touching the wall's
// own transform in most cases: the sync must take it up from the chain.
struct SyncCase {
  const char* name;
  // Whether the holder gets a kinematic body; the wall's box is then part of that body instead of
  // a static collider.
  bool carried;
  // The signature matches the one in SkipCase, so the same free functions serve both suites.
  std::function<void(GameObject& holder, GameObject& wall, GameObject& far)> change;
};

class PhysicsSyncCacheTest : public physicstest::PhysicsTest,
                             public ::testing::WithParamInterface<SyncCase> {
 protected:
  // The far object has no collider. It only offers a parent at x = 10, so a hit there can come
  // from nothing but the wall.
  void Build(bool carried) {
    holder = Make("Holder", Vector3());
    if (carried) Body(holder, true, false);
    wall = Make("Wall", Vector3(), holder);
    box = Box(wall, Vector3(1, 1, 1));
    far = Make("Far", Vector3(10, 0, 0));
  }

  // Straight down through (x, 0, 0).
  static bool HitsAt(float x) {
    engine::RaycastHit hit;
    // The wall's box is one unit wide and spans x from -0.5 to 0.5, so at first the ray meets it
    // at x = 0 and misses at x = 10.
    return Physics::Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), hit);
  }

  // Returned by value, so a caller holds a snapshot that later steps do not change.
  static PhysicsWorld::SyncCounts Counts() { return PhysicsWorld::Get().Counts(); }

  GameObject* holder = nullptr;
  GameObject* wall = nullptr;
  GameObject* far = nullptr;
  engine::BoxCollider* box = nullptr;
};

// Takes three snapshots' worth of evidence in order: settle the scene, show that idle steps and
// queries leave the counters alone, then apply the change and expect both the hit and a new
// collider read.
TEST_P(PhysicsSyncCacheTest, TheNextStepSeesTheChangeAndAStillObjectCostsNothing) {
  const SyncCase& c = GetParam();
  Build(c.carried);
  // The reads caused by building the scene must be over before the first snapshot, or the idle
  // check would count them.
  Steps(2);
  ASSERT_TRUE(HitsAt(0.0f));
  ASSERT_FALSE(HitsAt(10.0f));

  // Nothing changed: neither a step nor a query reads or re-places anything.
  const PhysicsWorld::SyncCounts before = Counts();
  Steps(3);
  EXPECT_TRUE(HitsAt(0.0f));
  const PhysicsWorld::SyncCounts still = Counts();
  EXPECT_EQ(still.colliderReads, before.colliderReads) << c.name;
  EXPECT_EQ(still.bodyReads, before.bodyReads) << c.name;
  EXPECT_EQ(still.boundsUpdates, before.boundsUpdates) << c.name;

  c.change(*holder, *wall, *far);
  Steps(1);
  EXPECT_TRUE(HitsAt(10.0f)) << c.name;
  // A hit alone does not show how it came about; the counter ties it to a collider that was read
  // again.
  EXPECT_GT(Counts().colliderReads, still.colliderReads) << c.name;
}

void MoveHolder(GameObject& holder, GameObject&, GameObject&) {
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
void Reparent(GameObject&, GameObject& wall, GameObject& far) {
  // With false the wall keeps its local position of zero, so it jumps to the new parent's place at
  // x = 10.
  wall.GetTransform()->SetParent(far.GetTransform(), false);
}
void RescaleHolder(GameObject& holder, GameObject&, GameObject&) {
  // A box 21 wide reaches from -10.5 to 10.5, which covers x = 10 and still covers x = 0.
  holder.GetTransform()->SetLocalScale(Vector3(21, 1, 1));
}
void TurnHolder(GameObject& holder, GameObject& wall, GameObject&) {
  // Out along the holder's forward axis first, synced there; then only the
  // holder turns, which brings the wall onto +x.
  wall.GetTransform()->SetLocalPosition(Vector3(0, 0, 10));
  engine::Runtime::Step(engine::Time::FixedDeltaTime());
  holder.GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
}
// Each step in between takes up one half while the holder is inactive, first the deactivation and
// then the move. The activation is all that is left for the next step, which must place the wall
// at 10 and not where it was last active.
void ActivateMovedHolder(GameObject& holder, GameObject&, GameObject&) {
  holder.SetActive(false);
  engine::Runtime::Step(engine::Time::FixedDeltaTime());
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
  engine::Runtime::Step(engine::Time::FixedDeltaTime());
  holder.SetActive(true);
}
// No transform changes here: the box shifts inside the wall's own space, so watching transforms
// alone would miss it.
void MoveCentre(GameObject&, GameObject& wall, GameObject&) {
  wall.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(10, 0, 0));
}
void Resize(GameObject&, GameObject& wall, GameObject&) {
  wall.GetComponent<engine::BoxCollider>()->SetSize(Vector3(21, 1, 1));
}

// Most changes run once with a static holder and once with a body, as the box is placed by a
// different path. No name generator is given, so the names appear in failure messages only.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsSyncCacheTest,
    ::testing::Values(SyncCase{"static holder moved", false, MoveHolder},
                      SyncCase{"body moved by its transform", true, MoveHolder},
                      SyncCase{"reparented", false, Reparent},
                      SyncCase{"reparented off a body", true, Reparent},
                      SyncCase{"static holder rescaled", false, RescaleHolder},
                      SyncCase{"body rescaled", true, RescaleHolder},
                      SyncCase{"static holder turned", false, TurnHolder},
                      SyncCase{"body turned", true, TurnHolder},
                      SyncCase{"static holder activated after a move", false, ActivateMovedHolder},
                      SyncCase{"body activated after a move", true, ActivateMovedHolder},
                      SyncCase{"centre moved", false, MoveCentre},
                      SyncCase{"centre moved on a body", true, MoveCentre},
                      SyncCase{"resized", false, Resize},
                      SyncCase{"resized on a body", true, Resize}));

// A change of any kind is seen by the next sync of the same phase, as a
// detector's query right after a move needs it, whatever the syncs keep.
struct SkipCase {
  const char* name;
  // The holder: 0 static, 1 a kinematic body, 2 a dynamic body without gravity.
  int holderBody;
  std::function<void(GameObject& holder, GameObject& wall, GameObject& far)> change;
  // Where a ray down must meet the wall afterwards and where not (NaN: no check).
  float hitAt;
  // Rescaling and resizing leave the wall over x = 0 as well, so those cases have no point to
  // miss.
  float missAt;
  // Used before the change too, so the wall has to be found with this mask at first. The layer
  // cases pass 1, which admits layer 0 alone.
  int layerMask = engine::Physics::kAllLayers;
  engine::QueryTriggerInteraction triggers = engine::QueryTriggerInteraction::Collide;
};

class PhysicsSyncSkipCaseTest : public physicstest::PhysicsTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  static bool HitsAt(float x, int layerMask, engine::QueryTriggerInteraction triggers) {
    engine::RaycastHit hit;
    return Physics::Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), hit, engine::Mathf::Infinity, layerMask,
                            triggers);
  }
  GameObject* holder = nullptr;
  GameObject* wall = nullptr;
  GameObject* far = nullptr;
};

// The first sync clears whatever the setup left pending, so the second has nothing but the change
// to take up. No step runs between them unless the change makes one itself.
TEST_P(PhysicsSyncSkipCaseTest, ASyncInTheSamePhaseSeesEveryChange) {
  const SkipCase& c = GetParam();
  holder = Make("Holder", Vector3());
  // Value 1 makes the body kinematic and 2 leaves it dynamic; gravity is off for both, so a
  // dynamic holder stays at the origin until the change.
  if (c.holderBody > 0) Body(holder, c.holderBody == 1, false);
  wall = Make("Wall", Vector3(), holder);
  Box(wall, Vector3(1, 1, 1));
  far = Make("Far", Vector3(10, 0, 0));
  Steps(2);
  ASSERT_TRUE(HitsAt(0.0f, c.layerMask, c.triggers));
  ASSERT_FALSE(HitsAt(10.0f, c.layerMask, c.triggers));

  Physics::SyncTransforms();
  c.change(*holder, *wall, *far);
  Physics::SyncTransforms();
  // NaN is unequal even to itself, so the unchecked case needs isnan and not a comparison with
  // kNone.
  if (!std::isnan(c.hitAt)) {
    EXPECT_TRUE(HitsAt(c.hitAt, c.layerMask, c.triggers)) << c.name;
  }
  if (!std::isnan(c.missAt)) {
    EXPECT_FALSE(HitsAt(c.missAt, c.layerMask, c.triggers)) << c.name;
  }
}

void MoveWall(GameObject&, GameObject& wall, GameObject&) { wall.GetTransform()->SetPosition(Vector3(10, 0, 0)); }
// Goes through the setter that writes position and rotation together, a different entry from
// MoveWall's. The holder stands at the origin, so local and world positions agree.
void MoveWallLocally(GameObject&, GameObject& wall, GameObject&) {
  wall.GetTransform()->SetLocalPositionAndRotation(Vector3(10, 0, 0), Quaternion::Identity());
}
// Layer 5 is bit 32 of a mask, which the cases' mask of 1 leaves out, so the unmoved wall must
// vanish from the query.
void ChangeLayer(GameObject&, GameObject& wall, GameObject&) { wall.SetLayer(5); }
void DisableWall(GameObject&, GameObject& wall, GameObject&) {
  wall.GetComponent<engine::BoxCollider>()->SetEnabled(false);
}
void DeactivateHolder(GameObject& holder, GameObject&, GameObject&) { holder.SetActive(false); }
// No sync comes between the removal and the move, so a single one has to deal with both.
void RemoveBodyThenMove(GameObject& holder, GameObject&, GameObject&) {
  engine::Destroy(holder.GetComponent<engine::Rigidbody>());
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
void AddBodyThenMove(GameObject& holder, GameObject&, GameObject&) {
  // The new body is made kinematic at once, before a step could let it fall.
  holder.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
// The same order as in ActivateMovedHolder, but with plain syncs in place of steps, so no
// simulation can refresh anything on the way.
void WakeAfterAMove(GameObject& holder, GameObject&, GameObject&) {
  holder.SetActive(false);
  Physics::SyncTransforms();
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
  Physics::SyncTransforms();
  holder.SetActive(true);
}
void MoveAfterAStep(GameObject& holder, GameObject&, GameObject&) {
  // The step writes the body's transform itself; a move after it is the game's.
  engine::Runtime::Step(engine::Time::FixedDeltaTime());
  // This sync takes up what the step wrote, so the move below cannot profit from a change that was
  // still pending.
  Physics::SyncTransforms();
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
}

// Each of these is a change a sync only sees when it is reported to it; a
// sync in between takes up the first half, so the second must be reported too.
void ToggleTriggerThenMove(GameObject&, GameObject& wall, GameObject&) {
  // The wall ends solid as it began. What matters is that two reported changes, each already
  // synced, do not hide the move after them.
  auto* box = wall.GetComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  Physics::SyncTransforms();
  box->SetIsTrigger(false);
  Physics::SyncTransforms();
  wall.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
void MakeTrigger(GameObject&, GameObject& wall, GameObject&) {
  // The wall stays at x = 0 and is still enabled; the ray misses it just because the cases query
  // with triggers ignored.
  wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
}
void ToggleKinematicThenMove(GameObject& holder, GameObject&, GameObject&) {
  auto* body = holder.GetComponent<engine::Rigidbody>();
  // Negating the current value lets one function serve both kinds of body: a kinematic one goes
  // dynamic and back, a dynamic one kinematic and back.
  body->SetIsKinematic(!body->IsKinematic());
  Physics::SyncTransforms();
  body->SetIsKinematic(!body->IsKinematic());
  Physics::SyncTransforms();
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
void SwitchWallOffMoveAndOn(GameObject&, GameObject& wall, GameObject&) {
  auto* box = wall.GetComponent<engine::BoxCollider>();
  // The collider is off when its transform moves, and a sync passes before it is on again.
  // Switching it on must therefore place it anew at 10 and not bring back the old place at 0.
  box->SetEnabled(false);
  Physics::SyncTransforms();
  wall.GetTransform()->SetPosition(Vector3(10, 0, 0));
  Physics::SyncTransforms();
  box->SetEnabled(true);
}
void DeactivateWallMoveAndActivate(GameObject&, GameObject& wall, GameObject&) {
  // As with the switched-off collider, but the whole object is inactive during the move.
  wall.SetActive(false);
  Physics::SyncTransforms();
  wall.GetTransform()->SetPosition(Vector3(10, 0, 0));
  Physics::SyncTransforms();
  wall.SetActive(true);
}
// The fixture's wall pointer dangles after this, so the test must not touch it again; it goes on
// with rays only.
void DestroyWall(GameObject&, GameObject& wall, GameObject&) { engine::DestroyImmediate(&wall); }
void MoveGrandparent(GameObject& holder, GameObject&, GameObject&) {
  GameObject* top = GameObject::Create("Top");
  // Keeps the world position, so the wall stays over x = 0 until the new top object moves two
  // levels above it.
  holder.GetTransform()->SetParent(top->GetTransform(), true);
  Physics::SyncTransforms();
  top->GetTransform()->SetPosition(Vector3(10, 0, 0));
}
void MoveOneOfTwoSolids(GameObject& holder, GameObject& wall, GameObject&) {
  // A second part makes the body a compound: the wall's move is a child's.
  GameObject* other = GameObject::Create("Other", holder.GetTransform());
  // Kept at x = -10, away from both checked points, so only the wall can decide the result.
  other->GetTransform()->SetLocalPosition(Vector3(-10, 0, 0));
  other->AddComponent<engine::BoxCollider>();
  Physics::SyncTransforms();
  wall.GetTransform()->SetLocalPosition(Vector3(10, 0, 0));
}
void ResizeWall(GameObject&, GameObject& wall, GameObject&) {
  wall.GetComponent<engine::BoxCollider>()->SetSize(Vector3(21, 1, 1));
}
void MoveThroughTheStep(GameObject& holder, GameObject&, GameObject&) {
  // Bullet moves the dynamic body; a query after the step must see it there.
  auto* body = holder.GetComponent<engine::Rigidbody>();
  // Chosen so that one step covers exactly 10 units: with 0.02 s that is 500 units/s.
  body->SetVelocity(Vector3(10.0f / engine::Time::FixedDeltaTime(), 0, 0));
  engine::Runtime::Step(engine::Time::FixedDeltaTime());
}

// Marks a point that a case leaves unchecked.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsSyncSkipCaseTest,
    ::testing::Values(SkipCase{"wall moved", 0, MoveWall, 10, 0},
                      SkipCase{"wall moved on a body", 1, MoveWall, 10, 0},
                      SkipCase{"wall moved by its local placement", 0, MoveWallLocally, 10, 0},
                      SkipCase{"static holder moved", 0, MoveHolder, 10, 0},
                      SkipCase{"body moved by its transform", 1, MoveHolder, 10, 0},
                      SkipCase{"reparented", 0, Reparent, 10, 0},
                      SkipCase{"reparented off a body", 1, Reparent, 10, 0},
                      SkipCase{"rescaled", 0, RescaleHolder, 10, kNone},
                      SkipCase{"turned", 1, TurnHolder, 10, 0},
                      SkipCase{"centre moved", 0, MoveCentre, 10, 0},
                      SkipCase{"layer changed", 0, ChangeLayer, kNone, 0, 1},
                      SkipCase{"layer changed on a body", 1, ChangeLayer, kNone, 0, 1},
                      SkipCase{"collider switched off", 0, DisableWall, kNone, 0},
                      SkipCase{"holder deactivated", 1, DeactivateHolder, kNone, 0},
                      SkipCase{"body removed, then moved", 1, RemoveBodyThenMove, 10, 0},
                      SkipCase{"body added, then moved", 0, AddBodyThenMove, 10, 0},
                      SkipCase{"static holder woken after a move", 0, WakeAfterAMove, 10, 0},
                      SkipCase{"body woken after a move", 1, WakeAfterAMove, 10, 0},
                      SkipCase{"kinematic body moved after a step", 1, MoveAfterAStep, 10, 0},
                      SkipCase{"dynamic body moved after a step", 2, MoveAfterAStep, 10, 0},
                      SkipCase{"trigger toggled, then moved", 0, ToggleTriggerThenMove, 10, 0},
                      SkipCase{"trigger toggled on a body, then moved", 1, ToggleTriggerThenMove, 10, 0},
                      SkipCase{"made a trigger", 0, MakeTrigger, kNone, 0, engine::Physics::kAllLayers,
                               engine::QueryTriggerInteraction::Ignore},
                      SkipCase{"made a trigger on a body", 1, MakeTrigger, kNone, 0, engine::Physics::kAllLayers,
                               engine::QueryTriggerInteraction::Ignore},
                      SkipCase{"kinematic toggled, then moved", 1, ToggleKinematicThenMove, 10, 0},
                      SkipCase{"dynamic toggled, then moved", 2, ToggleKinematicThenMove, 10, 0},
                      SkipCase{"collider switched off, moved, on", 0, SwitchWallOffMoveAndOn, 10, 0},
                      SkipCase{"collider on a body switched off, moved, on", 1, SwitchWallOffMoveAndOn, 10, 0},
                      SkipCase{"object deactivated, moved, activated", 0, DeactivateWallMoveAndActivate, 10, 0},
                      SkipCase{"object on a body deactivated, moved, activated", 1, DeactivateWallMoveAndActivate,
                               10, 0},
                      SkipCase{"destroyed", 0, DestroyWall, kNone, 0},
                      SkipCase{"destroyed on a body", 1, DestroyWall, kNone, 0},
                      SkipCase{"grandparent moved", 0, MoveGrandparent, 10, 0},
                      SkipCase{"grandparent of a body moved", 1, MoveGrandparent, 10, 0},
                      SkipCase{"one of two solids moved", 1, MoveOneOfTwoSolids, 10, 0},
                      SkipCase{"one of two solids of a dynamic body moved", 2, MoveOneOfTwoSolids, 10, 0},
                      SkipCase{"resized on a body", 1, ResizeWall, 10, kNone},
                      SkipCase{"moved by Bullet", 2, MoveThroughTheStep, 10, 0}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a test name, so "wall moved"
      // becomes "wall_moved". Names must stay distinct after this, also when they differ in
      // punctuation alone.
      std::string name = info.param.name;
      for (char& ch : name) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace

namespace {

// A falling body with a solid part and a trigger off its centre: the step
// moves the body's transform, and with it every collider below.
class StepMovedBodyTest : public physicstest::PhysicsTest {
 protected:
  // The base set-up has to run first to give a clean engine. The closing step has the colliders
  // read and placed, so the test's count starts from a settled scene; the body has begun to fall
  // by then.
  void SetUp() override {
    PhysicsTest::SetUp();
    body = Make("Body", Vector3(0, 0, 0));
    Body(body, false, true);
    solid = Make("Solid", Vector3(0, 0, 0), body);
    Box(solid, Vector3(1, 1, 1));
    trigger = Make("Trigger", Vector3(4, 0, 0), body);
    Sphere(trigger, 0.5f, true);
    Steps(1);
  }

  // Whether a ray down through (x, 100, 0) meets what is named, and where.
  static bool HitHeight(float x, const char* name, float& y) {
    // Four entries are enough for the two colliders of this scene. Triggers are asked for
    // explicitly, as one of the two is a trigger. Without a match y keeps its old value.
    std::array<engine::RaycastHit, 4> hits{};
    const int count = Physics::RaycastNonAlloc(engine::Ray(Vector3(x, 100, 0), Vector3(0, -1, 0)),
                                               hits, 1000.0f, ~0, engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < count; ++i) {
      if (hits[i].gameObject->Name() == name) {
        y = hits[i].point.y;
        return true;
      }
    }
    return false;
  }

  GameObject* body = nullptr;
  GameObject* solid = nullptr;
  GameObject* trigger = nullptr;
};

TEST_F(StepMovedBodyTest, QueriesFollowTheStepWithoutReadingTheCollidersAgain) {
  float solidBefore = 0.0f;
  float triggerBefore = 0.0f;
  ASSERT_TRUE(HitHeight(0.0f, "Solid", solidBefore));
  ASSERT_TRUE(HitHeight(4.0f, "Trigger", triggerBefore));
  const std::uint64_t reads = PhysicsWorld::Get().Counts().colliderReads;
  Steps(5);
  float solidAfter = 0.0f;
  float triggerAfter = 0.0f;
  ASSERT_TRUE(HitHeight(0.0f, "Solid", solidAfter));
  ASSERT_TRUE(HitHeight(4.0f, "Trigger", triggerAfter));
  EXPECT_LT(solidAfter, solidBefore);
  // Both parts hang on one body that falls without turning, so their tops sink by the same amount.
  EXPECT_FLOAT_EQ(triggerAfter - triggerBefore, solidAfter - solidBefore);
  // Five steps moved both colliders, yet none was read again: the new places came from the body's
  // motion.
  EXPECT_EQ(PhysicsWorld::Get().Counts().colliderReads, reads);

  // A change of their own after that is still read.
  solid->GetTransform()->SetLocalPosition(Vector3(-4, 0, 0));
  // The smaller radius is told apart by the last ray: at x = 8.3 it passes 0.3 from the centre,
  // outside the new radius of 0.1 but inside the old 0.5.
  trigger->GetComponent<engine::SphereCollider>()->SetRadius(0.1f);
  trigger->GetTransform()->SetLocalPosition(Vector3(8, 0, 0));
  Steps(1);
  float y = 0.0f;
  EXPECT_FALSE(HitHeight(0.0f, "Solid", y));
  EXPECT_TRUE(HitHeight(-4.0f, "Solid", y));
  EXPECT_FALSE(HitHeight(4.0f, "Trigger", y));
  EXPECT_TRUE(HitHeight(8.0f, "Trigger", y));
  EXPECT_FALSE(HitHeight(8.3f, "Trigger", y));
}

}  // namespace
