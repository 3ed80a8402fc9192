// One physics step of a match-sized scene: 70 swimming actors (a body collider
// and two mouth triggers each, dynamic, continuous), kinematic fish triggers
// moved by their transforms, and 200 walking units on static ground. Reports
// the time per step and the allocations per step (operator new and Bullet's
// heap blocks both count).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "BenchAllocations.h"

#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

// Each role has its own layer, so the constructor can switch collisions off pair by pair; a pair
// it doesn't name is left as the reset engine has it.
constexpr int kGroundLayer = 8;
constexpr int kBodyLayer = 9;
constexpr int kMouthLayer = 10;
constexpr int kFoodLayer = 11;
constexpr int kUnitLayer = 12;

// A fixed sequence of numbers in [0, 1), the same on every run.
class Sequence {
 public:
  // The top 24 bits of the state over 2^24: a float holds 24 bits exactly, so the largest result
  // is 16777215 / 16777216 and never rounds up to 1. The unsigned product wraps, as the sequence
  // needs.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_ = 12345u;
};

// Builds the scene in its constructor and keeps raw pointers into it; the engine owns the objects.
// Resetting the engine ends their use, so no Step may follow a reset, and a second Match would
// clear the first one's scene.
class Match {
 public:
  explicit Match(int fishCount) {
    engine::StaticResets::ResetAll();
    // The layers that meet in a match: mouths eat food and bodies; food,
    // mouths and units keep to themselves.
    Physics::IgnoreLayerCollision(kFoodLayer, kFoodLayer);
    Physics::IgnoreLayerCollision(kFoodLayer, kGroundLayer);
    Physics::IgnoreLayerCollision(kFoodLayer, kUnitLayer);
    Physics::IgnoreLayerCollision(kMouthLayer, kMouthLayer);
    Physics::IgnoreLayerCollision(kMouthLayer, kGroundLayer);
    Physics::IgnoreLayerCollision(kUnitLayer, kUnitLayer);

    GameObject* ground = GameObject::Create("Ground");
    // Centred at -20.5 and 1 high, the ground has its top at y = -20.
    ground->SetLayer(kGroundLayer);
    ground->GetTransform()->SetPosition(Vector3(0, -20.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(500, 1, 10));

    // Actors draw first, three numbers each, so they start alike for every fish count, and the
    // first 500 fish of a 5000-fish scene start where those of the 500-fish scene do.
    Sequence random;
    for (int i = 0; i < 70; ++i) {
      GameObject* actor = GameObject::Create("Actor");
      actor->GetTransform()->SetPosition(
          Vector3(-200.0f + 400.0f * random.Next(), -15.0f + 30.0f * random.Next(), 0));
      auto* body = actor->AddComponent<Rigidbody>();
      // Step overwrites the whole velocity each time, so gravity has no part in how an actor
      // swims.
      body->SetUseGravity(false);
      body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                           engine::RigidbodyConstraints::FreezeRotation);
      body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
      GameObject* pivot = GameObject::Create("Pivot", actor->GetTransform());
      GameObject* bodyCollider = GameObject::Create("BodyCollider", pivot->GetTransform());
      bodyCollider->SetLayer(kBodyLayer);
      auto* capsule = bodyCollider->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(2.0f);
      capsule->SetDirection(0);
      for (int m = 0; m < 2; ++m) {
        GameObject* mouth =
            GameObject::Create(m == 0 ? "MouthCollider" : "Mouth2Collider", pivot->GetTransform());
        mouth->SetLayer(kMouthLayer);
        // The first mouth is centred at x = 1.2 with radius 0.35, the second at 1.7 with radius
        // 0.55, so the two overlap.
        mouth->GetTransform()->SetLocalPosition(Vector3(1.2f + 0.5f * static_cast<float>(m), 0, 0));
        auto* sphere = mouth->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.35f + 0.2f * static_cast<float>(m));
        sphere->SetIsTrigger(true);
      }
      actors_.push_back(body);
      headings_.push_back(2.0f * engine::Mathf::PI * random.Next());
    }
    for (int i = 0; i < fishCount; ++i) {
      GameObject* fish = GameObject::Create("Fish");
      fish->SetLayer(kFoodLayer);
      fish->GetTransform()->SetPosition(
          Vector3(-200.0f + 400.0f * random.Next(), -18.0f + 36.0f * random.Next(), 0));
      auto* box = fish->AddComponent<engine::BoxCollider>();
      box->SetSize(Vector3(0.8f, 0.4f, 0.3f));
      box->SetIsTrigger(true);
      fish->AddComponent<Rigidbody>()->SetIsKinematic(true);
      fish_.push_back(fish->GetTransform());
      // Kept at the same index as the transform in fish_; Step places the fish relative to this
      // point.
      fishStarts_.push_back(fish->GetTransform()->Position());
    }
    for (int i = 0; i < 200; ++i) {
      GameObject* unit = GameObject::Create("Unit");
      unit->SetLayer(kUnitLayer);
      // A unit 1 high centred at -19.5 has its base at -20, right on the ground. Units start 2
      // apart and are 0.5 wide, which leaves gaps of 1.5.
      unit->GetTransform()->SetPosition(Vector3(-200.0f + 2.0f * static_cast<float>(i), -19.5f, 0));
      unit->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 1.0f, 0.5f));
      auto* body = unit->AddComponent<Rigidbody>();
      body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                           engine::RigidbodyConstraints::FreezeRotation);
      body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
      units_.push_back(body);
    }
  }

  // The game's side of a step (steering, fish swimming, units walking by
  // position writes), then the step itself. Every motion repeats after
  // kPeriod steps, so once the scene has run a few periods it has made every
  // pair and contact it will make.
  void Step() {
    const float dt = engine::Time::FixedDeltaTime();
    // The remainder is taken before the conversion to float, so the phase repeats exactly and
    // loses no precision in long runs: step 50 and step 250 both give a quarter turn.
    const float phase = 2.0f * engine::Mathf::PI * static_cast<float>(step_ % kPeriod) / kPeriod;
    for (std::size_t i = 0; i < actors_.size(); ++i) {
      const float heading = headings_[i] + phase;
      // The heading makes one full turn per period, so the velocities sum to about zero and an
      // actor that hits nothing circles back to its start.
      actors_[i]->SetVelocity(Vector3(6.0f * std::cos(heading), 4.0f * std::sin(heading), 0));
    }
    for (std::size_t i = 0; i < fish_.size(); ++i) {
      const float wave = phase + 0.1f * static_cast<float>(i);
      // Set from the start point, not added to the last position, so rounding can't build up into
      // drift. The sideways wave is shifted by 0.1 per fish, while the bobbing is common to all.
      fish_[i]->SetPosition(fishStarts_[i] +
                            Vector3(3.0f * std::sin(wave), 0.5f * std::cos(phase), 0));
    }
    for (std::size_t i = 0; i < units_.size(); ++i) {
      engine::Transform* t = units_[i]->GetGameObject()->GetTransform();
      // 100 steps right, then 100 left, so the writes cancel over a period. Adding the index makes
      // each unit turn one step before the next: unit 0 turns at step 100, unit 1 at step 99.
      const float direction = (step_ + i) % kPeriod < kPeriod / 2 ? 1.0f : -1.0f;
      // Starts from the current position, so the height the simulation gave the unit is kept and
      // only x is shifted.
      t->SetPosition(t->Position() + Vector3(direction * 1.5f * dt, 0, 0));
    }
    Physics::Simulate(dt);
    ++step_;
  }

  // Must stay even, or the units' two halves differ and they creep sideways. The benchmark's
  // warm-up is a multiple of it.
  static constexpr std::uint64_t kPeriod = 200;

 private:
  std::vector<Rigidbody*> actors_;
  std::vector<float> headings_;
  std::vector<engine::Transform*> fish_;
  std::vector<Vector3> fishStarts_;
  std::vector<Rigidbody*> units_;
  std::uint64_t step_ = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
  Match match(static_cast<int>(state.range(0)));
  // Runs 800 untimed steps, four periods, before the allocation count is read, so that building
  // the scene and growing the pair and contact storage stay out of allocs_per_step.
  for (std::uint64_t i = 0; i < 4 * Match::kPeriod; ++i) match.Step();
  const std::size_t before = bench::Allocations();
  std::uint64_t steps = 0;
  for (auto _ : state) {
    match.Step();
    ++steps;
  }
  const std::size_t allocations = bench::Allocations() - before;
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
  state.counters["fish"] = static_cast<double>(state.range(0));
  // The match still holds pointers here, but its destructor only frees the vectors and follows
  // none of them.
  engine::StaticResets::ResetAll();
}

// The argument is the fish count. Every repetition calls the function again and so builds and
// warms up a new scene; only the aggregates over the five are reported.
BENCHMARK(BM_PhysicsStep)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
