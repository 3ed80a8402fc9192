/*
 * Checks that the frame pool hands freed blocks out again without touching the heap, grows when
 * empty, and leaves oversized frames to the heap. Sizes are grouped into classes, and a block must
 * be returned with a size of the class it was taken from.
 */
#include "engine/sequence/SequenceFramePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/AllocationCounter.h"

namespace engine {
namespace {

TEST(SequenceFramePoolTest, GivesBackTheSameBlocksWithoutTheHeap) {
  SequenceFramePool pool;
  pool.Reserve(200, 4);
  EXPECT_EQ(pool.CountFree(200), 4u);
  EXPECT_EQ(pool.CountFree(129), 4u) << "one class for 129 to 256 bytes";
  EXPECT_EQ(pool.CountFree(64), 0u);

  // Made after Reserve, so the blocks allocated there are not counted.
  test::AllocationCounter counter;
  std::array<void*, 4> blocks{};
  for (void*& block : blocks) {
    block = pool.Allocate(200);
    // Writes all 256 bytes of the class, not just the 200 asked for.
    std::memset(block, 0xab, 256);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  }
  for (void* block : blocks) pool.Deallocate(block, 200);
  for (int i = 0; i < 4; ++i) {
    // 150 falls in the same class as 200, so it must yield one of the four blocks just freed.
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), pool.Allocate(150)), blocks.end());
  }
  EXPECT_EQ(counter.Count(), 0u);
  std::sort(blocks.begin(), blocks.end());
  EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end()) << "four distinct blocks";
  for (void* block : blocks) pool.Deallocate(block, 150);
}

TEST(SequenceFramePoolTest, GrowsOnDemandAndServesHugeFramesFromTheHeap) {
  SequenceFramePool pool;
  void* small = pool.Allocate(1);
  EXPECT_GT(pool.CountFree(1), 0u) << "a chunk of several blocks was made";
  void* huge = pool.Allocate(SequenceFramePool::kLargestBlock + 1);
  std::memset(huge, 0, SequenceFramePool::kLargestBlock + 1);
  pool.Deallocate(huge, SequenceFramePool::kLargestBlock + 1);
  pool.Deallocate(small, 1);
  // The freed huge block is not kept on a free list.
  EXPECT_EQ(pool.CountFree(SequenceFramePool::kLargestBlock + 1), 0u);
}

}  // namespace
}  // namespace engine
