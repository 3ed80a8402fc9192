// The first match of a process, where every pool, list and Bullet array is
// still at the size the set-up gave it: once warmed up, play must take no
// heap block at all. This binary holds this one test, so it always runs in a
// process of its own.

#include <cstdint>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The start of a match fills pools and lists.
constexpr float kWarmUpSeconds = 5.0f;
constexpr int kMaxFrames = static_cast<int>((MatchScene::kTimeLimit + 1.0f) / kFrame);

TEST(FirstMatchAllocationTest, PlayAfterWarmUpTakesNoHeapBlock) {
  engine::StaticResets::ResetAll();
  const auto platform = backend::headless::HeadlessPlatform::Install();
  engine::Random::InitState(1);
  MatchScene::Register();
  MatchScene::Configure(1, false);
  // The bot match alone: the HUD's own cost is measured by its benchmark.
  MatchScene::ConfigureHud(false, false);
  engine::SceneManager::LoadScene(MatchScene::kName);
  engine::Runtime::Step(kFrame);
  engine::GameObject* driverObject = engine::GameObject::Find("Match");
  const MatchScene* driver = driverObject != nullptr ? driverObject->GetComponent<MatchScene>() : nullptr;
  ASSERT_NE(driver, nullptr);

  int frame = 0;
  while (!driver->IsOver() && driver->Elapsed() < kWarmUpSeconds && frame < kMaxFrames) {
    engine::Runtime::Step(kFrame);
    ++frame;
  }
  ASSERT_FALSE(driver->IsOver()) << "the match ended during its warm-up";
  const engine::test::AllocationCounter allocations;
  const int warmFrame = frame;
  while (!driver->IsOver() && frame < kMaxFrames) {
    engine::Runtime::Step(kFrame);
    ++frame;
  }
  const std::uint64_t made = allocations.Count();
  const std::uint64_t blocks = allocations.BulletBlocks();

  EXPECT_TRUE(driver->IsOver());
  EXPECT_GT(frame - warmFrame, 3000) << "too short a match to tell";
  EXPECT_EQ(made, 0u) << "operator new in steady play";
  EXPECT_EQ(blocks, 0u) << "Bullet heap blocks in steady play";
  engine::StaticResets::ResetAll();
}

}  // namespace
