#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

class PairSkipTest;

// A scene of a few objects and what happens to them step by step. The case
// keeps what it builds in the fixture's slots.
struct SkipCase {
  const char* name;
  std::function<void(PairSkipTest&)> build;
  // Runs before the given step.
  std::function<void(PairSkipTest&, int step)> act;
  int steps;
  // Calls the case is about, which must show up in its trace.
  std::vector<std::string> mustSee;
};

std::string Bits(const Vector3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "%a %a %a", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

class PairSkipTest : public physicstest::PhysicsTest, public ::testing::WithParamInterface<SkipCase> {
 public:
  using PhysicsTest::Body;
  using PhysicsTest::Box;
  using PhysicsTest::Capsule;
  using PhysicsTest::Make;
  using PhysicsTest::Record;
  using PhysicsTest::Sphere;

  // Every call and every pose, bit for bit, after each step.
  std::vector<std::string> Run(bool leaveApart, std::uint64_t& leftApart) {
    scenetest::ResetEngine();
    engine::PhysicsDispatcher& dispatcher = engine::PhysicsWorld::Get().Dispatcher();
    dispatcher.SetLeavesApartPairs(leaveApart);
    objects.clear();
    bodies.clear();
    GetParam().build(*this);
    std::vector<std::string> trace;
    for (int step = 0; step < GetParam().steps; ++step) {
      if (GetParam().act) GetParam().act(*this, step);
      Steps(1);
      for (std::string& line : TakeLog()) trace.push_back(std::to_string(step) + " " + line);
      for (GameObject* object : objects) {
        const engine::Transform* t = object->GetTransform();
        trace.push_back(std::to_string(step) + " " + object->Name() + " " + Bits(t->Position()) + " " +
                        Bits(t->Rotation() * Vector3(1, 2, 3)));
      }
    }
    leftApart = engine::PhysicsWorld::Get().Dispatcher().Counts().leftApart;
    return trace;
  }

  GameObject* Ground(const Vector3& position, const Vector3& size) {
    GameObject* ground = Make("Ground", position);
    Box(ground, size);
    Record(ground);
    return ground;
  }
  // A recorded object with a dynamic body; its pose goes into the trace.
  GameObject* Mover(const std::string& name, const Vector3& position, bool gravity = true) {
    GameObject* mover = Make(name, position);
    bodies.push_back(Body(mover, false, gravity));
    Record(mover);
    objects.push_back(mover);
    return mover;
  }

  std::vector<GameObject*> objects;
  std::vector<Rigidbody*> bodies;
};

// Leaving a pair alone while its bounds lie apart changes nothing anyone
// sees: every call comes on the same step and every body ends each step
// where Bullet's full narrow phase would have put it.
TEST_P(PairSkipTest, LeavingApartPairsAloneChangesNoCallAndNoPose) {
  std::uint64_t leftWithout = 0;
  std::uint64_t leftWith = 0;
  const std::vector<std::string> full = Run(false, leftWithout);
  const std::vector<std::string> skipping = Run(true, leftWith);
  EXPECT_EQ(leftWithout, 0u);
  // Otherwise the case proves nothing.
  EXPECT_GT(leftWith, 0u);
  for (std::size_t i = 0; i < full.size() && i < skipping.size(); ++i) ASSERT_EQ(skipping[i], full[i]);
  ASSERT_EQ(skipping.size(), full.size());
  for (const std::string& call : GetParam().mustSee) {
    bool seen = false;
    for (const std::string& line : full) seen = seen || line.find(call) != std::string::npos;
    EXPECT_TRUE(seen) << call;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairSkipTest,
    ::testing::Values(
        // Falls, lands, rests, is thrown up and lands again.
        SkipCase{"BallMeetsStaysAndPartsFromTheGround",
                 [](PairSkipTest& t) {
                   t.Ground(Vector3(0, 0, 0), Vector3(10, 1, 10));
                   t.Sphere(t.Mover("Ball", Vector3(0, 2.5f, 0)), 0.5f);
                 },
                 [](PairSkipTest& t, int step) {
                   if (step == 60) t.bodies[0]->SetVelocity(Vector3(0, 6, 0));
                 },
                 160,
                 {"CollisionEnter Ball Ground", "CollisionStay Ball Ground", "CollisionExit Ball Ground"}},
        // Large shapes keep points further out than the bounds' widening,
        // and a point not yet touching already lets a fast kinematic wall
        // push the ball in its way; then the wall draws back.
        SkipCase{"LargeWallSweepsALargeBall",
                 [](PairSkipTest& t) {
                   GameObject* wall = t.Make("Wall", Vector3(18.9f, 0, 0));
                   t.Box(wall, Vector3(2, 60, 60));
                   t.Record(wall);
                   t.bodies.push_back(t.Body(wall, true, false));
                   t.objects.push_back(wall);
                   t.Sphere(t.Mover("Boulder", Vector3(0, 0, 0), false), 15.0f);
                 },
                 [](PairSkipTest& t, int step) {
                   // Then back, out of reach.
                   const float moved = static_cast<float>(step < 20 ? step + 1 : 40 - step);
                   t.bodies[0]->MovePosition(Vector3(18.9f - 0.23f * moved, 0, 0));
                 },
                 60, {"CollisionEnter Boulder Wall", "CollisionExit Boulder Wall"}},
        // Lands off its top, rolls off the side and falls away.
        SkipCase{"BallRollsOffALyingCapsule",
                 [](PairSkipTest& t) {
                   GameObject* log = t.Make("Log", Vector3(0, 0, 0));
                   t.Capsule(log, 0.5f, 4.0f, 0);
                   t.Record(log);
                   t.Sphere(t.Mover("Ball", Vector3(0, 3, 0.3f)), 0.4f);
                 },
                 nullptr, 150, {"CollisionEnter Ball Log", "CollisionExit Ball Log"}},
        // A box trigger and a ball carried through it by its transform.
        SkipCase{"BallPassesThroughABoxTrigger",
                 [](PairSkipTest& t) {
                   GameObject* zone = t.Make("Zone", Vector3(0, 0, 0));
                   t.Box(zone, Vector3(2, 2, 2), true);
                   t.Record(zone);
                   GameObject* ball = t.Make("Ball", Vector3(-4, 0, 0));
                   t.Sphere(ball, 0.5f);
                   t.Record(ball);
                   t.objects.push_back(ball);
                 },
                 [](PairSkipTest& t, int step) {
                   t.objects[0]->GetTransform()->SetPosition(Vector3(-4 + 0.1f * step, 0.2f, 0));
                 },
                 90, {"TriggerEnter Ball Zone", "TriggerStay Ball Zone", "TriggerExit Ball Zone"}},
        // A large still box trigger, as the sea is, and a box body swimming
        // about inside it and out through its top.
        SkipCase{"BoxSwimsInsideALargeTriggerAndLeavesIt",
                 [](PairSkipTest& t) {
                   GameObject* sea = t.Make("Sea", Vector3(0, -50, 0));
                   t.Box(sea, Vector3(200, 100, 200), true);
                   t.Record(sea);
                   GameObject* fish = t.Mover("Fish", Vector3(0, -3, 0), false);
                   t.Box(fish, Vector3(1, 0.5f, 2));
                   t.bodies[0]->SetVelocity(Vector3(1, 2, 0));
                   t.bodies[0]->SetAngularVelocity(Vector3(0, 1, 0.5f));
                 },
                 nullptr, 150, {"TriggerEnter Fish Sea", "TriggerStay Fish Sea", "TriggerExit Fish Sea"}},
        SkipCase{"BoxBodyPassesACapsuleTrigger",
                 [](PairSkipTest& t) {
                   GameObject* post = t.Make("Post", Vector3(0, 0, 0));
                   t.Capsule(post, 0.5f, 3.0f, 1, true);
                   t.Record(post);
                   GameObject* box = t.Mover("Crate", Vector3(-4, 0, 0), false);
                   t.Box(box, Vector3(1, 1, 1));
                   t.bodies[0]->SetVelocity(Vector3(3, 0, 0));
                 },
                 nullptr, 120, {"TriggerEnter Crate Post", "TriggerExit Crate Post"}},
        // Resting on the ground, taken far away and put back.
        SkipCase{"RestingBallIsTeleportedAwayAndBack",
                 [](PairSkipTest& t) {
                   t.Ground(Vector3(0, 0, 0), Vector3(10, 1, 10));
                   t.Sphere(t.Mover("Ball", Vector3(0, 1.2f, 0)), 0.5f);
                 },
                 [](PairSkipTest& t, int step) {
                   if (step == 30) t.bodies[0]->SetPosition(Vector3(0, 1.5f, 30));
                   if (step == 40) t.bodies[0]->SetPosition(Vector3(0.5f, 1.02f, 0));
                 },
                 80, {"CollisionExit Ball Ground", "CollisionEnter Ball Ground"}},
        // Switched off while resting, switched on again while just above.
        SkipCase{"RestingBallIsDisabledAndEnabledAgain",
                 [](PairSkipTest& t) {
                   t.Ground(Vector3(0, 0, 0), Vector3(10, 1, 10));
                   t.Sphere(t.Mover("Ball", Vector3(0, 1.2f, 0)), 0.5f);
                 },
                 [](PairSkipTest& t, int step) {
                   if (step == 30) t.objects[0]->GetComponent<engine::Collider>()->SetEnabled(false);
                   if (step == 33) t.bodies[0]->SetPosition(Vector3(0, 1.6f, 0));
                   if (step == 34) t.bodies[0]->SetVelocity(Vector3());
                   if (step == 35) t.objects[0]->GetComponent<engine::Collider>()->SetEnabled(true);
                 },
                 90, {"CollisionEnter Ball Ground"}},
        // The layers stop meeting while the ball rests, then meet again.
        SkipCase{"LayerRuleChangesUnderARestingBall",
                 [](PairSkipTest& t) {
                   t.Ground(Vector3(0, 0, 0), Vector3(10, 1, 10))->SetLayer(9);
                   GameObject* ball = t.Mover("Ball", Vector3(0, 1.2f, 0));
                   ball->SetLayer(8);
                   t.Sphere(ball, 0.5f);
                 },
                 [](PairSkipTest&, int step) {
                   if (step == 30) engine::Physics::IgnoreLayerCollision(8, 9, true);
                   if (step == 34) engine::Physics::IgnoreLayerCollision(8, 9, false);
                 },
                 80, {"CollisionEnter Ball Ground"}},
        // A ball trigger passes a box turned on its edge, grazing its tip:
        // Bullet's convex test runs while their bounds overlap.
        SkipCase{"BallTriggerGrazesATurnedBox",
                 [](PairSkipTest& t) {
                   GameObject* block = t.Make("Block", Vector3(0, 0, 0));
                   block->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
                   t.Box(block, Vector3(2, 2, 2));
                   t.Record(block);
                   GameObject* ball = t.Make("Ball", Vector3(-3, 0, 1.6f));
                   t.Sphere(ball, 0.3f, true);
                   t.Record(ball);
                   t.objects.push_back(ball);
                 },
                 [](PairSkipTest& t, int step) {
                   t.objects[0]->GetTransform()->SetPosition(Vector3(-3 + 0.05f * step, 0.1f, 1.6f));
                 },
                 120, {"TriggerEnter Ball Block", "TriggerExit Ball Block"}},
        // A falling ball brushes past a turned box's edge on a body of its own.
        SkipCase{"FallingBallBrushesATurnedBoxEdge",
                 [](PairSkipTest& t) {
                   GameObject* block = t.Make("Block", Vector3(0, 0, 0));
                   block->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 45));
                   t.Box(block, Vector3(2, 2, 4));
                   t.Record(block);
                   t.Sphere(t.Mover("Ball", Vector3(1.25f, 4, 0)), 0.3f);
                 },
                 nullptr, 90, {"CollisionEnter Ball Block"}}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

}  // namespace
