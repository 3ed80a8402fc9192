/*
 * Tests the table from owner address to entry, first against std::unordered_map under a long
 * random mix of inserts and erases, then with a null owner. The index must agree with the map on
 * which owners are present, on their counts and on its size.
 */
#include "engine/sequence/SequenceOwnerIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Owners a fixed stride apart collide in the low bits, as real objects do.
const void* OwnerAt(std::size_t i) {
  // Static, so the addresses stay the same across calls. Eight 8-byte elements per owner put
  // neighbours 64 bytes apart.
  static std::vector<std::uint64_t> storage(4096 * 8);
  return &storage[i * 8];
}

TEST(SequenceOwnerIndexTest, AgreesWithAMapOverManyInsertsAndErases) {
  SequenceOwnerIndex index;
  std::unordered_map<const void*, std::uint32_t> reference;
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, 4095);
  for (int step = 0; step < 40000; ++step) {
    const void* owner = OwnerAt(pick(random));
    // About one step in three erases, often an owner that is absent.
    if (random() % 3 == 0) {
      index.Erase(owner);
      reference.erase(owner);
    } else {
      SequenceOwnerIndex::Entry& entry = index.Insert(owner);
      // Insert gives back the existing entry for a known owner; a new one must start at count 0 to
      // match the map.
      ++entry.count;
      ++reference[owner];
    }
    // Comparing all 4096 owners is slow, so it happens at 41 steps: 0, 997, up to 39880.
    if (step % 997 == 0) {
      for (std::size_t i = 0; i < 4096; ++i) {
        const auto it = reference.find(OwnerAt(i));
        const SequenceOwnerIndex::Entry* entry = index.Find(OwnerAt(i));
        ASSERT_EQ(entry != nullptr, it != reference.end()) << "step " << step << " owner " << i;
        if (entry != nullptr) {
          ASSERT_EQ(entry->count, it->second);
        }
      }
    }
  }
  EXPECT_EQ(index.Size(), reference.size());
}

TEST(SequenceOwnerIndexTest, ANullOwnerIsAnOwnerLikeAnyOther) {
  SequenceOwnerIndex index;
  EXPECT_EQ(index.Find(nullptr), nullptr);
  index.Insert(nullptr).count = 3;
  index.Insert(OwnerAt(1)).count = 1;
  ASSERT_NE(index.Find(nullptr), nullptr);
  EXPECT_EQ(index.Find(nullptr)->count, 3u);
  index.Erase(nullptr);
  EXPECT_EQ(index.Find(nullptr), nullptr);
  EXPECT_EQ(index.Find(OwnerAt(1))->count, 1u);
  index.Erase(OwnerAt(2));  // absent: nothing happens
  EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
}  // namespace engine
