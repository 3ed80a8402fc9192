/*
 * Checks that moving a body carries its box collider along without reading the collider again,
 * while changes to scale, shape, layer or body do cause a new read. Each case starts from the same
 * small scene, applies one change, syncs, and then looks for the box with downward rays. The
 * world's colliderReads counter, taken before and after, tells whether the box was read. Rays and
 * counter are needed together: the rays catch a box left behind, the counter catches needless
 * work. A last test does the same for a body moved by the simulation itself.
 */
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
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

// NaN marks a ray that is not cast. It must be tested with std::isnan, since NaN compares unequal
// even to itself.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Whether the case must leave the box unread, must read it, or either.
enum class Reads { None, Some, Any };

// A box on the same object as its body, off the body's centre, under a plain
// holder: a sync that only sees the body's transform moved may keep what it
// read of the box, and must read it again for every other change.
struct BodyColliderCase {
  const char* name;
  bool dynamic;
  // Runs once, after the scene has settled and the counter has been noted, and before the explicit
  // sync.
  std::function<void(GameObject& holder, GameObject& fish, GameObject& far)> change;
  // Where a ray down must meet the box afterwards and where not (NaN: no check).
  float hitAt;
  float missAt;
  Reads reads;
  // One bit per layer: a mask of 1 lets the ray see layer 0 alone.
  int layerMask = Physics::kAllLayers;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BodyColliderCase& c, std::ostream* out) { *out << c.name; }

class BodyColliderSyncTest : public physicstest::PhysicsTest,
                             public ::testing::WithParamInterface<BodyColliderCase> {
 protected:
  // The ray starts at height 5 and points straight down at z 0, so only x decides whether it meets
  // the box.
  static bool HitsAt(float x, int layerMask) {
    engine::RaycastHit hit;
    return Physics::Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), hit, engine::Mathf::Infinity, layerMask);
  }
};

TEST_P(BodyColliderSyncTest, ASyncKeepsTheBoxOnlyWhileTheBodyAloneMoved) {
  const BodyColliderCase& c = GetParam();
  GameObject* holder = Make("Holder", Vector3());
  GameObject* fish = Make("Fish", Vector3(), holder);
  // The offset of 5 makes turns and scales visible: with the box on the body's centre, a half turn
  // would leave it in place.
  Box(fish, Vector3(1, 1, 1))->SetCenter(Vector3(5, 0, 0));
  Body(fish, !c.dynamic, false);
  GameObject* far = Make("Far", Vector3(10, 0, 0));
  Steps(2);
  // The box must start at 5 with nothing at 15, so that a later hit at 15 can only come from the
  // change.
  ASSERT_TRUE(HitsAt(5.0f, c.layerMask));
  ASSERT_FALSE(HitsAt(15.0f, c.layerMask));

  // Noted after the first steps, so the reads that took the box in at the start do not count.
  const std::uint64_t before = PhysicsWorld::Get().Counts().colliderReads;
  c.change(*holder, *fish, *far);
  // An explicit sync in the same phase, then the step's own sync after it.
  Physics::SyncTransforms();
  // Pass 0 sees the result of the explicit sync, pass 1 that of a full step. The step after pass 1
  // is still inside the counted span.
  for (int pass = 0; pass < 2; ++pass) {
    if (!std::isnan(c.hitAt)) {
      EXPECT_TRUE(HitsAt(c.hitAt, c.layerMask)) << c.name << " pass " << pass;
    }
    if (!std::isnan(c.missAt)) {
      EXPECT_FALSE(HitsAt(c.missAt, c.layerMask)) << c.name << " pass " << pass;
    }
    Steps(1);
  }
  const std::uint64_t after = PhysicsWorld::Get().Counts().colliderReads;
  // Reads::Any checks nothing here; the rays alone judge such a case.
  if (c.reads == Reads::None) {
    EXPECT_EQ(after, before) << c.name;
  } else if (c.reads == Reads::Some) {
    EXPECT_GT(after, before) << c.name;
  }
}

