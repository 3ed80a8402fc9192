// Frame dispatch and object-tree churn of the scene core, with the heap
// allocations each one makes (steady play must make none in dispatch).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchAllocations.h"

#include "engine/core/StaticResets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public engine::ComponentClone<Ticker> {
 public:
  // One counter serves both callbacks, so a step that runs Update and FixedUpdate adds more than
  // one to it.
  int ticks = 0;
  void Update() override { ++ticks; }
  void FixedUpdate() override { ++ticks; }
};

class Follower : public engine::ComponentClone<Follower> {
 public:
  engine::Ref<engine::Transform> target;
  void LateUpdate() override {
    // The position is copied in LateUpdate, and a follower whose target is null leaves its own
    // transform alone.
    if (target != nullptr) GetTransform()->SetPosition(target->Position());
  }
};

// A ten-object template: a root with three children of three leaves each.
engine::GameObject* BuildTemplate() {
  engine::GameObject* root = engine::GameObject::CreateTemplate("Actor");
  root->AddComponent<Ticker>();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* limb = engine::GameObject::Create("Limb", root->GetTransform());
    // Each limb refers back to the root, so the tree carries component references between its own
    // objects as well as parent links: 1 root + 3 limbs + 3 × 2 leaves.
    limb->AddComponent<Follower>()->target = root->GetTransform();
    for (int j = 0; j < 2; ++j) engine::GameObject::Create("Leaf", limb->GetTransform());
  }
  return root;
}

void BM_DispatchTenThousandComponents(benchmark::State& state) {
  engine::StaticResets::ResetAll();
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // Each Ticker sits on its own object under one holder, so a step works through 10,000 separate
  // objects rather than one object with a long component list.
  for (int i = 0; i < 10000; ++i) {
    engine::GameObject::Create("Ticker", holder->GetTransform())->AddComponent<Ticker>();
  }
  // Warm-up: starts run, lists and buffers reach their working size.
  for (int i = 0; i < 3; ++i) engine::Runtime::Step(kFrame);
  bench::MeasureAllocations(state, [] { engine::Runtime::Step(kFrame); });
  engine::StaticResets::ResetAll();
}
BENCHMARK(BM_DispatchTenThousandComponents)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
  engine::StaticResets::ResetAll();
  // Built once outside the measured body, so only copying the tree is counted, not making it.
  engine::GameObject* prefab = BuildTemplate();
  bench::MeasureAllocations(state, [prefab] {
    engine::GameObject* copy = engine::Instantiate(*prefab);
    engine::Destroy(copy);
    // The step is part of the measured body, so every iteration also pays for a whole frame after
    // Destroy.
    engine::Runtime::Step(kFrame);
  });
  engine::StaticResets::ResetAll();
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

void BM_DeactivateAndActivateTree(benchmark::State& state) {
  engine::StaticResets::ResetAll();
  engine::GameObject* actor = engine::Instantiate(*BuildTemplate());
  engine::Runtime::Step(kFrame);
  // One unmeasured round trip keeps first-time costs out of the figures and leaves the actor
  // active, as each measured iteration expects to find it.
  actor->SetActive(false);
  actor->SetActive(true);
  bench::MeasureAllocations(state, [actor] {
    actor->SetActive(false);
    actor->SetActive(true);
  });
  engine::StaticResets::ResetAll();
}
BENCHMARK(BM_DeactivateAndActivateTree);

void BM_ReparentTree(benchmark::State& state) {
  engine::StaticResets::ResetAll();
  engine::GameObject* actor = engine::Instantiate(*BuildTemplate());
  engine::Transform* pool = engine::GameObject::Create("Pool")->GetTransform();
  engine::Transform* stage = engine::GameObject::Create("Stage")->GetTransform();
  // Both parents are visited once before measuring. The actor ends under the stage, so the first
  // measured SetParent is a real move and not a call with the parent it already has.
  actor->GetTransform()->SetParent(pool);
  actor->GetTransform()->SetParent(stage);
  bench::MeasureAllocations(state, [&] {
    actor->GetTransform()->SetParent(pool);
    actor->GetTransform()->SetParent(stage);
  });
  engine::StaticResets::ResetAll();
}
BENCHMARK(BM_ReparentTree);

// The pool's round trip: out inactive, placed, activated, back under the holder, off.
void BM_PoolCycle(benchmark::State& state) {
  engine::StaticResets::ResetAll();
  engine::GameObject* actor = engine::Instantiate(*BuildTemplate(), engine::Inactive);
  engine::Transform* holder = engine::GameObject::Create("Holder")->GetTransform();
  engine::Transform* stage = engine::GameObject::Create("Stage")->GetTransform();
  auto cycle = [&] {
    // The actor joins the stage while inactive and leaves it while still active, so the two
    // SetParent calls cover both states. Swapping either with its SetActive call would measure a
    // different path.
    actor->GetTransform()->SetParent(stage, false);
    actor->SetActive(true);
    engine::Runtime::Step(kFrame);
    actor->GetTransform()->SetParent(holder, true);
    actor->SetActive(false);
  };
  // The first cycle starts from an actor that was never under the holder. Running it unmeasured
  // leaves the actor inactive under the holder, which is where every measured cycle begins and
  // ends.
  cycle();
  bench::MeasureAllocations(state, cycle);
  engine::StaticResets::ResetAll();
}
BENCHMARK(BM_PoolCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
