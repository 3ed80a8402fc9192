/*
 * Checks when enter, stay and exit calls are made, which objects receive them and in what order.
 * The tests put a pair of colliders in place, run single steps and compare the log that the
 * recorders on both objects share; TakeLog() also empties it, so each comparison covers only the
 * steps since the last one. Suites with parameters run one scenario over kinds of movers, bodies,
 * listener places and ways to switch a collider off. MakeOverlap() supplies the touching pair for
 * many of the others. The zone is created before its partner, and its calls come first, so the
 * order of creation matters to the expected logs.
 */
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/scene/Destroy.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using Log = std::vector<std::string>;

// How the object that passes through the zone is moved.
enum class Mover { Transform, KinematicTransform, KinematicMovePosition, DynamicTeleport };

// The zone never gets a body, so the mover's kind and the two trigger flags describe the whole
// pair.
struct PassCase {
  const char* name;
  bool zoneIsTrigger;
  bool moverIsTrigger;
  Mover mover;
};

class PhysicsContactPassTest : public physicstest::PhysicsTest,
                               public ::testing::WithParamInterface<PassCase> {};

// The mover goes out, in, stays, out: every kind of pair and every way of
// moving reports the same calls, on both sides, at the same steps.
TEST_P(PhysicsContactPassTest, EnterStayExitFollowTheOverlap) {
  const PassCase& c = GetParam();
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  Sphere(zone, 1.0f, c.zoneIsTrigger);
  Record(zone);
  GameObject* mover = Make("Mover", Vector3(3, 0, 0));
  Sphere(mover, 0.5f, c.moverIsTrigger);
  Rigidbody* body = nullptr;
  // A mover placed by its transform alone has no body, and body stays null for it. Gravity is off,
  // so a dynamic body stays where it is put.
  if (c.mover != Mover::Transform) body = Body(mover, c.mover != Mover::DynamicTeleport, false);
  Record(mover);

  // Called before each step. The cases that use body are the ones for which it was created above.
  // MovePosition() is expected to report in the same step as the direct placements, so its move
  // has to be carried out before that step looks for overlaps.
  const auto place = [&](float x) {
    switch (c.mover) {
      case Mover::Transform:
      case Mover::KinematicTransform: mover->GetTransform()->SetPosition(Vector3(x, 0, 0)); break;
      case Mover::KinematicMovePosition: body->MovePosition(Vector3(x, 0, 0)); break;
      case Mover::DynamicTeleport: body->SetPosition(Vector3(x, 0, 0)); break;
    }
  };
  // One trigger in the pair is enough to turn its calls into trigger calls; collision calls need
  // two solids.
  const bool solid = !c.zoneIsTrigger && !c.moverIsTrigger;
  const std::string enter = solid ? "CollisionEnter" : "TriggerEnter";
  const std::string stay = solid ? "CollisionStay" : "TriggerStay";
  const std::string exit = solid ? "CollisionExit" : "TriggerExit";
  // Each row is a position and the calls expected from the step after it. The radii add up to 1.5,
  // so 1.2 overlaps and 3.0 is clear. Position 1.2 is set twice because the solver may push a
  // dynamic body out of the solid zone, and the stay row needs the overlap to be there again.
  const std::vector<std::pair<float, Log>> path = {
      {3.0f, {}},
      {1.2f, {enter + " Zone Mover", enter + " Mover Zone"}},
      {1.2f, {stay + " Zone Mover", stay + " Mover Zone"}},
      {3.0f, {exit + " Zone Mover", exit + " Mover Zone"}},
      {3.0f, {}},
  };
  for (std::size_t step = 0; step < path.size(); ++step) {
    place(path[step].first);
    Steps(1);
    EXPECT_EQ(TakeLog(), path[step].second) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsContactPassTest,
    ::testing::Values(
        PassCase{"StaticTriggerAndColliderMovedByTransform", true, false, Mover::Transform},
        PassCase{"StaticTriggerAndKinematicBody", true, false, Mover::KinematicTransform},
        PassCase{"StaticTriggerAndKinematicMovePosition", true, false,
                 Mover::KinematicMovePosition},
        PassCase{"StaticTriggerAndTeleportedDynamicBody", true, false, Mover::DynamicTeleport},
        PassCase{"MovingTriggerAndStaticCollider", false, true, Mover::Transform},
        PassCase{"TwoTriggersWithoutBodies", true, true, Mover::Transform},
        PassCase{"KinematicTriggerAndStaticTrigger", true, true, Mover::KinematicMovePosition},
        PassCase{"DynamicBodyAndStaticCollider", false, false, Mover::DynamicTeleport}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

// Solids meet only when a dynamic body is one of them.
struct SolidPairCase {
  // The kinematic flags count only when the matching body flag is set.
  const char* name;
  bool firstHasBody;
  bool firstKinematic;
  bool secondHasBody;
  bool secondKinematic;
  // Whether the pair is expected to report a contact in its first step.
  bool touches;
};

class PhysicsSolidPairTest : public physicstest::PhysicsTest,
                             public ::testing::WithParamInterface<SolidPairCase> {};

TEST_P(PhysicsSolidPairTest, CollideOnlyWithADynamicBody) {
  const SolidPairCase& c = GetParam();
  GameObject* first = Make("First", Vector3(0, 0, 0));
  // Boxes one unit wide with centres 0.9 apart overlap by 0.1 from the start, so only the kinds of
  // body decide the outcome. Just the first box is recorded, which leaves one line per contact.
  Box(first, Vector3(1, 1, 1));
  if (c.firstHasBody) Body(first, c.firstKinematic, false);
  Record(first);
  GameObject* second = Make("Second", Vector3(0.9f, 0, 0));
  Box(second, Vector3(1, 1, 1));
  if (c.secondHasBody) Body(second, c.secondKinematic, false);
  Steps(1);
  EXPECT_EQ(TakeLog(), c.touches ? Log{"CollisionEnter First Second"} : Log{});
}

// The pair is found again when the first body turns kinematic or dynamic
// while the two overlap (a first without a body stays as it is).
TEST_P(PhysicsSolidPairTest, FollowsTheFirstBodyTurningKinematicOrDynamic) {
  const SolidPairCase& c = GetParam();
  GameObject* first = Make("First", Vector3(0, 0, 0));
  Box(first, Vector3(1, 1, 1));
  Rigidbody* body = c.firstHasBody ? Body(first, c.firstKinematic, false) : nullptr;
  Record(first);
  GameObject* second = Make("Second", Vector3(0.9f, 0, 0));
  Box(second, Vector3(1, 1, 1));
  if (c.secondHasBody) Body(second, c.secondKinematic, false);
  Steps(1);
  // The first step's calls are the other test's concern; they are dropped so that the log below
  // holds only what the switch causes.
  TakeLog();
  if (body) body->SetIsKinematic(!c.firstKinematic);
  // The flag has just been flipped, so a body that was kinematic is now dynamic and touches
  // anything solid. One that was dynamic is now kinematic and needs a dynamic partner.
  // DynamicAndStatic therefore goes from touching to not touching, while DynamicAndDynamic keeps
  // touching.
  const bool touches = body ? c.firstKinematic || (c.secondHasBody && !c.secondKinematic) : c.touches;
  Steps(1);
  // A change of kind has to look like an ordinary change of contact: KinematicAndStatic gives an
  // enter, DynamicAndStatic an exit and DynamicAndDynamic a stay. StaticAndStatic has nothing to
  // flip and stays silent.
  Log expected;
  if (c.touches && touches) expected = {"CollisionStay First Second"};
  if (c.touches && !touches) expected = {"CollisionExit First Second"};
  if (!c.touches && touches) expected = {"CollisionEnter First Second"};
  EXPECT_EQ(TakeLog(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PhysicsSolidPairTest,
    ::testing::Values(SolidPairCase{"StaticAndStatic", false, false, false, false, false},
                      SolidPairCase{"KinematicAndStatic", true, true, false, false, false},
                      SolidPairCase{"KinematicAndKinematic", true, true, true, true, false},
                      SolidPairCase{"DynamicAndStatic", true, false, false, false, true},
                      SolidPairCase{"DynamicAndKinematic", true, false, true, true, true},
                      SolidPairCase{"DynamicAndDynamic", true, false, true, false, true}),
    [](const ::testing::TestParamInfo<SolidPairCase>& info) { return info.param.name; });

class PhysicsContactTest : public physicstest::PhysicsTest {
 protected:
  // A trigger zone at the origin and a food ball inside it, both recorded.
  void MakeOverlap() {
    // The zone's collider is made first and gets the lower id, which puts its calls ahead of the
    // food's. Tests that act inside the zone's first call depend on this order.
    zone = Make("Zone", Vector3(0, 0, 0));
    zoneCollider = Sphere(zone, 1.0f, true);
    zoneRecorder = Record(zone);
    // The centres are 0.5 apart and the radii add up to 1.5, so the overlap is deep. Neither
    // object has a body, and a trigger pair needs none.
    food = Make("Food", Vector3(0.5f, 0, 0));
    foodCollider = Sphere(food, 0.5f);
    foodRecorder = Record(food);
  }

  // Set by MakeOverlap() and null before it. Some tests build their own scene and fill in only the
  // objects they need, leaving the collider and recorder pointers null.
  GameObject* zone = nullptr;
  GameObject* food = nullptr;
  engine::SphereCollider* zoneCollider = nullptr;
  engine::SphereCollider* foodCollider = nullptr;
  physicstest::ContactRecorder* zoneRecorder = nullptr;
  physicstest::ContactRecorder* foodRecorder = nullptr;
};

// One pair leads to three calls: the mouth, which owns the collider, then the shark, which owns
// its body, then the food, which has no body and so gets a single call. The food is told about the
// mouth, the collider it met, rather than the shark.
TEST_F(PhysicsContactTest, CallsGoToTheColliderObjectAndItsBodyObject) {
  GameObject* shark = Make("Shark", Vector3(0, 0, 0));
  Body(shark, true, false);
  Record(shark);
  GameObject* pivot = Make("Pivot", Vector3(0, 0, 0), shark);
  GameObject* mouth = Make("Mouth", Vector3(2, 0, 0), pivot);
  Sphere(mouth, 0.5f, true);
  Record(mouth);
  GameObject* other = Make("Food", Vector3(2.5f, 0, 0));
  Sphere(other, 0.5f);
  Record(other);
  Steps(1);
  // The pivot between them carries no recorder and is not called.
  EXPECT_EQ(TakeLog(),
            (Log{"TriggerEnter Mouth Food", "TriggerEnter Shark Food", "TriggerEnter Food Mouth"}));
}

TEST_F(PhysicsContactTest, DisabledComponentsGetNothingAndResumeWithStay) {
  MakeOverlap();
  // Only the listener is switched off, and the zone's collider goes on touching. The contact
  // belongs to the pair and not to those who hear it, so the recorder that comes back is told of a
  // stay and the missed enter is not made up for.
  zoneRecorder->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Food Zone"});
  zoneRecorder->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"TriggerStay Zone Food", "TriggerStay Food Zone"}));
}

// Hears only what comes in, as most game components do.
class EnterListener : public engine::ComponentClone<EnterListener> {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnCollisionEnter(const engine::Collision&) override { ++enters; }
  // Counts trigger and collision enters together.
  int enters = 0;
};

// Hears the stay calls through a listening base class.
class StayListenerBase : public engine::ComponentClone<StayListenerBase> {
 public:
  void OnTriggerStay(engine::Collider&) override { ++stays; }
  void OnCollisionStay(const engine::Collision&) override { ++stays; }
  int stays = 0;
};
// Overrides nothing itself, so its stay calls are found only if overrides inherited from a base
// class count as listening.
class StayListener : public engine::ComponentClone<StayListener, StayListenerBase> {};

TEST_F(PhysicsContactTest, StayCallsReachAListenerAddedOrEnabledWhileThePairTouches) {
  zone = Make("Zone", Vector3(0, 0, 0));
  Sphere(zone, 1.0f, true);
  zone->AddComponent<EnterListener>();
  food = Make("Food", Vector3(0.5f, 0, 0));
  Sphere(food, 0.5f);
  // The enter falls in the first step and the second would be a stay, which nobody on either
  // object listens for yet. The pair must still notice the listeners added next.
  Steps(2);
  EXPECT_EQ(zone->GetComponent<EnterListener>()->enters, 1);
  // Added while touching: heard from the next step on, also through a base.
  auto* stay = zone->AddComponent<StayListener>();
  Record(food);
  Steps(2);
  EXPECT_EQ(stay->stays, 2);
  EXPECT_EQ(TakeLog(), (Log{"TriggerStay Food Zone", "TriggerStay Food Zone"}));
  // The step run while the listener is disabled adds nothing, and the one after it is enabled adds
  // one, so the count goes from 2 to 3.
  stay->SetEnabled(false);
  Steps(1);
  stay->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(stay->stays, 3);
}

// The ball starts exactly on the ground, its centre at 0.5 and its radius 0.5, and touches it for
// five steps with no listener at all. The listener added then must hear each of the next three
// steps, so a contact must not be settled as unheard when it begins.
TEST_F(PhysicsContactTest, CollisionStayReachesABodyThatGainsAListener) {
  GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
  Box(ground, Vector3(20, 1, 20));
  GameObject* ball = Make("Ball", Vector3(0, 0.5f, 0));
  Sphere(ball, 0.5f);
  Body(ball);
  Steps(5);
  auto* stay = ball->AddComponent<StayListener>();
  Steps(3);
  EXPECT_EQ(stay->stays, 3);
}

struct StayPlaceCase {
  const char* name;
  bool trigger;
  // Which object of the pair carries the only listener: the shark's mouth,
  // the shark (the mouth's body), the fish's fin or the fish (the fin's body).
  int listenerAt;
};

// Builds its own pair and borrows only the fixture's type; MakeOverlap() is not used.
class PhysicsStayPlaceTest : public PhysicsContactTest,
                             public ::testing::WithParamInterface<StayPlaceCase> {};

// Stay calls reach a listener wherever it sits, on either collider's object
// or on either body's object, while no other object of the pair listens.
TEST_P(PhysicsStayPlaceTest, StayReachesTheOnlyListenerOfThePair) {
  const StayPlaceCase& c = GetParam();
  GameObject* shark = Make("Shark", Vector3(0, 0, 0));
  Body(shark, true, false);
  GameObject* mouth = Make("Mouth", Vector3(0, 0, 0), shark);
  // The box is one unit high, so its top is at y = 0.5. The fin's ball, of radius 0.5, has its
  // centre on that face in the trigger case and just rests on it at 1.0 in the solid case.
  Box(mouth, Vector3(4, 1, 4), c.trigger);
  // Inside the trigger, or resting on the solid top.
  GameObject* fish = Make("Fish", Vector3(0, c.trigger ? 0.5f : 1.0f, 0));
  // Gravity presses the fish onto a solid top and keeps the contact alive. It is off inside a
  // trigger, which would let the fish fall through and end the overlap.
  Body(fish, false, !c.trigger);
  GameObject* fin = Make("Fin", fish->GetTransform()->Position(), fish);
  Sphere(fin, 0.5f);
  // The order must match the numbers used for listenerAt in the cases below.
  GameObject* places[] = {mouth, shark, fin, fish};
  auto* stay = places[c.listenerAt]->AddComponent<StayListener>();
  Steps(3);
  // The first of the three steps is the enter, which this listener does not hear; the other two
  // are stays.
  EXPECT_EQ(stay->stays, 2);
}

INSTANTIATE_TEST_SUITE_P(Places, PhysicsStayPlaceTest,
                         ::testing::Values(StayPlaceCase{"TriggerOnTheMouth", true, 0},
                                           StayPlaceCase{"TriggerOnTheShark", true, 1},
                                           StayPlaceCase{"TriggerOnTheFin", true, 2},
                                           StayPlaceCase{"TriggerOnTheFish", true, 3},
                                           StayPlaceCase{"SolidOnTheMouth", false, 0},
                                           StayPlaceCase{"SolidOnTheShark", false, 1},
                                           StayPlaceCase{"SolidOnTheFin", false, 2},
                                           StayPlaceCase{"SolidOnTheFish", false, 3}),
                         [](const ::testing::TestParamInfo<StayPlaceCase>& info) {
                           return std::string(info.param.name);
                         });

// The two functions must undo each other, since the tests expect the pair to overlap again after
// on().
struct SwitchOffCase {
  const char* name;
  // Switches the food's collider off while the pair touches...
  void (*off)(GameObject& food, engine::Collider& collider);
  // ...and back on.
  void (*on)(GameObject& food, engine::Collider& collider);
};

class PhysicsContactSwitchTest : public PhysicsContactTest,
                                 public ::testing::WithParamInterface<SwitchOffCase> {};

// A collider switched off while touching is dropped without an exit call on
// either side; switched on again while still inside, it enters anew.
TEST_P(PhysicsContactSwitchTest, DropsThePairSilentlyAndEntersAgain) {
  MakeOverlap();
  Steps(1);
  TakeLog();
  GetParam().off(*food, *foodCollider);
  // Two steps, so that an exit that came late would be caught as well. The zone and its recorder
  // stay active throughout, which makes its silence mean something even where the food's own
  // recorder is switched off with its object.
  Steps(2);
  EXPECT_EQ(TakeLog(), Log{});
  GetParam().on(*food, *foodCollider);
  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"TriggerEnter Zone Food", "TriggerEnter Food Zone"}));
}

