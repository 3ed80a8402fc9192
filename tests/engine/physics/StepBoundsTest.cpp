#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::GameObject;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::Vector3;

class StepBoundsTest;

struct BoundsCase {
  const char* name;
  // Runs before the given step.
  std::function<void(StepBoundsTest&, int step)> act;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

// A kinematic box over the ground beside a falling ball, and what a case
// does to the box from step to step.
class StepBoundsTest : public physicstest::PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {
 public:
  using PhysicsTest::Steps;

  void Build() {
    Box(Make("Ground", Vector3(0, -1, 0)), Vector3(20, 1, 20));
    GameObject* ball = Make("Ball", Vector3(3, 4, 0));
    Sphere(ball, 0.5f);
    Body(ball, false, true);
    // The box stays inside it throughout, so its calls come from inside
    // every step, before anything after the step works the bounds out again.
    Box(Make("Zone", Vector3(0, 2, 0)), Vector3(30, 10, 30), true);
    mover = Make("Mover", Vector3(0, 2, 0));
    box = Box(mover, Vector3(1, 0.5f, 2));
    body = Body(mover, true, false);
    Record(mover)->onContact = [this](physicstest::ContactRecorder&, engine::Collider&) {
      ++checksInStep;
      Check("in step " + std::to_string(step));
    };
  }

  // The bounds Bullet holds for the box while it is kinematic are those it
  // would work out from the box's pose and shape now, and its leaf has not
  // been left to settle as if it had not been looked at.
  void Check(const std::string& when) {
    const btCollisionObject* object = PhysicsWorld::Get().ObjectOf(*box);
    if (!object || !object->isKinematicObject()) return;
    btVector3 aabbMin;
    btVector3 aabbMax;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), aabbMin, aabbMax);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    aabbMin -= margin;
    aabbMax += margin;
    const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
    for (int k = 0; k < 3; ++k) {
      if (proxy->m_aabbMin[k] != aabbMin[k] || proxy->m_aabbMax[k] != aabbMax[k]) {
        failures.push_back("stale bounds " + when);
        return;
      }
    }
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) failures.push_back("settled leaf " + when);
  }

  int step = 0;
  int checksInStep = 0;
  std::vector<std::string> failures;
  GameObject* mover = nullptr;
  engine::BoxCollider* box = nullptr;
  engine::Rigidbody* body = nullptr;
};

// Whatever moves or changes the box, the bounds the step's pairs are found
// with are those of its pose and shape.
TEST_P(StepBoundsTest, KinematicBoundsAreThoseOfItsPoseInAndAfterEveryStep) {
  Build();
  for (step = 0; step < 12; ++step) {
    GetParam().act(*this, step);
    Steps(1);
    Check("after step " + std::to_string(step));
  }
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_GT(checksInStep, 6);
  // Every case leaves the box still for a while, or it proves nothing.
  EXPECT_GT(PhysicsWorld::Get().Counts().keptBounds, 0u);
}

INSTANTIATE_TEST_SUITE_P(Changes, StepBoundsTest,
                         ::testing::Values(BoundsCase{"Still", [](StepBoundsTest&, int) {}},
                                           BoundsCase{"MovedByItsTransformForAWhile",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step < 6)
                                                          t.mover->GetTransform()->SetPosition(
                                                              Vector3(0.1f * static_cast<float>(step), 2, 0));
                                                      }},
                                           BoundsCase{"MovedByMovePositionForAWhile",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step >= 2 && step < 8)
                                                          t.body->MovePosition(
                                                              Vector3(0.3f * static_cast<float>(step), 2, 0));
                                                      }},
                                           BoundsCase{"MovePositionOnceThenStill",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step == 3) t.body->MovePosition(Vector3(2, 3, 1));
                                                      }},
                                           BoundsCase{"TurnedByMoveRotation",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step == 4)
                                                          t.body->MoveRotation(Quaternion::Euler(0, 35, 10));
                                                      }},
                                           // Put in Bullet afresh where it stands: its new proxy holds bounds
                                           // without the contact margin until a step works them out.
                                           BoundsCase{"LayerChangedInPlace",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step == 4) t.mover->SetLayer(3);
                                                      }},
                                           BoundsCase{"SwitchedOffAndOnAgain",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step == 3) t.mover->SetActive(false);
                                                        if (step == 5) t.mover->SetActive(true);
                                                      }},
                                           BoundsCase{"Resized",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step == 4) t.box->SetSize(Vector3(3, 1, 1));
                                                      }},
                                           BoundsCase{"DynamicMadeKinematic",
                                                      [](StepBoundsTest& t, int step) {
                                                        if (step == 0) t.body->SetIsKinematic(false);
                                                        if (step == 5) t.body->SetIsKinematic(true);
                                                      }}),
                         [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct GateCase {
  const char* name;
  std::function<void(engine::Rigidbody&, GameObject&)> move;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class StepBoundsGateTest : public physicstest::PhysicsTest, public ::testing::WithParamInterface<GateCase> {};

// A kinematic box that stood still long enough for its bounds to be kept
// meets a trigger in the very step that moves it there.
TEST_P(StepBoundsGateTest, AMoveIntoATriggerMeetsItInThatStep) {
  GameObject* gate = Make("Gate", Vector3(8, 2, 0));
  Box(gate, Vector3(1, 1, 1), true);
  // The box sits off its body's origin, so a quarter turn swings it round
  // into the gate.
  GameObject* mover = Make("Mover", Vector3(0, 2, 0));
  Box(mover, Vector3(1, 1, 1))->SetCenter(Vector3(0, 0, 8));
  engine::Rigidbody* body = Body(mover, true, false);
  Record(mover);
  Steps(4);
  ASSERT_GT(PhysicsWorld::Get().Counts().keptBounds, 0u);
  EXPECT_TRUE(TakeLog().empty());
  GetParam().move(*body, *mover);
  Steps(1);
  const std::vector<std::string> calls = TakeLog();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls.front(), "TriggerEnter Mover Gate");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StepBoundsGateTest,
    ::testing::Values(
        GateCase{"MovePosition", [](engine::Rigidbody& body, GameObject&) { body.MovePosition(Vector3(8, 2, -8)); }},
        GateCase{"MoveRotation",
                 [](engine::Rigidbody& body, GameObject&) { body.MoveRotation(Quaternion::Euler(0, 90, 0)); }},
        GateCase{"Transform",
                 [](engine::Rigidbody&, GameObject& mover) { mover.GetTransform()->SetPosition(Vector3(8, 2, -8)); }}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

}  // namespace
