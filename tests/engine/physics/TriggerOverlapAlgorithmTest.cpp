#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"

namespace {

using engine::GameObject;
using engine::TriggerOverlapAlgorithm;
using engine::Vector3;
using Log = std::vector<std::string>;

// A bare collision world of two objects, with Bullet's own narrow phase or
// with the trigger overlap test in front of it.
class TwoObjectWorld {
 public:
  explicit TwoObjectWorld(bool overlapTest)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
    if (overlapTest) installer_ = std::make_unique<TriggerOverlapAlgorithm::Installer>(dispatcher_, configuration_);
  }

  // Whether the pair has a point at zero distance or closer after one pass,
  // which is what makes a trigger pair touch.
  bool Touch(btCollisionShape& trigger, const btTransform& triggerPose, btCollisionShape& other,
             const btTransform& otherPose) {
    btCollisionObject a;
    a.setCollisionShape(&trigger);
    a.setWorldTransform(triggerPose);
    a.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btCollisionObject b;
    b.setCollisionShape(&other);
    b.setWorldTransform(otherPose);
    world_.addCollisionObject(&a);
    world_.addCollisionObject(&b);
    world_.performDiscreteCollisionDetection();
    bool touch = false;
    for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
      for (int i = 0; i < manifold->getNumContacts(); ++i) touch = touch || manifold->getContactPoint(i).getDistance() <= 0;
    }
    world_.removeCollisionObject(&b);
    world_.removeCollisionObject(&a);
    return touch;
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::unique_ptr<TriggerOverlapAlgorithm::Installer> installer_;
};

btTransform RandomPose(std::mt19937& random, float spread) {
  std::uniform_real_distribution<float> place(-spread, spread);
  std::uniform_real_distribution<float> angle(-SIMD_PI, SIMD_PI);
  btQuaternion turn;
  turn.setEulerZYX(angle(random), angle(random), angle(random));
  // Some poses keep the axes of the box they meet, where edges lie parallel.
  if (random() % 4 == 0) turn = btQuaternion::getIdentity();
  return btTransform(turn, btVector3(place(random), place(random), place(random)));
}

struct AgreementCase {
  const char* name;
  bool otherIsBox;
};

class TriggerOverlapAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

