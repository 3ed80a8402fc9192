// The first match of a process, where every pool, list, Bullet array and
// font atlas is still at the size the set-up gave it: once warmed up, play
// must take no heap block at all, with or without the HUD over it, and on a
// stage crowded with ten times the fish. A later match of the process, on a
// freshly built scene, must not either. CTest runs each case in a process of
// its own.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/StaticResets.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "fresh_process/CrowdedMatch.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The start of a match fills pools and lists.
constexpr float kWarmUpSeconds = 5.0f;
constexpr int kMaxFrames = static_cast<int>((MatchScene::kTimeLimit + 1.0f) / kFrame);

struct FirstMatchCase {
  const char* name;
  bool withHud;
  // The HUD's clock ends a match at about 49 s of game time, the bot match runs its 60.
  int minSteadyFrames;
  // Times stage 1's fish.
  int fishFactor;
  // Whole matches the process plays before the one counted.
  int matchesBefore;
};

// Loads the match scene of the case and builds it; the driver, or none.
const MatchScene* StartMatch(const FirstMatchCase& c) {
  if (c.fishFactor == 1) {
    MatchScene::Register();
    MatchScene::Configure(1, false);
    engine::SceneManager::LoadScene(MatchScene::kName);
  } else {
    support::CrowdedMatch::Register(c.fishFactor);
    engine::SceneManager::LoadScene(support::CrowdedMatch::kSceneName);
  }
  engine::Runtime::Step(kFrame);
  engine::GameObject* driverObject = engine::GameObject::Find("Match");
  return driverObject != nullptr ? driverObject->GetComponent<MatchScene>() : nullptr;
}

class FirstMatchAllocationTest : public ::testing::TestWithParam<FirstMatchCase> {};

TEST_P(FirstMatchAllocationTest, PlayAfterWarmUpTakesNoHeapBlock) {
  const FirstMatchCase& c = GetParam();
  engine::StaticResets::ResetAll();
  const auto platform = backend::headless::HeadlessPlatform::Install();
  // With the HUD: seventy tags and indicators, the overlay's ranking, clock
  // and texts, each of whose glyphs must already be in the font atlas.
  MatchScene::ConfigureHud(c.withHud, false);
  // Each match of the process is seeded as the match benchmark seeds them.
  for (int played = 0; played < c.matchesBefore; ++played) {
    engine::Random::InitState(static_cast<std::uint32_t>(1 + played));
    const MatchScene* earlier = StartMatch(c);
    ASSERT_NE(earlier, nullptr) << support::CrowdedMatch::Error();
    for (int frame = 0; !earlier->IsOver() && frame < kMaxFrames; ++frame) engine::Runtime::Step(kFrame);
    engine::StaticResets::ResetAll();
    backend::headless::HeadlessPlatform::Install();
    MatchScene::ConfigureHud(c.withHud, false);
  }
  engine::Random::InitState(static_cast<std::uint32_t>(1 + c.matchesBefore));
  const MatchScene* driver = StartMatch(c);
  ASSERT_NE(driver, nullptr) << support::CrowdedMatch::Error();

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
  EXPECT_GT(frame - warmFrame, c.minSteadyFrames) << "too short a match to tell";
  EXPECT_EQ(made, 0u) << "operator new in steady play";
  EXPECT_EQ(blocks, 0u) << "Bullet heap blocks in steady play";
  engine::StaticResets::ResetAll();
}

INSTANTIATE_TEST_SUITE_P(Matches, FirstMatchAllocationTest,
                         ::testing::Values(FirstMatchCase{"BotMatch", false, 3000, 1, 0},
                                           FirstMatchCase{"WithTheHud", true, 2500, 1, 0},
                                           FirstMatchCase{"TenTimesTheFish", true, 2500, 10, 0},
                                           // A key's flight in a later match once took room on the new HUD.
                                           FirstMatchCase{"SecondMatchWithTheHud", true, 2500, 1, 1},
                                           // The second crowded match once woke more fish at a time than
                                           // the first and took a block for broadphase proxies.
                                           FirstMatchCase{"SecondMatchTenTimesTheFish", true, 2500, 10, 1}),
                         [](const ::testing::TestParamInfo<FirstMatchCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
