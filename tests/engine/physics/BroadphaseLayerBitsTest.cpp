/*
 * Checks that the layer bits on broadphase proxies, and the pairs that meet in a step, keep up
 * with changes to layers, matrix, parts and activity. The fixture builds overlapping pieces, so
 * layers and body membership decide who meets, not distance. ExpectedPairs works out the answer
 * from the scene's present state and MetPairs reads it from the recorded calls; a case only makes
 * its change and the test compares the two. ExpectBitsFollowTheMatrix compares the proxies' group
 * and mask in the same way, so stale bits show even where the pairs happen to agree.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Vector3;
using PairSet = std::set<std::pair<std::string, std::string>>;

constexpr int kZoneLayer = 8;
constexpr int kRingLayer = 9;
constexpr int kHullLayer = 10;
constexpr int kMastLayer = 11;
constexpr int kSpareLayer = 12;

// Two static triggers and a dynamic body of two solid parts, all overlapping
// at the origin, and the matrix keeping some of their layers apart. Every
// piece records its calls, so the pairs that met in a step can be read back.
class BroadphaseLayerBitsTest : public physicstest::PhysicsTest {
 public:
  // The cases' changes reach the scene and step through these.
  using PhysicsTest::Steps;

  // Leaves three meeting pairs: the hull with the zone, the mast with the ring, and the two
  // triggers with each other. Hull and mast never pair, being parts of one body.
  void Build() {
    Physics::IgnoreLayerCollision(kZoneLayer, kMastLayer);
    Physics::IgnoreLayerCollision(kRingLayer, kHullLayer);
    zone = Piece("Zone", kZoneLayer, true, nullptr);
    ring = Piece("Ring", kRingLayer, true, nullptr);
    ship = Make("Ship", Vector3());
    Body(ship, false, false);
    hull = Piece("Hull", kHullLayer, false, ship);
    mast = Piece("Mast", kMastLayer, false, ship);
  }

  // Each piece is centred on its parent or the origin, with radius 2 for a trigger and 0.5 for a
  // solid part, so all overlap. Cases that add a piece must come through here, or the expectations
  // will not know of it.
  GameObject* Piece(const std::string& name, int layer, bool trigger, GameObject* parent) {
    GameObject* object = Make(name, Vector3(), parent);
    object->SetLayer(layer);
    colliders.push_back(Sphere(object, trigger ? 2.0f : 0.5f, trigger));
    Record(object);
    return object;
  }

  // Bit n is set when the layer collides with layer n. After Build, the row of the zone's layer
  // has bit 11 clear, because the mast's layer is ignored.
  static std::uint32_t Row(int layer) {
    std::uint32_t row = 0;
    for (int other = 0; other < 32; ++other) {
      if (!Physics::GetIgnoreLayerCollision(layer, other)) row |= 1u << other;
    }
    return row;
  }

  // What the layer matrix and the scene say should meet: two live colliders
  // that are not parts of one body, whose layers collide, at least one a
  // trigger or on a dynamic body.
  PairSet ExpectedPairs() const {
    PairSet pairs;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      // Starting at i + 1 visits each pair once and never pairs a collider with itself.
      for (std::size_t j = i + 1; j < colliders.size(); ++j) {
        const Collider& a = *colliders[i];
        const Collider& b = *colliders[j];
        if (!a.IsActiveAndEnabled() || !b.IsActiveAndEnabled()) continue;
        const engine::Rigidbody* bodyA = a.AttachedRigidbody();
        const engine::Rigidbody* bodyB = b.AttachedRigidbody();
        // The null check matters: zone and ring both have no body, and two nulls must not count as
        // one shared body.
        if (bodyA && bodyA == bodyB) continue;
        if (Physics::GetIgnoreLayerCollision(a.GetGameObject()->Layer(), b.GetGameObject()->Layer())) continue;
        const auto dynamic = [](const engine::Rigidbody* body) { return body && !body->IsKinematic(); };
        // One trigger is enough, even with no body on either side, so the zone and the ring are
        // expected to meet.
        if (!a.IsTrigger() && !b.IsTrigger() && !dynamic(bodyA) && !dynamic(bodyB)) continue;
        pairs.insert(Ordered(a.GetGameObject()->Name(), b.GetGameObject()->Name()));
      }
    }
    return pairs;
  }

  // The pairs that entered or stayed in the last steps' calls.
  PairSet MetPairs() {
    PairSet pairs;
    for (const std::string& line : TakeLog()) {
      std::istringstream words(line);
      // A line is split at spaces into call, own name and other name, so the names of pieces must
      // not contain spaces.
      std::string call, self, other;
      words >> call >> self >> other;
      // An exit reports a pair that has just parted, so it must not count as meeting.
      if (call.ends_with("Exit")) continue;
      // When both sides record the same meeting, ordering the names lets the set keep it once.
      pairs.insert(Ordered(self, other));
    }
    return pairs;
  }

  // Each collider's proxy carries its layer's bit and row; a body's proxy
  // carries those of its live solid parts together.
  void ExpectBitsFollowTheMatrix(const char* name) const {
    for (const Collider* collider : colliders) {
      const auto bits = PhysicsWorld::Get().BroadphaseBitsOf(*collider);
      const std::string who = std::string(name) + " " + collider->GetGameObject()->Name();
      // An inactive or disabled collider must have no proxy bits at all, not merely empty ones.
      if (!collider->IsActiveAndEnabled()) {
        EXPECT_FALSE(bits.has_value()) << who;
        continue;
      }
      // A failed ASSERT returns from this function alone; the calling test goes on with its next
      // step.
      ASSERT_TRUE(bits.has_value()) << who;
      PhysicsWorld::FilterBits expected;
      const engine::Rigidbody* body = collider->AttachedRigidbody();
      for (const Collider* part : colliders) {
        // A trigger answers only for itself, even on a body. Solid parts share: hull and mast both
        // expect the group 1024 + 2048 = 3072. The shared mask is wider than either part's own
        // row, so it lets the ring through for the mast's sake, and the hull must still be kept
        // from the ring part by part.
        const bool together = part == collider || (body && !collider->IsTrigger() && !part->IsTrigger() &&
                                                   part->AttachedRigidbody() == body && part->IsActiveAndEnabled());
        if (!together) continue;
        const int layer = part->GetGameObject()->Layer();
        expected.group |= 1u << layer;
        expected.mask |= Row(layer);
      }
      EXPECT_EQ(bits->group, expected.group) << who;
      EXPECT_EQ(bits->mask, expected.mask) << who;
    }
  }

  // Takes copies, so the swap leaves the caller's names alone. "Zone" and "Hull" come back as
  // {"Hull", "Zone"}.
  static std::pair<std::string, std::string> Ordered(std::string a, std::string b) {
    if (b < a) std::swap(a, b);
    return {a, b};
  }

  GameObject* zone = nullptr;
  GameObject* ring = nullptr;
  GameObject* ship = nullptr;
  GameObject* hull = nullptr;
  GameObject* mast = nullptr;
  // Holds plain pointers that the expectations read after each change, so a case may disable or
  // deactivate a piece but must not destroy it.
  std::vector<Collider*> colliders;
};

struct BitsCase {
  const char* name;
  std::function<void(BroadphaseLayerBitsTest&)> change;
};

class BroadphaseLayerBitsCaseTest : public BroadphaseLayerBitsTest,
                                    public ::testing::WithParamInterface<BitsCase> {};

TEST_P(BroadphaseLayerBitsCaseTest, ThePairsThatMeetAfterAChangeAreTheMatrixs) {
  const BitsCase& c = GetParam();
  Build();
  Steps(1);
  ASSERT_EQ(MetPairs(), ExpectedPairs());
  // Spelled out by hand, so that a mistake shared by the log and ExpectedPairs, such as both being
  // empty, cannot pass.
  ASSERT_EQ(ExpectedPairs(), (PairSet{{"Hull", "Zone"}, {"Mast", "Ring"}, {"Ring", "Zone"}}));
  ExpectBitsFollowTheMatrix("before");

  c.change(*this);
  // The second step checks that the pairs last, not just that they are right straight after the
  // change.
  for (int step = 0; step < 2; ++step) {
    Steps(1);
    EXPECT_EQ(MetPairs(), ExpectedPairs()) << c.name << " step " << step;
    ExpectBitsFollowTheMatrix(c.name);
  }
}

// The expected sets follow from the change. Ignoring the zone's and ring's layers drops their pair
// and leaves the other two; moving the mast to the hull's layer swaps its meeting with the ring
// for one with the zone. A zone carried by the ship belongs to its body and no longer meets the
// hull.
INSTANTIATE_TEST_SUITE_P(
    Changes, BroadphaseLayerBitsCaseTest,
    ::testing::Values(
        BitsCase{"NothingChanges", [](BroadphaseLayerBitsTest&) {}},
        BitsCase{"TriggerMovesToAnIgnoredLayer",
                 [](BroadphaseLayerBitsTest& t) { t.zone->SetLayer(kMastLayer); }},
        BitsCase{"TriggerMovesOffAnIgnoredLayer",
                 [](BroadphaseLayerBitsTest& t) { t.ring->SetLayer(kSpareLayer); }},
        BitsCase{"MatrixIgnoresAMeetingPair",
                 [](BroadphaseLayerBitsTest&) { Physics::IgnoreLayerCollision(kZoneLayer, kRingLayer); }},
        BitsCase{"MatrixLetsAPairMeet",
                 [](BroadphaseLayerBitsTest&) { Physics::IgnoreLayerCollision(kZoneLayer, kMastLayer, false); }},
        BitsCase{"BodyPartMovesLayer",
                 [](BroadphaseLayerBitsTest& t) { t.mast->SetLayer(kHullLayer); }},
        BitsCase{"BodyGainsAPart",
                 [](BroadphaseLayerBitsTest& t) { t.Piece("Keel", kSpareLayer, false, t.ship); }},
        BitsCase{"BodyLosesAPart",
                 [](BroadphaseLayerBitsTest& t) { t.hull->GetComponent<engine::SphereCollider>()->SetEnabled(false); }},
        BitsCase{"TriggerDeactivated", [](BroadphaseLayerBitsTest& t) { t.ring->SetActive(false); }},
        BitsCase{"TriggerBackOnAnotherLayer",
                 [](BroadphaseLayerBitsTest& t) {
                   t.ring->SetActive(false);
                   // This step runs with the ring away, so its return has to pick up the new layer
                   // rather than the bits it left with. The step's calls are not read on their
                   // own, so the pairs meeting in it must still be expected after the change.
                   t.Steps(1);
                   t.ring->SetLayer(kHullLayer);
                   t.ring->SetActive(true);
                 }},
        BitsCase{"BodyBackWithAPartOnAnotherLayer",
                 [](BroadphaseLayerBitsTest& t) {
                   t.ship->SetActive(false);
                   t.Steps(1);
                   // The layer changes while the whole body is inactive. On its return the body's
                   // group must be 256 + 1024 = 1280, with the mast's old bit gone.
                   t.mast->SetLayer(kZoneLayer);
                   t.ship->SetActive(true);
                 }},
        BitsCase{"TriggerCarriedByTheBody",
                 [](BroadphaseLayerBitsTest& t) { t.zone->GetTransform()->SetParent(t.ship->GetTransform()); }},
        BitsCase{"MatrixChangedWhileABodyIsAway",
                 [](BroadphaseLayerBitsTest& t) {
                   t.ship->SetActive(false);
                   t.Steps(1);
                   // No layer of a piece changes here, only the rows. The returning ship must use
                   // the new ones: the hull now meets the ring instead of the zone, while the mast
                   // still meets the ring.
                   Physics::IgnoreLayerCollision(kZoneLayer, kHullLayer);
                   Physics::IgnoreLayerCollision(kRingLayer, kHullLayer, false);
                   t.ship->SetActive(true);
                 }}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return info.param.name; });

}  // namespace
