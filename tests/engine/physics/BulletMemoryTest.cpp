#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BulletMemory.h"

namespace {

struct BlockCase {
  const char* name;
  std::size_t size;
  int alignment;
  bool recycled;  // given back and asked for again, it costs the heap nothing
};

class BulletMemoryTest : public ::testing::TestWithParam<BlockCase> {
 protected:
  void SetUp() override { engine::BulletMemory::Install(); }
};

TEST_P(BulletMemoryTest, HandsOutAlignedBlocksAndRecyclesTheSmallOnes) {
  const BlockCase& c = GetParam();
  // Warm the class up, so that the count below sees only what the requests cost.
  std::vector<void*> warm;
  for (int i = 0; i < 4; ++i) warm.push_back(btAlignedAlloc(c.size, c.alignment));
  for (void* block : warm) btAlignedFree(block);

  const std::uint64_t before = engine::BulletMemory::HeapAllocations();
  for (int round = 0; round < 3; ++round) {
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i) {
      void* block = btAlignedAlloc(c.size, c.alignment);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u);
      std::memset(block, 0xAB, c.size);
      blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      for (std::size_t j = i + 1; j < blocks.size(); ++j) EXPECT_NE(blocks[i], blocks[j]);
    }
    for (void* block : blocks) btAlignedFree(block);
  }
  const std::uint64_t taken = engine::BulletMemory::HeapAllocations() - before;
  if (c.recycled) {
    EXPECT_EQ(taken, 0u);
  } else {
    EXPECT_EQ(taken, 12u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BulletMemoryTest,
    ::testing::Values(BlockCase{"Tiny", 1, 16, true}, BlockCase{"Proxy", 72, 16, true},
                      BlockCase{"ChunkEdge", 1024, 16, true}, BlockCase{"SingleBlocks", 1025, 16, true},
                      BlockCase{"GrowingArray", 100000, 16, true}, BlockCase{"ClassEdge", 4 << 20, 16, true},
                      BlockCase{"Huge", (4 << 20) + 1, 16, false}, BlockCase{"WideAlignment", 64, 64, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A reserve covers a new high of blocks taken at once, beyond what any chunk
// holds, and leaves the heap alone when it is already met.
TEST(BulletMemoryReserveTest, ANewHighWithinTheReserveTakesNothingFromTheHeap) {
  engine::BulletMemory::Install();
  constexpr std::size_t kSize = 200;  // a class no other test in this binary uses
  constexpr std::size_t kCount = 3000;
  engine::BulletMemory::Reserve(kSize, kCount);
  const std::uint64_t before = engine::BulletMemory::HeapAllocations();
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < kCount; ++i) blocks.push_back(btAlignedAlloc(kSize, 16));
  EXPECT_EQ(engine::BulletMemory::HeapAllocations() - before, 0u);
  for (void* block : blocks) btAlignedFree(block);
  engine::BulletMemory::Reserve(kSize, kCount);
  EXPECT_EQ(engine::BulletMemory::HeapAllocations() - before, 0u) << "the free blocks already meet it";
  // Sizes that come from the heap one by one are not kept in advance.
  engine::BulletMemory::Reserve((4u << 20) + 1, 2);
  EXPECT_EQ(engine::BulletMemory::HeapAllocations() - before, 0u);
}

TEST(BulletMemoryFreeTest, FreeingNullIsHarmless) {
  engine::BulletMemory::Install();
  btAlignedFree(nullptr);
  engine::BulletMemory::Install();
  void* block = btAlignedAlloc(40, 16);
  ASSERT_NE(block, nullptr);
  btAlignedFree(block);
}

}  // namespace
