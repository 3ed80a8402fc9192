/*
 * Checks the SharkController end to end: taking bites, being grabbed, switching its own detectors,
 * and swimming, steering and attacking from player input. The fixture builds two complete sharks,
 * steps one frame so that their start code has run, and feeds both from one scripted input source.
 * Bite tests set the attacker's flags and call the victim's trigger handler by hand, while input
 * tests press keys and step frames. Time limits are checked by counting 0.02 s frames, with a
 * frame or more to spare on either side.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/headless/ScriptedInputSource.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/BiteDectector.h"
#include "game/actors/PlayerStats.h"
#include "game/creatures/SharkController.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Declares the parameters by name and type for the controller to drive. The single state plays
// nothing; it only gives the layer something to be in.
std::shared_ptr<engine::AnimatorController> RigGraph() {
  using P = engine::AnimatorControllerParameter;
  auto controller = std::make_shared<engine::AnimatorController>("Rig");
  for (const char* name : {"doIdle", "isMoving", "isRolling", "isAttacking"}) controller->AddParameter(P::Bool(name));
  for (const char* name : {"idleRandom", "attackIndex"}) controller->AddParameter(P::Int(name));
  for (const char* name : {"velocity", "direction", "pitch", "roll"}) controller->AddParameter(P::Float(name));
  controller->AddParameter(P::Trigger("isAttackingTrigger"));
  controller->AddLayer("Base");
  controller->AddState(0, engine::AnimatorState{"Swim", "", 1.0f, {}});
  return controller;
}

// A shark of the rig: its body, animator, record and controller on the
// root, a bite detector, a meat detector and a bite parent below it.
struct Shark {
  GameObject* root = nullptr;
  SharkController* controller = nullptr;
  PlayerStats* stats = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;
  BiteDectector* bite = nullptr;
  engine::SphereCollider* biteCollider = nullptr;
  GameObject* meat = nullptr;
  GameObject* holder = nullptr;
};

Shark MakeShark(const char* name, Vector3 at) {
  Shark s;
  s.root = GameObject::Create(name);
  // Kept inactive while the parts are added, because the controller's detector fields are filled
  // in only after the component exists. Activating earlier would run it without them.
  s.root->SetActive(false);
  s.root->GetTransform()->SetPosition(at);
  // A yaw of 90 degrees points the nose along +x, which is why the swim test measures its progress
  // in x.
  s.root->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  s.body = s.root->AddComponent<engine::Rigidbody>();
  s.root->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  s.animator = s.root->AddComponent<engine::Animator>();
  s.animator->SetController(RigGraph());
  s.stats = s.root->AddComponent<PlayerStats>();
  GameObject* mouth = GameObject::Create("BiteDetector", s.root->GetTransform());
  // The tag is needed along with the component: a collider that has only one of the two is not
  // accepted as a biter.
  mouth->SetTag("BiteDetector");
  s.biteCollider = mouth->AddComponent<engine::SphereCollider>();
  s.biteCollider->SetIsTrigger(true);
  s.bite = mouth->AddComponent<BiteDectector>();
  s.meat = GameObject::Create("MeatDetector", s.root->GetTransform());
  s.holder = GameObject::Create("BiteParent", s.root->GetTransform());
  s.controller = s.root->AddComponent<SharkController>();
  s.controller->biteDetector = mouth;
  s.controller->meatDetector = s.meat;
  s.controller->biteParent = s.holder;
  s.root->SetActive(true);
  return s;
}

class SharkControllerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Input is global state, so it is cleared before the new source goes in and again in TearDown;
    // otherwise a key held in one test would stay down in the next.
    engine::Input::ResetForTests();
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    victim = MakeShark("Victim", Vector3(0, -100, 0));
    // The sharks stand 50 units apart, so the bites in these tests come from the direct calls in
    // Bite and not from contact.
    attacker = MakeShark("Attacker", Vector3(50, -100, 0));
    Steps(1);
  }

  void TearDown() override {
    engine::Input::ResetForTests();
    EngineTest::TearDown();
  }

  static void Steps(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::Step(kStep);
  }

  // Sets the attacker's flags and delivers the contact by hand. The detector object is still
  // switched off at this point, which does not matter because no physics is involved. The flags
  // stay as set after the call.
  void Bite(bool baiting, bool squeezing) {
    attacker.bite->Baiting = baiting;
    attacker.bite->BaitSqueezing = squeezing;
    victim.controller->OnTriggerEnter(*attacker.biteCollider);
  }

  std::shared_ptr<backend::headless::ScriptedInputSource> input;
  Shark victim;
  Shark attacker;
};

TEST_F(SharkControllerTest, StartsWithItsDetectorsOffAndAFloatingBody) {
  EXPECT_FALSE(victim.bite->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(victim.meat->ActiveSelf());
  EXPECT_FALSE(victim.body->UseGravity());
  EXPECT_FLOAT_EQ(victim.body->Drag(), 1.0f);
  EXPECT_FLOAT_EQ(victim.body->AngularDrag(), 1.0f);
  EXPECT_EQ(victim.body->Constraints(), engine::RigidbodyConstraints::FreezeRotationZ);
}

struct BiteCase {
  bool baiting;
  bool squeezing;
  bool immortal;
  // Health left from the starting 50: 50 - 7 = 43 for a bite, 50 - 13 = 37 for a squeeze. With
  // both flags set the normal bite wins, so the result is 43.
  int health;
};

class SharkBiteTest : public SharkControllerTest, public ::testing::WithParamInterface<BiteCase> {};

// A normal bite takes the attacker's damage, a squeeze its squeeze damage;
// an immortal shark or a detector that is not biting takes nothing.
TEST_P(SharkBiteTest, TakesTheBitersDamage) {
  const BiteCase& c = GetParam();
  victim.controller->isInmortal = c.immortal;
  // Grabbing is switched off so that a random draw cannot attach the victim to the attacker here.
  victim.controller->allowParentToAttacker = false;
  attacker.stats->Damage = 7;
  attacker.stats->DamageWithSqueeze = 13;
  Bite(c.baiting, c.squeezing);
  EXPECT_EQ(victim.stats->CurrentHealt, c.health);
  // The contact is recorded even when it costs no health, as for an immortal shark or a detector
  // that is not biting.
  EXPECT_TRUE(victim.controller->HitRecently());
  EXPECT_EQ(victim.controller->LastBiter(), attacker.bite);
}

INSTANTIATE_TEST_SUITE_P(Bites, SharkBiteTest,
                         ::testing::Values(BiteCase{true, false, false, 43}, BiteCase{false, true, false, 37},
                                           BiteCase{true, true, false, 43}, BiteCase{false, false, false, 50},
                                           BiteCase{true, false, true, 50}));

// A second bite inside the 0.2 seconds does nothing; each counted bite
// opens a new window.
TEST_F(SharkControllerTest, ABiteWithinTheWindowCountsForNothing) {
  victim.controller->allowParentToAttacker = false;
  Bite(true, false);
  // Five frames are 0.1 s, half of the window. Health therefore drops once by the default damage
  // of 5, from 50 to 45.
  Steps(5);
  Bite(true, false);
  EXPECT_EQ(victim.stats->CurrentHealt, 45);
  // This is 0.22 s after the first bite. Had the ignored bite restarted the window, it would last
  // until 0.3 s and HitRecently would still be true.
  Steps(6);
  EXPECT_FALSE(victim.controller->HitRecently());
  Bite(true, false);
  EXPECT_EQ(victim.stats->CurrentHealt, 40);
}

// Only a bite detector bites: another collider, even one tagged as a
// detector, is ignored.
TEST_F(SharkControllerTest, IgnoresCollidersThatAreNotBiteDetectors) {
  // The first object has the tag but no detector component, and the second has a biting detector
  // but no tag. Neither may count as a hit.
  GameObject* fake = GameObject::Create("Fake");
  fake->SetTag("BiteDetector");
  victim.controller->OnTriggerEnter(*fake->AddComponent<engine::SphereCollider>());
  GameObject* rock = GameObject::Create("Rock");
  rock->AddComponent<BiteDectector>()->Baiting = true;
  victim.controller->OnTriggerEnter(*rock->AddComponent<engine::SphereCollider>());
  EXPECT_FALSE(victim.controller->HitRecently());
  EXPECT_EQ(victim.stats->CurrentHealt, 50);
}

struct HoldCase {
  int attackerWeight;
  // The limit itself is excluded: 0.9 grabs and 0.8 does not. At weight 19 even 0.99 fails, while
  // 20 is enough to match the victim.
  float draw;
  bool held;
};

class SharkHoldTest : public SharkControllerTest, public ::testing::WithParamInterface<HoldCase> {};

// An attacker at least as heavy grabs when the draw beats 0.8, and lets go
// after 0.2 seconds; a lighter one never grabs.
TEST_P(SharkHoldTest, IsHeldByAHeavyEnoughAttacker) {
  const HoldCase& c = GetParam();
  attacker.stats->Weight = c.attackerWeight;
  engine::Random::ScriptFloats({c.draw});
  // Neither flag is set, so the grab is seen to depend on weight and draw alone, not on damage
  // being dealt.
  Bite(false, false);
  EXPECT_EQ(victim.controller->HeldByAttacker(), c.held);
  EXPECT_EQ(victim.root->GetTransform()->Parent(), c.held ? attacker.holder->GetTransform() : nullptr);
  // Twelve frames are 0.24 s, just past the hold, and the victim must then be back at the scene
  // root.
  Steps(12);
  EXPECT_EQ(victim.root->GetTransform()->Parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Weights, SharkHoldTest,
                         ::testing::Values(HoldCase{20, 0.9f, true}, HoldCase{30, 0.9f, true},
                                           HoldCase{20, 0.8f, false}, HoldCase{20, 0.1f, false},
                                           HoldCase{19, 0.99f, false}));

struct AttackCase {
  const char* event;
  bool biteOn;
  bool baiting;
  bool squeezing;
  bool meatOn;
  // Frames until the detectors go off: 5 * 0.02 = 0.1 s or 10 * 0.02 = 0.2 s. Zero marks the event
  // for which no switch-off is checked.
  int offAfterSteps;
};

class SharkAttackEventTest : public SharkControllerTest, public ::testing::WithParamInterface<AttackCase> {};

// The model's attack events switch the detectors on for a normal bite (0.1
// s), a squeeze (0.2 s) or the whale's absorb.
TEST_P(SharkAttackEventTest, SwitchesTheDetectors) {
  const AttackCase& c = GetParam();
  // The event goes out by name, as a string, so a renamed handler would show up here at run time
  // and not when compiling.
  EXPECT_TRUE(attacker.root->SendMessage(c.event));
  EXPECT_EQ(attacker.bite->GetGameObject()->ActiveSelf(), c.biteOn);
  EXPECT_EQ(attacker.bite->Baiting, c.baiting);
  EXPECT_EQ(attacker.bite->BaitSqueezing, c.squeezing);
  EXPECT_EQ(attacker.meat->ActiveSelf(), c.meatOn);
  if (c.offAfterSteps == 0) return;
  // Looks two frames before the limit and then one frame after it. For the squeeze that is 8
  // frames (0.16 s, still on) and 11 frames (0.22 s, off).
  Steps(c.offAfterSteps - 2);
  EXPECT_EQ(attacker.bite->GetGameObject()->ActiveSelf(), c.biteOn);
  Steps(3);
  EXPECT_FALSE(attacker.bite->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(attacker.bite->Baiting);
  EXPECT_FALSE(attacker.bite->BaitSqueezing);
  EXPECT_FALSE(attacker.meat->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Events, SharkAttackEventTest,
                         ::testing::Values(AttackCase{"AttackEvent", true, true, false, true, 5},
                                           AttackCase{"AttackSqueeze", true, false, true, false, 10},
                                           AttackCase{"AttackSharkWhale", false, false, false, true, 0}));

// The forward key swims the shark along its nose; letting go slows it.
TEST_F(SharkControllerTest, SwimsForwardWithTheVerticalAxis) {
  const Vector3 start = attacker.root->GetTransform()->Position();
  input->PressKey(engine::KeyCode::W);
  Steps(30);
  EXPECT_TRUE(attacker.controller->IsMoving());
  // A lower bound after 0.6 s, not an exact speed, so the way the swim builds up may change a
  // little without breaking the test.
  EXPECT_GT(attacker.controller->ForwardSpeed(), 0.9f);
  const Vector3 moved = attacker.root->GetTransform()->Position() - start;
  EXPECT_GT(moved.x, 1.0f);
  // The drift limits show that the shark swims along its nose only, without sinking or sliding
  // sideways.
  EXPECT_NEAR(moved.y, 0.0f, 0.05f);
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
  input->ReleaseKey(engine::KeyCode::W);
  Steps(30);
  EXPECT_FALSE(attacker.controller->IsMoving());
}

// Boosting raises the speed and the animator's velocity toward their boost values.
TEST_F(SharkControllerTest, ShiftBoostsTheSwim) {
  input->PressKey(engine::KeyCode::W);
  // Boost is held together with the forward key, and 60 frames give the smoothed values 1.2 s to
  // climb past the bounds below.
  input->PressKey(engine::KeyCode::LeftShift);
  Steps(60);
  EXPECT_GT(attacker.controller->ForwardSpeed(), 1.5f);
  EXPECT_GT(attacker.controller->VelocityParam(), 1.8f);
}

// Under mouse steering the pitch never stays between 45 and 315 degrees.
TEST_F(SharkControllerTest, MouseSteeringLimitsThePitch) {
  input->PressKey(engine::KeyCode::W);
  input->PressMouseButton(1);
  for (int i = 0; i < 80; ++i) {
    // The pointer starts at y 500 and drops 20 per frame down to -1080, which keeps pushing the
    // pitch toward its limit.
    input->MovePointer(engine::Vector2(100.0f, 500.0f - static_cast<float>(i) * 20.0f));
    engine::Runtime::Step(kStep);
    const float pitch = attacker.root->GetTransform()->Rotation().EulerAngles().x;
    // Euler angles are read as 0 to 360, so a pitch of -10 appears as 350. The allowed range
    // therefore has two parts, each with half a degree to spare.
    EXPECT_TRUE(pitch <= 45.5f || pitch >= 314.5f) << "pitch " << pitch << " at frame " << i;
  }
  // Shows that steering was really at work; without it a shark that ignored the mouse would pass
  // the limit checks too.
  EXPECT_GT(attacker.controller->PitchInput(), 0.5f);
}

// With rolling off the roll keys start nothing.
TEST_F(SharkControllerTest, WithoutRollSpeedTheRollKeysDoNothing) {
  // Mouse steering is turned off so that only the keys could start a roll, and a roll speed of
  // zero then disables the roll itself.
  attacker.controller->mouseRotationControlled = false;
  attacker.controller->rollSpeed = 0.0f;
  input->PressKey(engine::KeyCode::Q);
  Steps(30);
  EXPECT_FALSE(attacker.controller->IsRolling());
  EXPECT_FALSE(attacker.controller->IsMoving());
  EXPECT_FLOAT_EQ(attacker.animator->GetFloat("roll"), 0.0f);
}

// The attack input fires the attack trigger; the whale's absorb ends after
// its time even while the input is held.
TEST_F(SharkControllerTest, AWhaleAbsorbsForItsTimeOnly) {
  attacker.controller->isWhaleShark = true;
  // The capture has to exist before the key press, since the message is logged during the frames
  // that follow.
  engine::LogCapture log;
  input->PressKey(engine::KeyCode::Space);
  Steps(2);
  EXPECT_TRUE(log.Contains("Absorbing"));
  EXPECT_TRUE(attacker.animator->GetBool("isAttacking"));
  // The absorb is still on after 92 frames (1.84 s) and over after 112 (2.24 s), although the key
  // is down the whole time.
  Steps(90);
  EXPECT_TRUE(attacker.animator->GetBool("isAttacking"));
  Steps(20);
  EXPECT_FALSE(attacker.animator->GetBool("isAttacking"));
  input->ReleaseKey(engine::KeyCode::Space);
  // Letting go after the absorb has ended must not start another one.
  Steps(1);
  EXPECT_FALSE(attacker.animator->GetBool("isAttacking"));
}

// One press starts the attack with a randomly drawn attack index, and releasing the button ends it
// within two frames. The draw is scripted once for each shark, so the attacker gets 2 whichever
// shark updates first.
TEST_F(SharkControllerTest, AnAttackPressBitesWhileHeld) {
  // Both sharks hear the press.
  engine::Random::ScriptInts({2, 2});
  input->PressMouseButton(0);
  Steps(1);
  EXPECT_TRUE(attacker.animator->GetBool("isAttacking"));
  EXPECT_EQ(attacker.animator->GetInteger("attackIndex"), 2);
  input->ReleaseMouseButton(0);
  Steps(2);
  EXPECT_FALSE(attacker.animator->GetBool("isAttacking"));
}

}  // namespace
