/*
 * Builds small scenes, advances them with Runtime::Step and compares the transforms and fields
 * that the camera components end up with. The index and pitch rules are static functions, so two
 * parameterised suites call them directly with no scene at all. The scene tests share a fixture
 * that installs a scripted input source, and a button, key or scroll scripted before a step is
 * what the components react to in that step. Component fields are filled in between AddComponent
 * and the first step, because the expectations already count on them in that step.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/ScriptedInputSource.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/Cam.h"
#include "game/camera/LookAtCamera.h"
#include "game/camera/SimpleCamera.h"
#include "game/camera/SimpleFixedCamera.h"
#include "game/camera/SimpleFreeCamera.h"
#include "game/camera/WowCamera.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Compares each axis on its own, so the tolerance bounds a component and not the distance between
// the points. The checks are non-fatal, so a wrong pose reports every axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// --- Cam -----------------------------------------------------------------------------

struct CamCase {
  int index;
  bool forward, back;
  int expected;
};

class CamIndexTest : public ::testing::TestWithParam<CamCase> {};

// With three positions, going back from 0 gives 2 and going forward from 2 gives 0. When both
// directions are pressed they cancel out, and the index stays where it was, at either end as well
// as in the middle.
TEST_P(CamIndexTest, WrapsRoundThreePositions) {
  const CamCase& c = GetParam();
  EXPECT_EQ(Cam::StepIndex(c.index, c.forward, c.back, 3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CamIndexTest,
                         ::testing::Values(CamCase{0, false, false, 0}, CamCase{0, true, false, 1},
                                           CamCase{0, false, true, 2}, CamCase{2, true, false, 0},
                                           CamCase{1, true, true, 1}, CamCase{2, true, true, 2},
                                           CamCase{0, true, true, 0}));

class CameraRigTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
  }
  // The test keeps its own pointer to the object handed to Input, so what it scripts here is what
  // the engine reads.
  std::shared_ptr<backend::headless::ScriptedInputSource> input;
};

TEST_F(CameraRigTest, CamStepsThroughItsPositionsWithTheFireButtons) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Cam>();
  cam->CameraVector = {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
  engine::Runtime::Step(kStep);
  ExpectNear(cam->GetTransform()->Position(), Vector3(1, 0, 0), 1e-6f, "at the start");
  // The index starts at 0, so this button steps back and wraps to 2, the last entry. Both the
  // index and the position must change within the one step.
  input->PressMouseButton(1);  // "Fire2"
  engine::Runtime::Step(kStep);
  EXPECT_EQ(cam->CamIndex, 2);
  ExpectNear(cam->GetTransform()->Position(), Vector3(3, 0, 0), 1e-6f, "after Fire2");
}

TEST_F(CameraRigTest, CamWithNoPositionsDoesNothing) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Cam>();
  // A start away from the origin makes an unwanted reset of the position visible.
  cam->GetTransform()->SetPosition(Vector3(4, 5, 6));
  // With an empty list there is no entry to wrap to, so a press must leave the index at 0 and the
  // transform alone.
  input->PressMouseButton(0);
  engine::Runtime::Step(kStep);
  engine::Runtime::Step(kStep);
  EXPECT_EQ(cam->CamIndex, 0);
  ExpectNear(cam->GetTransform()->Position(), Vector3(4, 5, 6), 1e-6f, "without positions");
}

// --- LookAtCamera ---------------------------------------------------------------------

TEST_F(CameraRigTest, ABillboardFacesTheMainCameraEveryFrameOrOnlyAtTheStart) {
  GameObject* lens = GameObject::Create("Main");
  lens->SetTag("MainCamera");
  lens->AddComponent<engine::Camera>();
  lens->GetTransform()->SetPosition(Vector3(0, 0, -10));
  auto* always = GameObject::Create("Always")->AddComponent<LookAtCamera>();
  auto* once = GameObject::Create("Once")->AddComponent<LookAtCamera>();
  // Set before the first step, since that is the step in which the single turn is made.
  once->lookOnlyAtStart = true;
  engine::Runtime::Step(kStep);
  // Both billboards stand at the origin, so the direction to the lens at (0, 0, -10) is (0, 0,
  // -1): forward points towards the camera, not away from it.
  ExpectNear(always->GetTransform()->Forward(), Vector3(0, 0, -1), 1e-4f, "facing the camera");
  ExpectNear(once->GetTransform()->Forward(), Vector3(0, 0, -1), 1e-4f, "facing the camera at the start");
  lens->GetTransform()->SetPosition(Vector3(10, 0, 0));
  engine::Runtime::Step(kStep);
  ExpectNear(always->GetTransform()->Forward(), Vector3(1, 0, 0), 1e-4f, "following the camera");
  ExpectNear(once->GetTransform()->Forward(), Vector3(0, 0, -1), 1e-4f, "keeping its turn");
  // World up stays up.
  ExpectNear(always->GetTransform()->Up(), Vector3(0, 1, 0), 1e-4f, "upright");
}

// --- WowCamera ------------------------------------------------------------------------

struct PitchCase {
  float pitch;
  float expected;
};

class WowPitchTest : public ::testing::TestWithParam<PitchCase> {};

// Whole turns come off before the limits apply, and the sign is kept: 400 becomes 40 and -380
// becomes -20. 700 becomes 340, which is not read as -20, so it is held to 80.
TEST_P(WowPitchTest, IsBroughtIntoOneTurnThenHeldToTheLimits) {
  EXPECT_FLOAT_EQ(WowCamera::ClampPitch(GetParam().pitch, -40.0f, 80.0f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cameras, WowPitchTest,
                         ::testing::Values(PitchCase{400.0f, 40.0f}, PitchCase{30.0f, 30.0f},
                                           PitchCase{100.0f, 80.0f}, PitchCase{-100.0f, -40.0f},
                                           PitchCase{-380.0f, -20.0f}, PitchCase{700.0f, 80.0f}));

TEST_F(CameraRigTest, WowCameraOrbitsBehindItsTargetAtItsDistance) {
  GameObject* target = GameObject::Create("Target");
  target->GetTransform()->SetPosition(Vector3(1, 0, 2));
  GameObject* object = GameObject::Create("Orbit");
  // The rotation is set before the component is added because the orbit takes its starting angles
  // from it: 30 about x becomes the pitch and 90 about y the yaw.
  object->GetTransform()->SetRotation(engine::Quaternion::Euler(30.0f, 90.0f, 0.0f));
  auto* orbit = object->AddComponent<WowCamera>();
  orbit->target = target;
  engine::Runtime::Step(kStep);
  EXPECT_NEAR(orbit->yaw, 90.0f, 1e-3f);
  EXPECT_NEAR(orbit->pitch, 30.0f, 1e-3f);
  EXPECT_NEAR(orbit->currentDistance, 5.0f, 1e-4f);
  // Looking along its pitch and yaw at the point 1.7 above the target, 5 away.
  const Vector3 lookAt(1.0f, 1.7f, 2.0f);
  const Vector3 forward = engine::Quaternion::Euler(30.0f, 90.0f, 0.0f) * Vector3::Forward();
  ExpectNear(object->GetTransform()->Position(), lookAt - forward * 5.0f, 1e-3f, "the pose");
  ExpectNear(object->GetTransform()->Forward(), forward, 1e-4f, "the turn");
}

TEST_F(CameraRigTest, WowCameraWithoutATargetStaysPut) {
  GameObject* object = GameObject::Create("Orbit");
  // No target is assigned, so the component must leave this position untouched.
  object->GetTransform()->SetPosition(Vector3(3, 3, 3));
  object->AddComponent<WowCamera>();
  engine::Runtime::Step(kStep);
  ExpectNear(object->GetTransform()->Position(), Vector3(3, 3, 3), 1e-6f, "without a target");
}

// --- Simple cameras -------------------------------------------------------------------

TEST_F(CameraRigTest, FixedCameraLandsOnItsMarkerAndLooksAtTheTarget) {
  GameObject* target = GameObject::Create("Target");
  GameObject* marker = GameObject::Create("Marker");
  marker->GetTransform()->SetPosition(Vector3(0, 0, -8));
  GameObject* object = GameObject::Create("Fixed");
  auto* fixed = object->AddComponent<SimpleFixedCamera>();
  fixed->lookTarget = target;
  fixed->cameraTargetPosition = marker;
  // A zero height keeps the expected pose level: from (0, 0, -8) to the target at the origin,
  // forward is exactly (0, 0, 1).
  fixed->heightFromTarget = 0.0f;
  engine::Runtime::Step(kStep);
  ExpectNear(object->GetTransform()->Position(), Vector3(0, 0, -8), 1e-5f, "on the marker");
  ExpectNear(object->GetTransform()->Forward(), Vector3(0, 0, 1), 1e-4f, "at the target");
}

TEST_F(CameraRigTest, FreeCameraStandsItsDistanceBehindTheTargetAndFollowsItsHeightSmoothly) {
  GameObject* target = GameObject::Create("Target");
  GameObject* object = GameObject::Create("Free");
  auto* free = object->AddComponent<SimpleFreeCamera>();
  free->lookTarget = target;
  // Only the height is eased. The distance of 10 is there in full after this step, while the
  // height has covered 2 x 8 x 0.02 = 0.32 of its 2 units.
  engine::Runtime::Step(kStep);
  // No input: level, 10 behind, the height eased by 8 x dt towards 2.
  ExpectNear(object->GetTransform()->Position(), Vector3(0.0f, 2.0f * 8.0f * kStep, -10.0f), 1e-4f, "first step");
  // One unit of scroll takes 0.5 off the distance, from 10 to 9.5.
  input->Scroll(1.0f);
  engine::Runtime::Step(kStep);
  EXPECT_FLOAT_EQ(free->distFromTarget, 9.5f);
}

// Both rigs sit on the same object as the switch, which enables one and disables the other.
// Checking both flags after each step shows that the two never end a step in the same state.
TEST_F(CameraRigTest, SimpleCameraStartsFixedAndTheKeyCFlipsBoth) {
  GameObject* object = GameObject::Create("Rig");
  auto* fixed = object->AddComponent<SimpleFixedCamera>();
  auto* free = object->AddComponent<SimpleFreeCamera>();
  object->AddComponent<SimpleCamera>();
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(fixed->Enabled());
  EXPECT_FALSE(free->Enabled());
  input->PressKey(engine::KeyCode::C);
  engine::Runtime::Step(kStep);
  EXPECT_FALSE(fixed->Enabled());
  EXPECT_TRUE(free->Enabled());
}

}  // namespace