// The overlap test decides every pose near the trigger's surface as Bullet's
// own box-box and sphere-box tests do, so triggers enter and leave on the
// same steps as before: corners and edges grazing, deep inside, just apart.
TEST_P(TriggerOverlapAgreementTest, TouchesExactlyWhereBulletsOwnTestDoes) {
  TwoObjectWorld usual(false);
  TwoObjectWorld fast(true);
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> size(0.05f, 2.0f);
  int touching = 0;
  int apart = 0;
  for (int i = 0; i < 4000; ++i) {
    btBoxShape trigger(btVector3(size(random), size(random), size(random)));
    btBoxShape box(btVector3(size(random), size(random), size(random)));
    btSphereShape ball(size(random));
    btCollisionShape& other = GetParam().otherIsBox ? static_cast<btCollisionShape&>(box) : ball;
    const btTransform triggerPose = RandomPose(random, 0.5f);
    const btTransform otherPose = RandomPose(random, 3.0f);
    const bool expected = usual.Touch(trigger, triggerPose, other, otherPose);
    ASSERT_EQ(fast.Touch(trigger, triggerPose, other, otherPose), expected) << "pose " << i;
    (expected ? touching : apart) += 1;
  }
  // Both outcomes are well represented, so the agreement means something.
  EXPECT_GT(touching, 500);
  EXPECT_GT(apart, 500);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerOverlapAgreementTest,
                         ::testing::Values(AgreementCase{"BoxTriggerAndBox", true},
                                           AgreementCase{"BoxTriggerAndBall", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InsideCase {
  const char* name;
  bool triggerTurned;
  bool otherIsBox;
  btVector3 otherCentre;
  bool overlap;
};

class TriggerInsideTest : public ::testing::TestWithParam<InsideCase> {};

// A large trigger holding small objects, as the sea does: wholly inside,
// across its face, a hair outside it, and inside the bounds of a turned
// trigger but outside the trigger itself.
TEST_P(TriggerInsideTest, LargeTriggerHoldsWhatLiesWithinIt) {
  const InsideCase& c = GetParam();
  btBoxShape sea(btVector3(50, 20, 50));
  btBoxShape box(btVector3(0.5f, 0.25f, 1));
  btSphereShape ball(0.5f);
  btCollisionShape& other = c.otherIsBox ? static_cast<btCollisionShape&>(box) : ball;
  const btQuaternion turn = c.triggerTurned ? btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4) : btQuaternion::getIdentity();
  const btTransform seaPose(turn, btVector3(0, -20, 0));
  const btTransform otherPose(btQuaternion::getIdentity(), c.otherCentre);
  TwoObjectWorld usual(false);
  TwoObjectWorld fast(true);
  EXPECT_EQ(usual.Touch(sea, seaPose, other, otherPose), c.overlap);
  EXPECT_EQ(fast.Touch(sea, seaPose, other, otherPose), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Places, TriggerInsideTest,
    ::testing::Values(InsideCase{"BoxDeepInside", false, true, btVector3(10, -20, 5), true},
                      InsideCase{"BallDeepInside", false, false, btVector3(-10, -30, 5), true},
                      InsideCase{"BoxAcrossTheTop", false, true, btVector3(0, 0.1f, 0), true},
                      InsideCase{"BoxJustAboveTheTop", false, true, btVector3(0, 0.26f, 0), false},
                      InsideCase{"BallJustAboveTheTop", false, false, btVector3(0, 0.51f, 0), false},
                      InsideCase{"BoxNearTheTurnedCorner", true, true, btVector3(45, -20, 45), false},
                      InsideCase{"BoxInsideTheTurnedTrigger", true, true, btVector3(20, -20, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger pair that stays in one world from step to step, as in play.
class LastingPairTest : public ::testing::TestWithParam<AgreementCase> {};

// While the overlap holds the pair keeps one point, at the other object's
// centre wherever it has gone; once the overlap ends it has none.
TEST_P(LastingPairTest, ThePointFollowsTheOverlapAndGoesWithIt) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  TriggerOverlapAlgorithm::Installer installer(dispatcher, configuration);
  btBoxShape zoneShape(btVector3(4, 2, 4));
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ball(0.5f);
  btCollisionObject zone;
  zone.setCollisionShape(&zoneShape);
  zone.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  btCollisionObject other;
  other.setCollisionShape(GetParam().otherIsBox ? static_cast<btCollisionShape*>(&box) : &ball);
  other.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-6, 0, 0)));
  world.addCollisionObject(&zone);
  world.addCollisionObject(&other);
  struct Place {
    btVector3 at;
    btQuaternion turn;
    bool inside;
  };
  const btQuaternion turned(btVector3(1, 1, 0).normalized(), 0.7f);
  const Place path[] = {{btVector3(-6, 0, 0), btQuaternion::getIdentity(), false},
                        {btVector3(-4.2f, 0, 0), btQuaternion::getIdentity(), true},
                        {btVector3(0, 0, 0), btQuaternion::getIdentity(), true},
                        {btVector3(1, 1, -2), turned, true},
                        {btVector3(2, 0, 3), btQuaternion::getIdentity(), true},
                        {btVector3(2, 2.4f, 3), turned, true},
                        {btVector3(2, 3, 3), btQuaternion::getIdentity(), false},
                        {btVector3(0, 0, 0), turned, true}};
  for (std::size_t i = 0; i < std::size(path); ++i) {
    other.setWorldTransform(btTransform(path[i].turn, path[i].at));
    world.updateSingleAabb(&other);
    world.performDiscreteCollisionDetection();
    int points = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        ++points;
        EXPECT_EQ(point.getDistance(), 0) << "place " << i;
        EXPECT_EQ(point.m_positionWorldOnB, path[i].at) << "place " << i;
        EXPECT_EQ(point.m_positionWorldOnA, path[i].at) << "place " << i;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        EXPECT_LT((a->getWorldTransform() * point.m_localPointA - path[i].at).length(), 1e-5f) << "place " << i;
        EXPECT_LT((b->getWorldTransform() * point.m_localPointB - path[i].at).length(), 1e-5f) << "place " << i;
      }
    }
    EXPECT_EQ(points, path[i].inside ? 1 : 0) << "place " << i;
  }
  world.removeCollisionObject(&other);
  world.removeCollisionObject(&zone);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LastingPairTest,
                         ::testing::Values(AgreementCase{"Box", true}, AgreementCase{"Ball", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
  const char* name;
  btVector3 otherHalf;
  btTransform otherPose;
  bool overlap;
};

class TriggerBoxesOverlapTest : public ::testing::TestWithParam<BoxCase> {};

// Around a unit box: faces and edges touching count, a hair apart does not.
TEST_P(TriggerBoxesOverlapTest, SeparatingAxesDecide) {
  const BoxCase& c = GetParam();
  const btTransform unit = btTransform::getIdentity();
  EXPECT_EQ(TriggerOverlapAlgorithm::BoxesOverlap(btVector3(1, 1, 1), unit, c.otherHalf, c.otherPose), c.overlap);
  EXPECT_EQ(TriggerOverlapAlgorithm::BoxesOverlap(c.otherHalf, c.otherPose, btVector3(1, 1, 1), unit), c.overlap)
      << "either way round";
}

const btQuaternion kDiagonal(btVector3(0, 0, 1), SIMD_PI / 4);
const btQuaternion kEdgeOn = btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4) * btQuaternion(btVector3(1, 0, 0), SIMD_PI / 4);

INSTANTIATE_TEST_SUITE_P(
    Poses, TriggerBoxesOverlapTest,
    ::testing::Values(
        BoxCase{"Inside", btVector3(0.2f, 0.2f, 0.2f), btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0, 0)), true},
        BoxCase{"Around", btVector3(5, 5, 5), btTransform::getIdentity(), true},
        BoxCase{"FacesTouch", btVector3(1, 1, 1), btTransform(btQuaternion::getIdentity(), btVector3(2, 0, 0)), true},
        BoxCase{"FacesApart", btVector3(1, 1, 1), btTransform(btQuaternion::getIdentity(), btVector3(2.001f, 0, 0)), false},
        // A diamond's corner reaches sqrt(2) along x.
        BoxCase{"TurnedCornerIn", btVector3(1, 1, 1), btTransform(kDiagonal, btVector3(2.4f, 0, 0)), true},
        BoxCase{"TurnedCornerOut", btVector3(1, 1, 1), btTransform(kDiagonal, btVector3(2.45f, 0, 0)), false},
        // Only an axis across an edge of each separates the first of these.
        BoxCase{"EdgesCrossApart", btVector3(1, 1, 1), btTransform(kEdgeOn, btVector3(2.05f, 0, 2.05f)), false},
        BoxCase{"EdgesCrossIn", btVector3(1, 1, 1), btTransform(kEdgeOn, btVector3(1.94f, 0, 1.94f)), true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BallCase {
  const char* name;
  btVector3 centre;
  float radius;
  bool overlap;
};

class TriggerBallOverlapTest : public ::testing::TestWithParam<BallCase> {};

TEST_P(TriggerBallOverlapTest, ClosestPointDecides) {
  const BallCase& c = GetParam();
  const btTransform box(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 2), btVector3(10, 0, 0));
  EXPECT_EQ(TriggerOverlapAlgorithm::BoxAndBallOverlap(btVector3(1, 2, 3), box, c.centre, c.radius), c.overlap);
}

// The box is turned a quarter about y: its 3-deep side now lies along x.
INSTANTIATE_TEST_SUITE_P(Centres, TriggerBallOverlapTest,
                         ::testing::Values(BallCase{"CentreInside", btVector3(10, 0, 0), 0.1f, true},
                                           BallCase{"NearTheFace", btVector3(13.5f, 0, 0), 0.55f, true},
                                           BallCase{"FaceApart", btVector3(13.6f, 0, 0), 0.5f, false},
                                           BallCase{"NearTheTurnedSide", btVector3(10, 0, 1.5f), 0.6f, true},
                                           BallCase{"CornerApart", btVector3(13.5f, 2.5f, 1.5f), 0.6f, false},
                                           BallCase{"CornerIn", btVector3(13.3f, 2.3f, 1.3f), 0.6f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the engine: a body of two solid parts, a ball and a box, passes a
// box trigger; each part enters and leaves on its own, and a capsule, which
// keeps Bullet's test, still meets the trigger.
class TriggerOverlapWorldTest : public physicstest::PhysicsTest {};

TEST_F(TriggerOverlapWorldTest, PartsOfABodyEnterAndLeaveABoxTriggerOnTheirOwn) {
  GameObject* zone = Make("Zone", Vector3(0, 0, 0));
  Box(zone, Vector3(2, 2, 2), true);
  Record(zone);
  GameObject* mover = Make("Mover", Vector3(-5, 0, 0));
  engine::Rigidbody* body = Body(mover, true, false);
  GameObject* nose = Make("Nose", Vector3(-4, 0, 0), mover);
  Sphere(nose, 0.25f);
  GameObject* tail = Make("Tail", Vector3(-6, 0, 0), mover);
  Box(tail, Vector3(0.5f, 0.5f, 0.5f));
  GameObject* probe = Make("Probe", Vector3(0, 5, 0));
  Capsule(probe, 0.3f, 1.0f);
  Record(probe);

  const auto enterExit = [](const char* phase, const char* other) {
    return Log{std::string("Trigger") + phase + " Zone " + other};
  };
  struct Step {
    float x;
    Log log;
  };
  // The nose's ball leads the body by one; the tail's box trails it by one.
  const std::vector<Step> path = {
      {-5.0f, {}},
      {-2.1f, enterExit("Enter", "Nose")},
      {0.0f, enterExit("Enter", "Tail")},
      {0.5f, enterExit("Exit", "Nose")},
      {2.5f, enterExit("Exit", "Tail")},
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    body->MovePosition(Vector3(path[i].x, 0, 0));
    Steps(1);
    Log seen;
    for (const std::string& line : TakeLog()) {
      if (line.find("Stay") == std::string::npos && line.rfind("Trigger", 0) == 0 && line.find(" Zone ") != std::string::npos) {
        seen.push_back(line);
      }
    }
    EXPECT_EQ(seen, path[i].log) << "step " << i;
  }
  probe->GetTransform()->SetPosition(Vector3(0, 1.2f, 0));
  Steps(1);
  EXPECT_EQ(TakeLog(), (Log{"TriggerEnter Zone Probe", "TriggerEnter Probe Zone"}));
}

}  // namespace
