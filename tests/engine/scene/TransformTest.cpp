/*
 * Tests how transforms relate local to world values and how they behave when the hierarchy
 * changes. The pose tests send values through a parent and back, and the plain tests cover
 * composition, refused re-parenting, child access and conversion to a subclass. The last two
 * suites aim at cached state: they read a leaf first, change something in or beside its chain, and
 * read again, expecting the change stamp, the watch and the lossy scale to follow exactly what
 * affects the leaf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformWatch.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;

class MarkedTransform : public engine::ComponentClone<MarkedTransform, Transform> {
 public:
  int mark = 0;
};

// An absolute tolerance per axis, because values that pass through a rotation and its inverse come
// back with rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The pose of the parent. The scales in the list are uniform and non-zero, so the inverse
// conversions have an answer and a turned child can be re-parented without shear.
struct ParentPose {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

class TransformPoseTest : public scenetest::EngineTest, public ::testing::WithParamInterface<ParentPose> {};

TEST_P(TransformPoseTest, WorldAndLocalValuesRoundTrip) {
  const ParentPose& pose = GetParam();
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalPosition(pose.position);
  parent->GetTransform()->SetLocalEulerAngles(pose.euler);
  parent->GetTransform()->SetLocalScale(pose.scale);
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  Transform* t = child->GetTransform();

  t->SetPosition({3, -1, 2});
  ExpectNear(t->Position(), {3, -1, 2});
  // Setting a world position stores a local one, which the parent must map back. With the "Moved"
  // parent at (5, 2, -1), the world point (3, -1, 2) is stored as (-2, -3, 3); with "Scaled" it is
  // stored as (1.5, -0.5, 1).
  ExpectNear(parent->GetTransform()->TransformPoint(t->LocalPosition()), {3, -1, 2});
  ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3});
  ExpectNear(t->InverseTransformVector(t->TransformVector({1, 2, 3})), {1, 2, 3});
  ExpectNear(t->LocalToWorldMatrix().MultiplyPoint3x4({1, 0, 0}), t->TransformPoint({1, 0, 0}));

  const Quaternion target = Quaternion::Euler(10, 20, 30);
  t->SetRotation(target);
  // Compared by the angle between the two, since a quaternion and its negation describe the same
  // turn and a comparison by component could fail on equal rotations.
  EXPECT_LT(Quaternion::Angle(t->Rotation(), target), 0.01f);
  ExpectNear(t->Forward(), target * Vector3::Forward());

  // Moving the parent moves the child with it.
  const Vector3 before = t->Position();
  // World space matters here: the child then shifts by exactly (1, 0, 0) even under a turned or
  // scaled parent, while a move along the parent's own axes would shift it elsewhere for "Turned".
  parent->GetTransform()->Translate({1, 0, 0}, Space::World);
  ExpectNear(t->Position(), before + Vector3(1, 0, 0));

  // Keeping the world placement across a re-parent.
  const Vector3 world = t->Position();
  // Without a second argument the world placement is kept, as the next check expects.
  t->SetParent(nullptr);
  ExpectNear(t->Position(), world);
  t->SetParent(parent->GetTransform(), true);
  ExpectNear(t->Position(), world);
  const Vector3 local = t->LocalPosition();
  // With false the local numbers stay and are now read as world values. For "Moved" the child
  // stands at (4, -1, 2) with local position (-2, -3, 3), and without a parent it jumps to (-2,
  // -3, 3).
  t->SetParent(nullptr, false);
  ExpectNear(t->Position(), local);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, TransformPoseTest,
    ::testing::Values(ParentPose{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      ParentPose{"Moved", {5, 2, -1}, {0, 0, 0}, {1, 1, 1}},
                      ParentPose{"Turned", {1, 1, 1}, {0, 90, 0}, {1, 1, 1}},
                      ParentPose{"Scaled", {0, 0, 0}, {0, 0, 0}, {2, 2, 2}},
                      ParentPose{"Everything", {-3, 4, 1}, {30, -45, 10}, {0.5f, 0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<ParentPose>& info) { return std::string(info.param.name); });

class TransformTest : public scenetest::EngineTest {};

TEST_F(TransformTest, ComposesScaleRotationAndPosition) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({10, 0, 0});
  parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  child->GetTransform()->SetLocalPosition({0, 0, 1});
  // +z turned 90 about y points along +x; scaled by 2.
  ExpectNear(child->GetTransform()->Position(), {12, 0, 0});
  ExpectNear(child->GetTransform()->LossyScale(), {2, 2, 2});
  // Adds a world turn of 90 about y to the 90 inherited from the parent, which gives the 180
  // expected below.
  child->GetTransform()->Rotate(Vector3::Up(), 90.0f, Space::World);
  EXPECT_NEAR(child->GetTransform()->EulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
  Transform* t = GameObject::Create("Eye")->GetTransform();
  t->LookAt(Vector3(5, 0, 0));
  ExpectNear(t->Forward(), {1, 0, 0});
  t->SetPosition({1, 0, 0});
  // A turn of 90 about y takes +z to +x and so takes +x to -z, which is why (1, 0, 0) ends at (0,
  // 0, -1).
  t->RotateAround(Vector3::Zero(), Vector3::Up(), 90.0f);
  ExpectNear(t->Position(), {0, 0, -1});
}

TEST_F(TransformTest, RefusesCyclesAndTemplateSceneMoves) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root->GetTransform());
  GameObject* prefab = GameObject::CreateTemplate("Prefab");
  // Has to exist before the refused calls, since it counts the messages logged while it is alive.
  engine::LogCapture log;
  // Two ways to make a cycle, under its own child and under itself, share one message. The two
  // calls after them try to cross between template and scene in both directions and share the
  // other.
  root->GetTransform()->SetParent(child->GetTransform());
  root->GetTransform()->SetParent(root->GetTransform());
  child->GetTransform()->SetParent(prefab->GetTransform());
  prefab->GetTransform()->SetParent(root->GetTransform());
  // A refused call must leave the old parent in place, not merely log.
  EXPECT_EQ(root->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(child->GetTransform()->Parent(), root->GetTransform());
  EXPECT_EQ(prefab->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(log.Count("cannot become a child of itself"), 2);
  EXPECT_EQ(log.Count("cannot move between a template and a scene"), 2);
}

TEST_F(TransformTest, ChildIndexOutOfRangeIsLogged) {
  GameObject* root = GameObject::Create("Root");
  engine::LogCapture log;
  // The root has no children, so even index 0 is out of range; like -1 it gives null and one
  // message.
  EXPECT_EQ(root->GetTransform()->GetChild(0), nullptr);
  EXPECT_EQ(root->GetTransform()->GetChild(-1), nullptr);
  EXPECT_EQ(log.Count("Transform child out of bounds"), 2);
}

TEST_F(TransformTest, DetachChildrenKeepsWorldPlacement) {
  GameObject* root = GameObject::Create("Root");
  root->GetTransform()->SetPosition({1, 1, 1});
  GameObject* a = GameObject::Create("A", root->GetTransform());
  GameObject* b = GameObject::Create("B", root->GetTransform());
  a->GetTransform()->SetLocalPosition({1, 0, 0});
  root->GetTransform()->DetachChildren();
  EXPECT_EQ(root->GetTransform()->ChildCount(), 0);
  EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(b->GetTransform()->Parent(), nullptr);
  // The root's (1, 1, 1) plus the local (1, 0, 0) must survive as the world position once the
  // parent is gone.
  ExpectNear(a->GetTransform()->Position(), {2, 1, 1});
}

TEST_F(TransformTest, SubclassTransformsAtCreationAndLater) {
  GameObject* panel = GameObject::Create<MarkedTransform>("Panel");
  ASSERT_NE(dynamic_cast<MarkedTransform*>(panel->GetTransform()), nullptr);

  GameObject* parent = GameObject::Create("Parent");
  GameObject* first = GameObject::Create("First", parent->GetTransform());
  // Placed between two siblings so that its index is 1. A conversion that took the object out and
  // appended it again would leave it at 2.
  GameObject* object = GameObject::Create("Object", parent->GetTransform());
  GameObject::Create("Last", parent->GetTransform());
  GameObject* grandchild = GameObject::Create("Grandchild", object->GetTransform());
  object->GetTransform()->SetLocalPosition({1, 2, 3});
  (void)first;

  // The new transform must take over the parent, the sibling slot, the local values and the
  // children, and lookups by the base type must find it.
  MarkedTransform* converted = object->ConvertTransform<MarkedTransform>();
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(object->GetTransform(), converted);
  EXPECT_EQ(object->GetComponent<Transform>(), converted);
  EXPECT_EQ(converted->Parent(), parent->GetTransform());
  EXPECT_EQ(converted->GetSiblingIndex(), 1);
  EXPECT_EQ(converted->LocalPosition(), Vector3(1, 2, 3));
  ASSERT_EQ(converted->ChildCount(), 1);
  EXPECT_EQ(grandchild->GetTransform()->Parent(), converted);
  // Converting to a class the transform already has returns the same object and does not build
  // another.
  EXPECT_EQ(object->ConvertTransform<MarkedTransform>(), converted);
}

// A chain root > mid > leaf and a transform beside it. Caches elsewhere keep
// the leaf's change stamp; each change is made twice with reads of the stamp
// (and of world values) between, since a transform whose caches are already
// dirty stops marking its descendants.
struct StampCase {
  const char* name;
  // The round, 1 or 2, lets a change use a new value each time; setting the same value twice would
  // count as no change in the second round.
  std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& beside, int round)> change;
  // Whether the leaf's stamp, and with it the watch, is expected to react.
  bool moves;
};

class TransformStampTest : public scenetest::EngineTest, public ::testing::WithParamInterface<StampCase> {};

// Counts what it is told.
class CountingWatch : public engine::TransformWatch {
 public:
  int told = 0;

 protected:
  void OnTransformChanged() override { ++told; }
};

TEST_P(TransformStampTest, TheLeafStampMovesExactlyWhenItsPlacementMay) {
  const StampCase& c = GetParam();
  Transform* root = GameObject::Create("Root")->GetTransform();
  Transform* mid = GameObject::Create("Mid", root)->GetTransform();
  Transform* leaf = GameObject::Create("Leaf", mid)->GetTransform();
  Transform* beside = GameObject::Create("Beside")->GetTransform();
  leaf->SetLocalPosition(Vector3(1, 0, 0));
  // A watch is told exactly when the stamp moves: physics looks at nothing else.
  CountingWatch watch;
  // Attached after the leaf has been placed, so that the setup is not counted.
  watch.Watch(*leaf);

  // The first read gives the value to compare with. Later checks ask only whether the stamp
  // differs, not whether it grew.
  std::uint64_t stamp = leaf->ChangeStamp();
  for (int round = 1; round <= 2; ++round) {
    watch.told = 0;
    c.change(*root, *mid, *leaf, *beside, round);
    // Reading the root alone leaves the chain below it dirty.
    (void)root->Position();
    const std::uint64_t next = leaf->ChangeStamp();
    EXPECT_EQ(next != stamp, c.moves) << c.name << ", round " << round;
    // Any count above zero will do, because one change may notify more than once, as when the root
    // is moved twice.
    EXPECT_EQ(watch.told > 0, c.moves) << c.name << ", round " << round;
    EXPECT_EQ(leaf->ChangeStamp(), next) << c.name << ": reading changes nothing";
    stamp = next;
  }
  EXPECT_NE(leaf->ChangeStamp(), beside->ChangeStamp()) << "stamps are unique over transforms";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformStampTest,
    ::testing::Values(
        StampCase{"root moved",
                  [](Transform& root, Transform&, Transform&, Transform&, int round) {
                    root.SetPosition(Vector3(static_cast<float>(round), 0, 0));
                  },
                  true},
        StampCase{"mid scaled",
                  [](Transform&, Transform& mid, Transform&, Transform&, int round) {
                    // Gives 2 and then 3; starting at 1 would repeat the scale that mid already
                    // has.
                    mid.SetLocalScale(Vector3::One() * static_cast<float>(round + 1));
                  },
                  true},
        StampCase{"leaf turned",
                  [](Transform&, Transform&, Transform& leaf, Transform&, int round) {
                    leaf.SetLocalRotation(Quaternion::Euler(0, 10.0f * static_cast<float>(round), 0));
                  },
                  true},
        StampCase{"mid reparented",
                  [](Transform& root, Transform& mid, Transform&, Transform& beside, int round) {
                    // Goes under the transform beside in round 1 and back under the root in round
                    // 2, so the parent really changes both times.
                    mid.SetParent(round == 1 ? &beside : &root, false);
                  },
                  true},
        StampCase{"root moved twice before a read",
                  [](Transform& root, Transform&, Transform&, Transform&, int round) {
                    root.SetPosition(Vector3(static_cast<float>(round), 0, 0));
                    // The second move arrives while the caches below are still dirty from the
                    // first, and the next read must still see a new stamp.
                    root.SetPosition(Vector3(static_cast<float>(round), 1, 0));
                  },
                  true},
        StampCase{"the transform beside moved",
                  [](Transform&, Transform&, Transform&, Transform& beside, int round) {
                    beside.SetPosition(Vector3(static_cast<float>(round), 0, 0));
                  },
                  false},
        StampCase{"the same position set again",
                  [](Transform&, Transform&, Transform& leaf, Transform&, int) {
                    // The very value given in the test's setup, so nothing may be marked as
                    // changed.
                    leaf.SetLocalPosition(Vector3(1, 0, 0));
                  },
                  false},
        StampCase{"the same rotation set again",
                  [](Transform&, Transform& mid, Transform&, Transform&, int) {
                    mid.SetLocalRotation(Quaternion::Identity());
                  },
                  false},
        StampCase{"the same turn given unnormalised",
                  [](Transform&, Transform& mid, Transform&, Transform&, int) {
                    // Normalising (0, 0, 0, 2) gives (0, 0, 0, 1), the rotation mid already has,
                    // so the comparison has to be made after normalising.
                    mid.SetLocalRotation(Quaternion(0, 0, 0, 2));
                  },
                  false},
        // Bit for bit: the sign of a zero is part of what the leaf's world values are made from.
        StampCase{"a rotation differing in the sign of a zero",
                  [](Transform&, Transform& mid, Transform&, Transform&, int round) {
                    // Round 1 replaces +0 by -0 and round 2 puts +0 back. A comparison with ==
                    // would see no change in either round.
                    mid.SetLocalRotation(Quaternion(round == 1 ? -0.0f : 0.0f, 0, 0, 1));
                  },
                  true}));

// A chain root > mid > leaf, a scaled transform beside it, and a change
// after the leaf's lossy scale was read (and again after moves, which keep
// the scale's cache): the next read must equal the product of the local
// scales up the chain as it is now.
struct ScaleCase {
  const char* name;
  // Works on the chain as the previous round left it, so the cases that move mid look at its
  // current parent to decide which way to go.
  std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& beside)> change;
};

class TransformScaleCacheTest : public scenetest::EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TransformScaleCacheTest, TheLossyScaleFollowsEveryScaleUpTheChain) {
  const ScaleCase& c = GetParam();
  Transform* root = GameObject::Create("Root")->GetTransform();
  Transform* mid = GameObject::Create("Mid", root)->GetTransform();
  Transform* leaf = GameObject::Create("Leaf", mid)->GetTransform();
  Transform* beside = GameObject::Create("Beside")->GetTransform();
  root->SetLocalScale(Vector3(2, 2, 2));
  beside->SetLocalScale(Vector3(3, 1, 1));
  // The leaf starts with a lossy scale of (2, 10, 2): the root's 2 on each axis times the leaf's
  // own 5 on y.
  leaf->SetLocalScale(Vector3(1, 5, 1));
  for (int round = 0; round < 2; ++round) {
    (void)leaf->LossyScale();
    // Moves and turns leave the scale's cache alone.
    root->SetPosition(Vector3(static_cast<float>(round), 0, 0));
    mid->SetLocalRotation(Quaternion::Euler(0, 10.0f * static_cast<float>(round), 0));
    (void)leaf->Position();
    (void)leaf->LossyScale();
    // The leaf's scale was read just above, so its cache is filled when the change comes; a change
    // that failed to clear it would give back the old product.
    c.change(*root, *mid, *leaf, *beside);
    Vector3 expected = Vector3::One();
    // Multiplies the local scales axis by axis up the present chain and ignores the rotations
    // between them. Parents and scales are read after the change, so this also holds when
    // re-parenting has rewritten mid's local scale.
    for (const Transform* t = leaf; t != nullptr; t = t->Parent()) expected = Vector3::Scale(expected, t->LocalScale());
    const Vector3 scale = leaf->LossyScale();
    EXPECT_NEAR(scale.x, expected.x, 1e-5f) << c.name << ", round " << round;
    EXPECT_NEAR(scale.y, expected.y, 1e-5f) << c.name << ", round " << round;
    EXPECT_NEAR(scale.z, expected.z, 1e-5f) << c.name << ", round " << round;
  }
}

// Traced by round: "root scaled" takes the leaf from (2, 10, 2) to (4, 20, 4) and then (8, 40, 8).
// "mid moved under the scaled one beside" gives (3, 5, 1) and then (2, 10, 2) again, and "mid
// taken to the root" gives (1, 5, 1) and then (2, 10, 2).
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformScaleCacheTest,
    ::testing::Values(
        ScaleCase{"root scaled", [](Transform& root, Transform&, Transform&, Transform&) {
                    root.SetLocalScale(root.LocalScale() * 2.0f);
                  }},
        ScaleCase{"leaf scaled", [](Transform&, Transform&, Transform& leaf, Transform&) {
                    leaf.SetLocalScale(leaf.LocalScale() * 0.5f);
                  }},
        ScaleCase{"mid moved under the scaled one beside", [](Transform& root, Transform& mid, Transform&, Transform& beside) {
                    mid.SetParent(mid.Parent() == &root ? &beside : &root, false);
                  }},
        ScaleCase{"mid moved keeping its world scale", [](Transform& root, Transform& mid, Transform&, Transform& beside) {
                    mid.SetParent(mid.Parent() == &root ? &beside : &root, true);
                  }},
        ScaleCase{"mid taken to the root", [](Transform& root, Transform& mid, Transform&, Transform&) {
                    mid.SetParent(mid.Parent() == &root ? nullptr : &root, false);
                  }}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
