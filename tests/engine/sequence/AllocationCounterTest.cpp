/*
 * Checks that the counter sees plain, array and over-aligned allocations, and that a restart sets
 * it back to zero.
 */
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::test {
namespace {

TEST(AllocationCounterTest, CountsEveryKindOfHeapAllocation) {
  AllocationCounter counter;
  auto single = std::make_unique<int>(1);
  auto array = std::make_unique<int[]>(4);
  struct alignas(64) Wide {
    char bytes[64];
  };
  // Alignment 64 normally exceeds the default, which selects the aligned operator new.
  auto wide = std::make_unique<Wide>();
  EXPECT_EQ(counter.Count(), 3u);

  counter.Restart();
  std::vector<int> values{1, 2, 3};
  EXPECT_EQ(counter.Count(), 1u);
}

}  // namespace
}  // namespace engine::test
