/*
 * Runs a busy scene through repeated steps and queries to check two properties: once warm it
 * allocates nothing, and built twice from the same inputs it ends in exactly the same state. Build
 * fills the lists and the swimmer pointer that StepOnce then drives, so it has to come first.
 * StepOnce places the fish, sets the swimmer's speed, simulates and finally queries. Contact calls
 * and query hits add up over the steps, as proof that work was done and as part of the compared
 * state.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

// Counts contact calls without allocating.
class ContactCounter : public engine::ComponentClone<ContactCounter> {
 public:
  int calls = 0;
  void OnTriggerEnter(engine::Collider&) override { ++calls; }
  void OnTriggerStay(engine::Collider&) override { ++calls; }
  void OnTriggerExit(engine::Collider&) override { ++calls; }
  void OnCollisionEnter(const engine::Collision&) override { ++calls; }
  void OnCollisionStay(const engine::Collision&) override { ++calls; }
  void OnCollisionExit(const engine::Collision&) override { ++calls; }
};

// A small match: balls on the ground, a fast swimmer, kinematic fish moved by
// their transforms through mouth triggers of kinematic actors.
class PhysicsSteadyStateTest : public physicstest::PhysicsTest {
 protected:
  // The ground's top lies at y = 0, so balls of radius 0.5 start touching it or 0.2 or 0.4 above
  // it and land at different times.
  void Build() {
    GameObject* ground = Make("Ground", Vector3(0, -0.5f, 0));
    Box(ground, Vector3(60, 1, 4));
    for (int i = 0; i < 12; ++i) {
      GameObject* ball =
          Make("Ball" + std::to_string(i), Vector3(-20.0f + 3.0f * static_cast<float>(i),
                                                   0.5f + 0.2f * static_cast<float>(i % 3), 0));
      Sphere(ball, 0.5f);
      Rigidbody* body = Body(ball);
      body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
      counters.push_back(ball->AddComponent<ContactCounter>());
    }
    swimmer = Body(Make("Swimmer", Vector3(0, 6, 0)), false, false);
    Capsule(swimmer->GetGameObject(), 0.4f, 2.0f, 0);
    // At up to 300 units/s the swimmer covers 6 units in a step of 0.02 s, three times its own
    // length of 2, so discrete checks could jump over a contact.
    swimmer->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    for (int i = 0; i < 6; ++i) {
      GameObject* actor =
          Make("Actor" + std::to_string(i), Vector3(-15.0f + 6.0f * static_cast<float>(i), 3, 0));
      Body(actor, true, false);
      // Make takes a world position: the actor at x = -15 gets its mouth at x = -14, at the height
      // the fish swim around.
      GameObject* mouth =
          Make("Mouth", actor->GetTransform()->Position() + Vector3(1, 0, 0), actor);
      Sphere(mouth, 0.7f, true);
      counters.push_back(actor->AddComponent<ContactCounter>());
    }
    for (int i = 0; i < 30; ++i) {
      GameObject* fish = Make("Fish" + std::to_string(i), Vector3());
      Box(fish, Vector3(0.6f, 0.3f, 0.3f), true);
      Body(fish, true, false);
      fishes.push_back(fish);
    }
  }

  // Everything moves on a cycle of 100 steps, so the second cycle repeats the first.
  void StepOnce(int step) {
    // The remainder is taken before the conversion to float, so step 250 gets exactly the phase of
    // step 50. At step 25 the sine is 1 and fish 0 stands at x = -16.
    const float phase = 2.0f * engine::Mathf::PI * static_cast<float>(step % 100) / 100.0f;
    for (std::size_t i = 0; i < fishes.size(); ++i) {
      const float x = -18.0f + 1.2f * static_cast<float>(i) + 2.0f * std::sin(phase);
      fishes[i]->GetTransform()->SetPosition(Vector3(x, 3.0f + 0.5f * std::cos(phase), 0));
    }
    swimmer->SetVelocity(Vector3(300.0f * std::sin(phase), 0, 0));
    Physics::Simulate(engine::Time::FixedDeltaTime());
    RaycastHit(step);
  }

  // The column x runs from -10 to 9 and repeats every 20 steps, which divides the cycle of 100, so
  // the queries repeat with the motion.
  void RaycastHit(int step) {
    const float x = -10.0f + static_cast<float>(step % 20);
    engine::RaycastHit hit;
    hits += Physics::Raycast(Vector3(x, 10, 0), Vector3(0, -1, 0), hit) ? 1 : 0;
    hits += Physics::RaycastNonAlloc(engine::Ray(Vector3(-30, 3, 0), Vector3(1, 0, 0)), rays);
    hits += Physics::SphereCastNonAlloc(Vector3(x, 8, 0), 0.5f, Vector3(0, -1, 0), rays, 10.0f);
    hits += Physics::OverlapSphereNonAlloc(Vector3(x, 3, 0), 2.0f, overlaps);
    hits += Physics::OverlapBoxNonAlloc(Vector3(x, 1, 0), Vector3(2, 1, 1), overlaps);
  }

  std::vector<ContactCounter*> counters;
  std::vector<GameObject*> fishes;
  Rigidbody* swimmer = nullptr;
  std::array<engine::RaycastHit, 8> rays;
  std::array<engine::Collider*, 8> overlaps{};
  int hits = 0;
};

TEST_F(PhysicsSteadyStateTest, StepsAndQueriesAllocateNothingOnceWarm) {
  Build();
  for (int step = 0; step < 200; ++step) StepOnce(step);
  int calls = 0;
  for (const ContactCounter* counter : counters) calls += counter->calls;
  // Without contacts and hits the zero counts below would prove nothing.
  ASSERT_GT(calls, 0);
  ASSERT_GT(hits, 0);

  engine::test::AllocationCounter heap;
  for (int step = 200; step < 400; ++step) StepOnce(step);
  EXPECT_EQ(heap.Count(), 0u);
  EXPECT_EQ(heap.BulletBlocks(), 0u);
}

// The same scene built twice gives the same poses and the same calls.
TEST_F(PhysicsSteadyStateTest, SameInputsGiveTheSameResults) {
  const auto run = [this] {
    scenetest::ResetEngine();
    // These pointers belong to the scene before the reset. Left in place, they would be followed
    // by StepOnce and the sums, next to the new ones that Build appends.
    counters.clear();
    fishes.clear();
    hits = 0;
    Build();
    GameObject* pile = Make("Pile", Vector3(0, 0, 0));
    (void)pile;
    std::vector<Rigidbody*> crates;
    // Offsets and growing turns make the tower uneven, so its collapse depends on the solver's
    // order: crate 5 starts at (0.3, 6.5, 0.2), turned by 50 degrees.
    for (int i = 0; i < 20; ++i) {
      GameObject* crate =
          Make("Crate" + std::to_string(i),
               Vector3(0.3f * static_cast<float>(i % 4), 1.0f + 1.1f * static_cast<float>(i),
                       0.1f * static_cast<float>(i % 3)));
      crate->GetTransform()->SetRotation(
          engine::Quaternion::Euler(0, 10.0f * static_cast<float>(i), 5.0f));
      Box(crate, Vector3(1, 1, 1));
      crates.push_back(Body(crate));
    }
    for (int step = 0; step < 150; ++step) StepOnce(step);
    std::vector<float> state;
    for (Rigidbody* crate : crates) {
      const Vector3 p = crate->Position();
      const engine::Quaternion q = crate->Rotation();
      state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    for (const ContactCounter* counter : counters)
      state.push_back(static_cast<float>(counter->calls));
    state.push_back(static_cast<float>(hits));
    return state;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  // The comparison has no tolerance: one differing bit of a pose, or a NaN, fails it.
  EXPECT_EQ(first, second);
}

}  // namespace
