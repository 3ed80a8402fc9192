/*
 * Checks how a Unit moves along a two-dimensional heading, turns back on contact or near the
 * surface, and passes through Init, StartMove and Die. Two separate steps drive it: the frame
 * step, running from Init on, looks after height limit, gravity and scale, while the move step
 * begins with StartMove and changes the position. Die ends both. Tests call the contact handlers
 * directly, script the random speed factor where the distance matters, and advance time with
 * Steps.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Unit.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Fifty of these make one second, the length of a turn.
constexpr float kStep = 0.02f;
constexpr float kNear = 1e-3f;

// Compares plain numbers without wrapping, so a quarter turn down must be expected as 270, not
// -90, and an angle read back as 359.99 would not match 0.
void ExpectAngles(const Vector3& actual, const Vector3& expected) {
  // Euler angles read back in [0, 360).
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
  EXPECT_NEAR(actual.z, expected.z, kNear);
}

class UnitTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Saved tuning values are not part of the engine's reset.
    engine::PlayerPrefs::ResetForTests();
    object = GameObject::Create("Unit");
    collider = object->AddComponent<engine::SphereCollider>();
    body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Added once collider and body exist, so that the unit can find both.
    unit = object->AddComponent<Unit>();
    // The drawn factor is applied to this base: 0.9 gives a speed of 1.8 and 1.1 gives 2.2.
    unit->baseMoveSpeed = 2.0f;
  }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kStep);
  }

  // Plain pointers to what SetUp creates in the scene; no test deletes them.
  GameObject* object = nullptr;
  engine::SphereCollider* collider = nullptr;
  engine::Rigidbody* body = nullptr;
  Unit* unit = nullptr;
};

struct FacingCase {
  Vector2 direction;
  Vector3 angles;
};

class UnitFacingTest : public UnitTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(UnitFacingTest, FacesItsHeading) {
  // The heading alone decides the angles, so neither Init nor a step is needed.
  unit->direction = GetParam().direction;
  const Vector3 angles = unit->GetFacingAngles();
  // These angles are returned as calculated and never pass through a rotation, so they can be
  // compared more tightly than ExpectAngles does.
  EXPECT_FLOAT_EQ(angles.x, GetParam().angles.x);
  EXPECT_FLOAT_EQ(angles.y, GetParam().angles.y);
  EXPECT_FLOAT_EQ(angles.z, GetParam().angles.z);
}

// x is looked at first: beyond 0.5 either way the unit faces sideways by the sign of x, even if y
// is larger, as in {0.51, 0.8}. Otherwise a positive y gives 90 and anything else 270.
INSTANTIATE_TEST_SUITE_P(Headings, UnitFacingTest,
                         ::testing::Values(FacingCase{{1, 0}, {0, 0, 0}}, FacingCase{{-1, 0}, {0, 180, 0}},
                                           FacingCase{{0, 1}, {0, 0, 90}}, FacingCase{{0, -1}, {0, 0, 270}},
                                           // A zero heading faces down.
                                           FacingCase{{0, 0}, {0, 0, 270}},
                                           // |x| of exactly 0.5 faces up or down, not sideways.
                                           FacingCase{{0.5f, 0.8f}, {0, 0, 90}},
                                           FacingCase{{-0.5f, -0.8f}, {0, 0, 270}},
                                           FacingCase{{0.51f, 0.8f}, {0, 0, 0}},
                                           FacingCase{{-0.6f, -0.8f}, {0, 180, 0}}));

TEST_F(UnitTest, InitPlacesAndResetsTheUnit) {
  // Everything Init must put right is first set wrong. A kinematic body without collision
  // detection is also what Die leaves behind, so this is the state of a unit being used again.
  object->GetTransform()->SetLocalEulerAngles(Vector3(0, 90, 0));
  collider->SetEnabled(false);
  body->SetIsKinematic(true);
  body->SetDetectCollisions(false);
  body->SetVelocity(Vector3(3, 3, 0));

  unit->Init(Vector3(4, -20, 0), true, false);

  EXPECT_TRUE(unit->IsAlive);
  EXPECT_TRUE(unit->isSurface);
  EXPECT_FALSE(unit->isGround);
  EXPECT_EQ(object->GetTransform()->Position(), Vector3(4, -20, 0));
  ExpectAngles(object->GetTransform()->EulerAngles(), Vector3(0, 0, 0));
  EXPECT_TRUE(collider->Enabled());
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->DetectCollisions());
  EXPECT_EQ(body->Velocity(), Vector3::Zero());
  EXPECT_EQ(body->GetCollisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
  // The frame step already runs here although the unit does not move; the five steps below show
  // that it leaves the position alone.
  EXPECT_TRUE(unit->IsFrameStepRunning());
  // Placed but not started: it stays where it is.
  EXPECT_FALSE(unit->IsMoving());
  Steps(5);
  EXPECT_EQ(object->GetTransform()->Position(), Vector3(4, -20, 0));
}

TEST_F(UnitTest, StartMoveDrawsItsSpeedAroundTheBase) {
  unit->Init(Vector3(0, -20, 0), false, false);
  engine::Random::ScriptFloats({0.9f});
  unit->StartMove();
  EXPECT_FLOAT_EQ(unit->moveSpeed, 1.8f);
  engine::Random::ScriptFloats({1.1f});
  // The second draw applies to the base again, not to the speed before it: 2.0 times 1.1 is 2.2,
  // where 1.8 times 1.1 would be 1.98.
  unit->StartMove();
  EXPECT_FLOAT_EQ(unit->moveSpeed, 2.2f);
  EXPECT_TRUE(unit->IsMoving());
}

TEST_F(UnitTest, MovesAlongItsHeadingInThePlane) {
  unit->Init(Vector3(0, -20, 0), false, false);
  // Init has already placed the unit, so the z of 3 is set afterwards to give the move step
  // something to correct.
  object->GetTransform()->SetPosition(Vector3(0, -20, 3));
  unit->direction = Vector2(1, 0);
  engine::Random::ScriptFloats({1.0f});
  unit->StartMove();

  Steps(10);
  const Vector3 position = object->GetTransform()->Position();
  // Ten steps of 0.02 s at speed 2 cover 0.4 units.
  EXPECT_NEAR(position.x, 10 * kStep * 2.0f, kNear);
  EXPECT_NEAR(position.y, -20.0f, kNear);
  // z is forced back to the play plane at every step.
  EXPECT_FLOAT_EQ(position.z, 0.0f);
}

// Every touch reverses the heading; two in one step keep it, and the second
// turn replaces the first.
TEST_F(UnitTest, ContactsReverseTheHeading) {
  unit->Init(Vector3(0, -20, 0), false, false);
  unit->direction = Vector2(1, 0);

  // Called directly, without a real contact. Passing the unit's own collider is enough, since the
  // reversal does not depend on what was touched.
  unit->OnTriggerEnter(*collider);
  EXPECT_EQ(unit->direction, Vector2(-1, 0));
  unit->OnCollisionEnter(engine::Collision());
  EXPECT_EQ(unit->direction, Vector2(1, 0));

  // The turn that stands is the last one's: it ends facing right again.
  Steps(60);
  ExpectAngles(object->GetTransform()->LocalEulerAngles(), Vector3(0, 0, 0));
}

TEST_F(UnitTest, TurnSequenceEasesTheEulerAnglesOverOneSecond) {
  unit->Init(Vector3(0, -20, 0), false, false);
  unit->direction = Vector2(1, 0);
  unit->OnTriggerEnter(*collider);  // now heading left: facing (0, 180, 0)

  // The touch changes the heading at once but not yet the angles; those follow in the steps after
  // it.
  ExpectAngles(object->GetTransform()->LocalEulerAngles(), Vector3(0, 0, 0));
  Steps(25);  // half a second
  // Half the time gives half of the 180 degrees. At an even pace one step is 3.6 degrees, so the
  // tolerance of 1 leaves no room for a turn that is a step early or late.
  EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().y, 90.0f, 1.0f);
  // 55 steps in all, 1.1 seconds: the turn is over and has stopped at its target instead of
  // running past it.
  Steps(30);
  ExpectAngles(object->GetTransform()->LocalEulerAngles(), Vector3(0, 180, 0));
}

TEST_F(UnitTest, ATurnOfNoDurationSnapsAtOnce) {
  unit->Init(Vector3(0, -20, 0), false, false);
  unit->direction = Vector2(0, 1);
  // The argument is the duration in seconds. With 0 the final angles are in place when the call
  // returns, so no step is taken before the check.
  unit->StartTimedRoutineB(0.0f);
  ExpectAngles(object->GetTransform()->LocalEulerAngles(), Vector3(0, 0, 90));
}

TEST_F(UnitTest, AnInactiveUnitKeepsItsFacingWhenReversed) {
  unit->Init(Vector3(0, -20, 0), false, false);
  unit->direction = Vector2(1, 0);
  // Switched off before the touch: the heading still reverses, but no turn begins, nor is one made
  // up for when the object comes back. Heading and facing then disagree until something starts a
  // turn.
  object->SetActive(false);
  unit->OnTriggerEnter(*collider);
  object->SetActive(true);
  EXPECT_EQ(unit->direction, Vector2(-1, 0));
  Steps(60);
  ExpectAngles(object->GetTransform()->LocalEulerAngles(), Vector3(0, 0, 0));
}

struct HeightCase {
  float y;
  Vector2 direction;
  Vector2 expected;
};

class UnitHeightTest : public UnitTest, public ::testing::WithParamInterface<HeightCase> {};

// Above -4 a rising unit turns down; a sinking one, or one at -4 exactly, keeps on.
TEST_P(UnitHeightTest, NeverSwimsAboveTheLimit) {
  const HeightCase& c = GetParam();
  unit->Init(Vector3(0, c.y, 0), false, false);
  unit->direction = c.direction;
  // StartMove is not called, so the turn must come from the frame step, which Init has started.
  Steps(1);
  EXPECT_EQ(unit->direction, c.expected);
}

// The last row tells this turn from a contact: only y changes sign, and the sideways part is kept.
// A contact reverses the whole heading.
INSTANTIATE_TEST_SUITE_P(Heights, UnitHeightTest,
                         ::testing::Values(HeightCase{-3.9f, {0, 1}, {0, -1}}, HeightCase{-4.0f, {0, 1}, {0, 1}},
                                           HeightCase{-10.0f, {0, 1}, {0, 1}}, HeightCase{-3.0f, {0, -1}, {0, -1}},
                                           HeightCase{-3.0f, {1, 0.5f}, {1, -0.5f}}));

TEST_F(UnitTest, TurnsDownOnceAboveTheLimit) {
  unit->Init(Vector3(0, -2.0f, 0), false, false);
  unit->direction = Vector2(0, 1);
  engine::Random::ScriptFloats({1.0f});
  unit->StartMove();
  Steps(1);
  EXPECT_EQ(unit->direction, Vector2(0, -1));
  // Ten steps at speed 2 are 0.4 units, so the unit is near -2.4 and still above the limit. A rule
  // that looked at height alone would flip the heading at every step and hold the unit there.
  Steps(10);
  // Still above -4 on the way down, and not turned again.
  EXPECT_GT(object->GetTransform()->Position().y, -4.0f);
  EXPECT_LT(object->GetTransform()->Position().y, -2.0f);
  EXPECT_EQ(unit->direction, Vector2(0, -1));
}

TEST_F(UnitTest, GravityFollowsTheGroundFlag) {
  unit->Init(Vector3(0, -20, 0), false, true);
  // Gravity was switched off in SetUp, so after this step it can only be on because of the ground
  // flag. The second half uses the same body to show that it also goes off again.
  Steps(1);
  EXPECT_TRUE(body->UseGravity());
  unit->Init(Vector3(0, -20, 0), false, false);
  Steps(1);
  EXPECT_FALSE(body->UseGravity());
}

TEST_F(UnitTest, ScalesWithTheTuningValueWithoutALocalPlayer) {
  PlayerPrefsManager::SetFishAndStickmanScaleUpValue(0.5f);
  unit->Init(Vector3(0, -20, 0), false, false);
  // A size the step has to overwrite; if scaling did not run, the 3 would remain.
  object->GetTransform()->SetLocalScale(Vector3(3, 3, 3));
  Steps(1);
  // No world, no local player: level 0, scale 1.
  EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(UnitTest, DieStopsEverything) {
  unit->Init(Vector3(0, -20, 0), false, false);
  unit->direction = Vector2(0, 1);
  engine::Random::ScriptFloats({1.0f});
  unit->StartMove();
  Steps(2);
  // Scale, height and heading are all chosen so that a running frame step would change them: it
  // would set the scale back to 1 and, at -3 and rising, turn the unit down. Their staying as they
  // are shows that it has stopped.
  object->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
  object->GetTransform()->SetPosition(Vector3(0, -3, 0));

  unit->Die();

  EXPECT_FALSE(unit->IsAlive);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(body->DetectCollisions());
  EXPECT_EQ(body->GetCollisionDetectionMode(), engine::CollisionDetectionMode::Discrete);
  EXPECT_FALSE(unit->IsMoving());
  EXPECT_FALSE(unit->IsFrameStepRunning());
  // The collider stays on for the eater to switch off.
  EXPECT_TRUE(collider->Enabled());
  Steps(5);
  // Neither moved, nor scaled, nor turned down above the limit.
  EXPECT_EQ(object->GetTransform()->Position(), Vector3(0, -3, 0));
  EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(unit->direction, Vector2(0, 1));
}

// A unit given back to the pool alive keeps its move step through a new Init.
TEST_F(UnitTest, InitKeepsAnEarlierMoveStep) {
  unit->Init(Vector3(0, -20, 0), false, false);
  unit->StartMove();
  // Init neither starts the move step nor ends one already running; Die is what stops it. IsMoving
  // after an Init may therefore be true without a new StartMove.
  unit->Init(Vector3(0, -30, 0), false, false);
  EXPECT_TRUE(unit->IsMoving());
}

TEST_F(UnitTest, AnimatorsBelowTheUnitGetItsParameters) {
  auto controller = std::make_shared<engine::AnimatorController>("Test");
  // The parameter has to carry exactly this name, because SetMoveSpeed passes only the value and
  // finds the parameter by itself.
  engine::AnimatorControllerParameter speed;
  speed.name = "MoveSpeed";
  speed.type = engine::AnimatorControllerParameterType::Float;
  controller->AddParameter(speed);
  engine::AnimatorControllerParameter flag;
  flag.name = "Flag";
  flag.type = engine::AnimatorControllerParameterType::Bool;
  controller->AddParameter(flag);
  controller->AddLayer("Base");
  controller->AddState(0, engine::AnimatorState{"Idle", "", 1.0f, {}});

  GameObject* withAnimators = GameObject::Create("Animated");
  // Kept inactive until both animators, the body and the unit are in place, so that the unit
  // starts up with the whole tree below it complete.
  withAnimators->SetActive(false);
  auto* own = withAnimators->AddComponent<engine::Animator>();
  own->SetController(controller);
  GameObject* child = GameObject::Create("Child", withAnimators->GetTransform());
  auto* below = child->AddComponent<engine::Animator>();
  below->SetController(controller);
  withAnimators->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* animated = withAnimators->AddComponent<Unit>();
  withAnimators->SetActive(true);

  // One animator on the unit's own object and one on its child. The checks below read both, so a
  // call that reached only the first would be noticed.
  ASSERT_EQ(animated->Animators().size(), 2u);
  animated->SetMoveSpeed(3.5f);
  animated->SetAnimatorsBool("Flag", true);
  EXPECT_FLOAT_EQ(animated->moveSpeed, 3.5f);
  EXPECT_FLOAT_EQ(own->GetFloat("MoveSpeed"), 3.5f);
  EXPECT_FLOAT_EQ(below->GetFloat("MoveSpeed"), 3.5f);
  EXPECT_TRUE(below->GetBool("Flag"));
  animated->SetAnimatorsEnabled(false);
  EXPECT_FALSE(own->Enabled());
  EXPECT_FALSE(below->Enabled());
}

TEST_F(UnitTest, LandOnlyWritesALogLine) {
  engine::LogCapture log;
  unit->Init(Vector3(0, -20, 0), false, false);
  // The point handed over lies away from the unit, so a Land that moved it there would fail the
  // position check.
  unit->Land(Vector3(5, 5, 0));
  EXPECT_TRUE(log.Contains("stickman land"));
  EXPECT_EQ(object->GetTransform()->Position(), Vector3(0, -20, 0));
}

}  // namespace
