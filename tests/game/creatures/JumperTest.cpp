/*
 * Checks that a Jumper lifts a swimming actor once and leaves other actors and plain colliders
 * alone. Each test builds the jumper from the game's own content and calls its trigger handler
 * directly, with no physics step in between, so a change in velocity can only come from that call.
 */
#include <gtest/gtest.h>

#include "app/content/JumperContent.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/actors/LocalPlayerTestSupport.h"
#include "game/creatures/Jumper.h"

namespace {

using engine::Vector3;

struct JumpCase {
  bool local;
  bool jumping;
  bool grounded;
  // The expected result: true only when jumping and grounded are both false, whoever the actor is.
  bool jumps;
};

class JumperTest : public localplayertest::ActorSceneTest, public ::testing::WithParamInterface<JumpCase> {
 protected:
  void SetUp() override {
    ActorSceneTest::SetUp();
    jumper = engine::Instantiate(*JumperContent::BuildJumper())->GetComponent<Jumper>();
  }

  Jumper* jumper = nullptr;
};

// Local player and opponents alike get one small jump, and only while they
// are neither in a jump nor on the ground.
TEST_P(JumperTest, LiftsAnActorSwimmingIntoIt) {
  const JumpCase& c = GetParam();
  Player* actor = c.local ? static_cast<Player*>(SpawnLocal(Vector3(0, -20, 0))) : SpawnOpponent(Vector3(0, -20, 0));
  ASSERT_NE(actor->BodyColid, nullptr);
  actor->SetIsJumping(c.jumping);
  actor->SetIsGrounded(c.grounded);
  // Read after the flags are set and right before the trigger, so the refused cases can demand an
  // unchanged speed.
  const float before = actor->Body()->Velocity().y;

  jumper->OnTriggerEnter(*actor->BodyColid);

  // The jumper remembers the actor even when it refuses the jump.
  EXPECT_EQ(jumper->LastPlayer(), actor);
  // An actor already in a jump stays in it, and a lifted one enters it; a grounded actor that was
  // not jumping remains so.
  EXPECT_EQ(actor->IsJumping(), c.jumping || c.jumps);
  if (c.jumps) {
    EXPECT_GT(actor->Body()->Velocity().y, 0.0f);
  } else {
    EXPECT_FLOAT_EQ(actor->Body()->Velocity().y, before);
  }
}

INSTANTIATE_TEST_SUITE_P(States, JumperTest,
                         ::testing::Values(JumpCase{false, false, false, true}, JumpCase{true, false, false, true},
                                           JumpCase{false, true, false, false}, JumpCase{false, false, true, false},
                                           JumpCase{true, true, false, false}, JumpCase{true, true, true, false}));

// A plain TEST_F on a parameterised fixture, so GetParam must not be called here.
TEST_F(JumperTest, IgnoresCollidersWithoutAPlayer) {
  engine::GameObject* stone = engine::GameObject::Create("Stone");
  auto* collider = stone->AddComponent<engine::SphereCollider>();
  jumper->OnTriggerEnter(*collider);
  EXPECT_EQ(jumper->LastPlayer(), nullptr);
}

}  // namespace