void Move(GameObject&, GameObject& fish, GameObject&) { fish.GetTransform()->SetPosition(Vector3(10, 0, 0)); }
void MoveLocally(GameObject&, GameObject& fish, GameObject&) {
  fish.GetTransform()->SetLocalPosition(Vector3(10, 0, 0));
}
// The half turn puts the box on the other side of the body: 10 - 5 = 5, so the ray at 5 hits and
// the one at 15 misses.
void MoveAndTurn(GameObject&, GameObject& fish, GameObject&) {
  fish.GetTransform()->SetLocalPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 180, 0));
}
void Turn(GameObject&, GameObject& fish, GameObject&) {
  fish.GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
}
void MoveHolder(GameObject& holder, GameObject&, GameObject&) {
  holder.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
// The scale stretches the offset as well as the box: its centre goes to 5 * 3 = 15 and it spans
// 13.5 to 16.5.
void Rescale(GameObject&, GameObject& fish, GameObject&) { fish.GetTransform()->SetLocalScale(Vector3(3, 1, 1)); }
void RescaleHolder(GameObject& holder, GameObject&, GameObject&) {
  holder.GetTransform()->SetLocalScale(Vector3(3, 1, 1));
}
// The sync in between uses up the move, so the next one meets the new scale alone. The box ends at
// 10 + 5 * 3 = 25.
void MoveThenRescale(GameObject&, GameObject& fish, GameObject&) {
  fish.GetTransform()->SetPosition(Vector3(10, 0, 0));
  Physics::SyncTransforms();
  fish.GetTransform()->SetLocalScale(Vector3(3, 1, 1));
}
// With false the local position is kept, so the fish lands on the far object at 10 and its box at
// 15.
void Reparent(GameObject&, GameObject& fish, GameObject& far) { fish.GetTransform()->SetParent(far.GetTransform(), false); }
void ReparentUnderScaled(GameObject&, GameObject& fish, GameObject& far) {
  far.GetTransform()->SetLocalScale(Vector3(3, 1, 1));
  fish.GetTransform()->SetParent(far.GetTransform(), false);
}
void MoveCentre(GameObject&, GameObject& fish, GameObject&) {
  fish.GetComponent<engine::BoxCollider>()->SetCenter(Vector3(-5, 0, 0));
}
// A width of 21 around 5 spans -5.5 to 15.5. That covers 15 but also the old place, which is why
// this case has no miss to check.
void Resize(GameObject&, GameObject& fish, GameObject&) {
  fish.GetComponent<engine::BoxCollider>()->SetSize(Vector3(21, 1, 1));
}
// The box does arrive at 15, but on layer 5, which the case's mask of 1 leaves out. A ray that
// still hits there is using the old layer.
void ChangeLayer(GameObject&, GameObject& fish, GameObject&) {
  fish.GetTransform()->SetPosition(Vector3(10, 0, 0));
  fish.SetLayer(5);
}
// The box stays on the object with no body left to carry it, so the case expects a fresh read.
void RemoveBodyThenMove(GameObject&, GameObject& fish, GameObject&) {
  engine::Destroy(fish.GetComponent<engine::Rigidbody>());
  fish.GetTransform()->SetPosition(Vector3(10, 0, 0));
}
// The move happens and is synced while the holder is inactive. Once woken, the box must be found
// at 15, not where it was when it went to sleep.
void WakeAfterAMove(GameObject& holder, GameObject& fish, GameObject&) {
  holder.SetActive(false);
  Physics::SyncTransforms();
  fish.GetTransform()->SetPosition(Vector3(10, 0, 0));
  Physics::SyncTransforms();
  holder.SetActive(true);
}
void MoveAfterAStep(GameObject&, GameObject& fish, GameObject&) {
  engine::Runtime::Step(engine::Time::FixedDeltaTime());
  Physics::SyncTransforms();
  fish.GetTransform()->SetPosition(Vector3(10, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BodyColliderSyncTest,
    ::testing::Values(
        BodyColliderCase{"moved", false, Move, 15, 5, Reads::None},
        BodyColliderCase{"moved locally", false, MoveLocally, 15, 5, Reads::None},
        BodyColliderCase{"turned", false, Turn, -5, 5, Reads::None},
        BodyColliderCase{"moved and turned", false, MoveAndTurn, 5, 15, Reads::None},
        BodyColliderCase{"moved with its holder", false, MoveHolder, 15, 5, Reads::None},
        BodyColliderCase{"reparented", false, Reparent, 15, 5, Reads::Any},
        BodyColliderCase{"dynamic body moved", true, Move, 15, 5, Reads::None},
        BodyColliderCase{"dynamic body moved after a step", true, MoveAfterAStep, 15, 5, Reads::None},
        BodyColliderCase{"rescaled", false, Rescale, 15, 5, Reads::Some},
        BodyColliderCase{"holder rescaled", false, RescaleHolder, 15, 5, Reads::Some},
        BodyColliderCase{"moved, synced, then rescaled", false, MoveThenRescale, 25, 15, Reads::Some},
        BodyColliderCase{"reparented under a scaled object", false, ReparentUnderScaled, 25, 15, Reads::Some},
        BodyColliderCase{"centre moved", false, MoveCentre, -5, 5, Reads::Some},
        BodyColliderCase{"resized", false, Resize, 15, kNone, Reads::Some},
        BodyColliderCase{"moved into another layer", false, ChangeLayer, kNone, 15, Reads::Some, 1},
        BodyColliderCase{"body removed, then moved", false, RemoveBodyThenMove, 15, 5, Reads::Some},
        BodyColliderCase{"woken after a move", false, WakeAfterAMove, 15, 5, Reads::Some}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "holder
      // rescaled" becomes "holder_rescaled". Names must stay distinct after the replacement.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast is needed because std::isalnum is undefined for negative values other than EOF,
        // which a plain char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The step moves a falling body's transform; its own box follows without a read.
TEST_F(BodyColliderSyncTest, AFallingBodysOwnBoxFollowsTheStep) {
  // This is a plain test on the parameterised fixture, so it must not call GetParam().
  GameObject* fish = Make("Fish", Vector3(0, 0, 0));
  Box(fish, Vector3(1, 1, 1));
  Body(fish, false, true);
  // The first step takes the new box in; only reads after it would be a fault.
  Steps(1);
  const std::uint64_t before = PhysicsWorld::Get().Counts().colliderReads;
  Steps(10);
  const float top = fish->GetTransform()->Position().y + 0.5f;
  // Proves that the body really fell; one that never moved would pass the checks below.
  ASSERT_LT(top, 0.5f);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, top, 1e-4f);
  EXPECT_EQ(PhysicsWorld::Get().Counts().colliderReads, before);
}

}  // namespace