// Off and on again between two steps still counts as leaving.
TEST_P(PhysicsContactSwitchTest, OffAndOnBetweenStepsEntersAgain) {
  MakeOverlap();
  Steps(1);
  TakeLog();
  GetParam().off(*food, *foodCollider);
  // No step ever sees the pair apart, so comparing the overlaps of two steps would give a stay.
  // The enter expected here requires the contact to be forgotten at the moment the collider is
  // switched off.
  GetParam().on(*food, *foodCollider);
  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"TriggerEnter Zone Food", "TriggerEnter Food Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsContactSwitchTest,
    ::testing::Values(SwitchOffCase{"DisabledCollider",
                                    [](GameObject&, engine::Collider& c) { c.SetEnabled(false); },
                                    [](GameObject&, engine::Collider& c) { c.SetEnabled(true); }},
                      SwitchOffCase{"DeactivatedObject",
                                    [](GameObject& o, engine::Collider&) { o.SetActive(false); },
                                    [](GameObject& o, engine::Collider&) { o.SetActive(true); }}),
    [](const ::testing::TestParamInfo<SwitchOffCase>& info) { return info.param.name; });

TEST_F(PhysicsContactTest, AnObjectSwitchedOffByAnEarlierCallGetsNoCall) {
  MakeOverlap();
  // The zone (lower collider id) is called first and eats the food.
  zoneRecorder->onContact = [this](physicstest::ContactRecorder&, engine::Collider& other) {
    other.GetGameObject()->SetActive(false);
  };
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
  // With the hook gone the second step shows what the pair does by itself: the food is inactive,
  // so there is neither a stay nor an exit.
  zoneRecorder->onContact = nullptr;
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(PhysicsContactTest, AColliderDisabledByAnEarlierCallEndsThePairsCalls) {
  MakeOverlap();
  // Here the food's object and recorder stay active, unlike in the test before, and only its
  // collider goes. The food could still hear its own enter, so the pair's colliders have to be
  // checked again between the calls to the two sides.
  zoneRecorder->onContact = [](physicstest::ContactRecorder&, engine::Collider& other) {
    other.SetEnabled(false);
  };
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
}

TEST_F(PhysicsContactTest, ADestroyedColliderLeavesWithoutCalls) {
  MakeOverlap();
  Steps(1);
  TakeLog();
  // Destroying the object between steps acts like switching it off: the zone gets no exit. The
  // fixture's pointers to the food must not be used after this.
  engine::Destroy(food);
  Steps(2);
  EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(PhysicsContactTest, DestroyingTheOtherInsideACallIsSafe) {
  MakeOverlap();
  // The food is destroyed while the pair's calls are still being handed out, with its own enter
  // next in line. That call has to be dropped, and the two steps that follow must not bring up the
  // pair again.
  zoneRecorder->onContact = [](physicstest::ContactRecorder&, engine::Collider& other) {
    engine::Destroy(other.GetGameObject());
  };
  Steps(3);
  EXPECT_EQ(TakeLog(), Log{"TriggerEnter Zone Food"});
}

TEST_F(PhysicsContactTest, CollisionReportsTheOtherSideAndNormalsTowardTheReceiver) {
  GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
  Box(ground, Vector3(10, 1, 10));
  auto* groundRecorder = Record(ground);
  GameObject* ball = Make("Ball", Vector3(0, 0.6f, 0));
  Sphere(ball, 0.5f);
  Rigidbody* body = Body(ball);
  auto* ballRecorder = Record(ball);
  // The ball starts 0.1 above the ground and the exact step of landing does not matter. The limit
  // of 20 ends the loop if no contact ever comes, and the assertion below then fails with an empty
  // log.
  for (int i = 0; i < 20 && log.empty(); ++i) Steps(1);
  ASSERT_EQ(TakeLog(), (Log{"CollisionEnter Ground Ball", "CollisionEnter Ball Ground"}));

  // An empty list would let the loop below pass without checking a single point.
  ASSERT_FALSE(ballRecorder->lastContacts.empty());
  for (const engine::ContactPoint& point : ballRecorder->lastContacts) {
    EXPECT_NEAR(point.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(point.point.y, 0.0f, 0.02f);
    // The separation may be slightly positive, as a contact can be reported just before the
    // surfaces meet.
    EXPECT_LE(point.separation, 0.01f);
  }
  for (const engine::ContactPoint& point : groundRecorder->lastContacts) {
    // The same contact seen from the ground: the normal points away from the ball, down into the
    // ground that receives the call.
    EXPECT_NEAR(point.normal.y, -1.0f, 1e-4f);
  }
  // The ball falls onto still ground: from the ball, the ground comes up.
  EXPECT_GT(ballRecorder->lastRelativeVelocity.y, 0.0f);
  EXPECT_FLOAT_EQ(groundRecorder->lastRelativeVelocity.y, -ballRecorder->lastRelativeVelocity.y);
  // Each side is told about the other one's body, so the ball gets null for the ground, which has
  // none, and the ground gets the ball's.
  EXPECT_EQ(ballRecorder->lastRigidbody, nullptr);
  EXPECT_EQ(ballRecorder->lastGameObject, ground);
  EXPECT_EQ(groundRecorder->lastRigidbody, body);

  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"CollisionStay Ground Ball", "CollisionStay Ball Ground"}));
  body->SetPosition(Vector3(0, 5, 0));
  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"CollisionExit Ground Ball", "CollisionExit Ball Ground"}));
  // The exit call carries no contact points, and it replaces those the recorder held from the
  // stay.
  EXPECT_TRUE(ballRecorder->lastContacts.empty());
}

TEST_F(PhysicsContactTest, TurningOffDetectCollisionsEndsTheContact) {
  MakeOverlap();
  Rigidbody* body = Body(food, true, false);
  Steps(1);
  TakeLog();
  // The collider stays enabled and only its body stops taking part. In contrast to a collider that
  // is switched off, this ends the contact with an exit call on both sides, once, and then
  // silence.
  body->SetDetectCollisions(false);
  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"TriggerExit Zone Food", "TriggerExit Food Zone"}));
  Steps(1);
  EXPECT_EQ(TakeLog(), Log{});
}

}  // namespace
