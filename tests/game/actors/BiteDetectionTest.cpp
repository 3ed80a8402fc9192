/*
 * Checks the bite fight one contact at a time: what a bite costs, heals or flashes, and how a
 * loose piece of meat travels to its eater. The tests call OnTriggerEnter by hand with chosen
 * colliders, then step the engine so that delays and drift can play out. BiteDetectionTest
 * supplies one creature with its record, animator and detectors, and the parameterised suites
 * build on it. MeatDriftTest stands apart and needs only a piece and a mouth at a known distance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "game/actors/BiteAttacker.h"
#include "game/actors/BiteDectector.h"
#include "game/actors/HurtDetectorL.h"
#include "game/actors/HurtDetectorR.h"
#include "game/actors/Meat.h"
#include "game/actors/MeatDetector.h"
#include "game/actors/PlayerStats.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Both flags are declared as Bool parameters, since the tests read them with GetBool. Their names
// must match the ones the hurt detectors set.
std::shared_ptr<engine::AnimatorController> HurtGraph() {
  auto controller = std::make_shared<engine::AnimatorController>("Hurt");
  for (const char* name : {"isHurtL", "isHurtR"}) {
    engine::AnimatorControllerParameter parameter;
    parameter.name = name;
    parameter.type = engine::AnimatorControllerParameterType::Bool;
    controller->AddParameter(parameter);
  }
  controller->AddLayer("Base");
  controller->AddState(0, engine::AnimatorState{"Idle", "", 1.0f, {}});
  return controller;
}

// A creature of the bite fight: its record and animator on the root, a bite
// detector and two hurt detectors below it; and a trigger of another
// creature's mouth to touch it with.
class BiteDetectionTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    creature = GameObject::Create("Creature");
    stats = creature->AddComponent<PlayerStats>();
    animator = creature->AddComponent<engine::Animator>();
    animator->SetController(HurtGraph());
    // The detectors sit on children while the record and the animator sit on the root, so the
    // damage and hurt tests pass only if they reach up the hierarchy.
    GameObject* mouth = GameObject::Create("Bite", creature->GetTransform());
    mouth->SetTag("BiteDetector");
    mouth->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    bite = mouth->AddComponent<BiteDectector>();
    hurtL = GameObject::Create("HurtL", creature->GetTransform())->AddComponent<HurtDetectorL>();
    hurtR = GameObject::Create("HurtR", creature->GetTransform())->AddComponent<HurtDetectorR>();

    // The other mouth has the tag and a collider but no BiteDectector, so a hurt it causes rests
    // on the tag alone.
    GameObject* otherMouth = GameObject::Create("OtherBite");
    otherMouth->SetTag("BiteDetector");
    otherBite = otherMouth->AddComponent<engine::SphereCollider>();
    engine::Runtime::Step(kStep);
  }

  engine::SphereCollider* Trigger(const char* name, const char* tag = "Untagged") {
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    return object->AddComponent<engine::SphereCollider>();
  }

  void Steps(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.9 seconds is 45 steps even if the
    // division gives slightly less than 45.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) engine::Runtime::Step(kStep);
  }

  GameObject* creature = nullptr;
  PlayerStats* stats = nullptr;
  engine::Animator* animator = nullptr;
  BiteDectector* bite = nullptr;
  HurtDetectorL* hurtL = nullptr;
  HurtDetectorR* hurtR = nullptr;
  engine::SphereCollider* otherBite = nullptr;
};

// The bite damages come from the root's record as it stands at each call.
TEST_F(BiteDetectionTest, BiteDamageIsReadFromTheRootRecordAtEachCall) {
  EXPECT_EQ(bite->OwnerStats(), stats);
  EXPECT_EQ(bite->GetDamage(), 5);
  EXPECT_EQ(bite->GetDamageWithSqueeze(), 10);
  // The record changes after the detector has answered once, so a damage value kept from the first
  // call would fail here.
  stats->Damage = 7;
  stats->DamageWithSqueeze = 12;
  EXPECT_EQ(bite->GetDamage(), 7);
  EXPECT_EQ(bite->GetDamageWithSqueeze(), 12);
}

TEST_F(BiteDetectionTest, ADetectorWithoutARecordDoesNoDamage) {
  auto* loose = GameObject::Create("Loose")->AddComponent<BiteDectector>();
  EXPECT_EQ(loose->GetDamage(), 0);
  EXPECT_EQ(loose->GetDamageWithSqueeze(), 0);
}

// The second case has the tag without the component and the third the component without the tag;
// neither may heal.
struct MeatTouchCase {
  const char* tag;
  bool hasMeat;
  bool heals;
};

class BiteMeatTest : public BiteDetectionTest, public ::testing::WithParamInterface<MeatTouchCase> {};

// Only a piece tagged "Meat" that is meat heals, by its points, and says so.
TEST_P(BiteMeatTest, MeatTouchedByTheBiteHeals) {
  const MeatTouchCase& c = GetParam();
  engine::SphereCollider* piece = Trigger("Piece", c.tag);
  if (c.hasMeat) piece->GetGameObject()->AddComponent<Meat>()->meatPoint = 8;
  engine::LogCapture log;
  bite->OnTriggerEnter(*piece);
  // Health starts at 50, so a piece worth 8 points gives 58 and a refused touch leaves 50.
  EXPECT_EQ(stats->CurrentHealt, c.heals ? 58 : 50);
  EXPECT_EQ(log.Contains("One peace of meath detected"), c.heals);
}

INSTANTIATE_TEST_SUITE_P(Touches, BiteMeatTest,
                         ::testing::Values(MeatTouchCase{"Meat", true, true}, MeatTouchCase{"Meat", false, false},
                                           MeatTouchCase{"Untagged", true, false}));

struct HurtCase {
  bool left;
  float delay;
};

class HurtFlashTest : public BiteDetectionTest, public ::testing::WithParamInterface<HurtCase> {};

// A bite raises the side's flag, which falls after the side's own delay.
TEST_P(HurtFlashTest, FlashesForItsSidesDelay) {
  const HurtCase& c = GetParam();
  // The cast gives both branches of the conditional one type, since pointers to two sibling
  // classes have no common type of their own.
  HurtDetector* side = c.left ? static_cast<HurtDetector*>(hurtL) : hurtR;
  const char* parameter = c.left ? "isHurtL" : "isHurtR";
  const char* otherParameter = c.left ? "isHurtR" : "isHurtL";
  side->OnTriggerEnter(*otherBite);
  EXPECT_TRUE(animator->GetBool(parameter));
  EXPECT_FALSE(animator->GetBool(otherParameter));
  // Looks 0.1 seconds before and 0.1 seconds after the delay: at 0.9 and 1.1 seconds on the left
  // side, at 1.9 and 2.1 on the right.
  Steps(c.delay - 0.1f);
  EXPECT_TRUE(animator->GetBool(parameter));
  Steps(0.2f);
  EXPECT_FALSE(animator->GetBool(parameter));
}

INSTANTIATE_TEST_SUITE_P(Sides, HurtFlashTest, ::testing::Values(HurtCase{true, 1.0f}, HurtCase{false, 2.0f}));

TEST_F(BiteDetectionTest, OnlyABiteDetectorHurts) {
  hurtL->OnTriggerEnter(*Trigger("Rock", "Prey"));
  EXPECT_FALSE(animator->GetBool("isHurtL"));
}

// Every contact schedules its own reset: the first contact's reset lowers
// the flag the second one raised 0.6 seconds later.
TEST_F(BiteDetectionTest, AnEarlierResetLowersALaterFlash) {
  hurtL->OnTriggerEnter(*otherBite);
  Steps(0.6f);
  hurtL->OnTriggerEnter(*otherBite);
  // This is 1.1 seconds after the first contact and 0.5 after the second. The reset due at 1.0 has
  // run, while the second contact's own is due at 1.6.
  Steps(0.5f);
  EXPECT_FALSE(animator->GetBool("isHurtL"));
  hurtL->OnTriggerEnter(*otherBite);
  EXPECT_TRUE(animator->GetBool("isHurtL"));
}

TEST_F(BiteDetectionTest, TheAttackerListsEveryPreyEntry) {
  auto* attacker = GameObject::Create("Attacker")->AddComponent<BiteAttacker>();
  attacker->ClearPreyList();
  EXPECT_TRUE(attacker->PreyList().empty());
  engine::Runtime::Step(kStep);
  engine::SphereCollider* prey = Trigger("Prey", "Prey");
  attacker->OnTriggerEnter(*prey);
  // The same prey enters twice and is listed twice, since duplicates are kept. The untagged stone
  // adds nothing.
  attacker->OnTriggerEnter(*prey);
  attacker->OnTriggerEnter(*Trigger("Stone"));
  ASSERT_EQ(attacker->PreyList().size(), 2u);
  EXPECT_EQ(attacker->PreyList()[0].Get(), prey->GetGameObject());
  attacker->ClearPreyList();
  EXPECT_TRUE(attacker->PreyList().empty());
}

// A piece of meat with its body, and a mouth 4 units to its right.
class MeatDriftTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* piece = GameObject::Create("Meat");
    piece->SetTag("Meat");
    piece->AddComponent<engine::Rigidbody>();
    piece->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    meat = piece->AddComponent<Meat>();
    detector = GameObject::Create(MeatDetector::kObjectName);
    detector->GetTransform()->SetPosition(Vector3(4, 0, 0));
    detector->AddComponent<MeatDetector>();
    detectorCollider = detector->AddComponent<engine::SphereCollider>();
    engine::Runtime::Step(kStep);
  }

  // Reads both transforms, so it may be called only while the piece and the mouth still exist.
  float Distance() const { return Vector3::Distance(meat->GetTransform()->Position(), detector->GetTransform()->Position()); }

  Meat* meat = nullptr;
  GameObject* detector = nullptr;
  engine::SphereCollider* detectorCollider = nullptr;
};

TEST_F(MeatDriftTest, ItsBodyFloatsFreely) {
  const auto* body = meat->GetComponent<engine::Rigidbody>();
  EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
  EXPECT_FLOAT_EQ(body->Drag(), 1.0f);
  EXPECT_FLOAT_EQ(body->AngularDrag(), 1.0f);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_FALSE(body->IsKinematic());
}

// Caught by a mouth, a piece travels 0.4 per physics step toward it and is
// eaten once within 0.8.
TEST_F(MeatDriftTest, DriftsToItsEaterAndIsEaten) {
  meat->OnTriggerEnter(*detectorCollider);
  ASSERT_TRUE(meat->IsAttracted());
  // The reference reads as null once the piece is destroyed, whereas the raw pointer would be left
  // dangling.
  engine::ObjectRef<Meat> piece(meat);
  float before = Distance();
  // Eight steps of 0.4 cover 3.2 of the 4 units and leave 0.8, the distance at which the piece
  // counts as reached.
  for (int step = 0; step < 8; ++step) {
    engine::Runtime::Step(kStep);
    ASSERT_NE(piece.Get(), nullptr) << "eaten too early, step " << step;
    EXPECT_NEAR(Distance(), before - 0.4f, 1e-3f);
    before = Distance();
  }
  EXPECT_NEAR(Distance(), 0.8f, 1e-3f);
  engine::Runtime::Step(kStep);
  engine::Runtime::Step(kStep);
  EXPECT_EQ(piece.Get(), nullptr);
}

// The name alone makes a mouth; another name does not.
TEST_F(MeatDriftTest, AMouthIsKnownByItsName) {
  // This object carries no MeatDetector, only the name, and still becomes the attractor. The one
  // below has the component but another name, so the attractor stays.
  GameObject* named = GameObject::Create(MeatDetector::kObjectName);
  meat->OnTriggerEnter(*named->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(meat->Attractor(), named);

  GameObject* other = GameObject::Create("Mouth");
  other->AddComponent<MeatDetector>();
  meat->OnTriggerEnter(*other->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(meat->Attractor(), named);
}

TEST_F(MeatDriftTest, KeepsFollowingASwitchedOffMouth) {
  meat->OnTriggerEnter(*detectorCollider);
  detector->SetActive(false);
  const float before = Distance();
  engine::Runtime::Step(kStep);
  engine::Runtime::Step(kStep);
  // Two steps at 0.4 would cover 0.8, so the bound of 0.5 holds only if the piece moves in both.
  EXPECT_LT(Distance(), before - 0.5f);
}

// A piece whose eater is destroyed stops where it is instead of reading a
// dead object, and another mouth may catch it.
TEST_F(MeatDriftTest, StopsWhenItsEaterIsDestroyed) {
  meat->OnTriggerEnter(*detectorCollider);
  engine::Runtime::Step(kStep);
  engine::Destroy(detector);
  // Steps run between the destruction and the check, so the piece has had the chance to notice
  // that its eater is gone. The resting place is read only after that.
  engine::Runtime::Step(kStep);
  engine::Runtime::Step(kStep);
  EXPECT_FALSE(meat->IsAttracted());
  const Vector3 resting = meat->GetTransform()->Position();
  engine::Runtime::Step(kStep);
  EXPECT_EQ(meat->GetTransform()->Position(), resting);

  GameObject* next = GameObject::Create(MeatDetector::kObjectName);
  meat->OnTriggerEnter(*next->AddComponent<engine::SphereCollider>());
  EXPECT_TRUE(meat->IsAttracted());
}

}  // namespace
