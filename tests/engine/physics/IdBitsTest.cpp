/*
 * Checks a set of ids kept as bits in 64-bit words: both walks visit ids in rising order,
 * ForEach() leaves the set as it was and TakeEach() empties it. The cases with parameters add an
 * id in the middle of a taking walk and then walk again to see where it ended up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/IdBits.h"

namespace {

using engine::IdBits;

IdBits Holding(std::initializer_list<std::uint32_t> ids) {
  IdBits bits;
  // Room is made before the first Add(); 199 is the highest id used in these tests.
  bits.Grow(200);
  for (std::uint32_t id : ids) bits.Add(id);
  return bits;
}

TEST(IdBitsTest, WalksInRisingOrderAcrossWordsAndTakesOnlyWhenAskedTo) {
  // 63 and 64 lie on either side of a word border and 130 is in the third word. The ids are given
  // out of order, so the rising result comes from the walk.
  IdBits bits = Holding({130, 3, 64, 1, 63, 199});
  bits.Remove(199);
  std::vector<std::uint32_t> seen;
  bits.ForEach([&](std::uint32_t id) { seen.push_back(id); });
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 3, 63, 64, 130}));
  EXPECT_TRUE(bits.Has(64));

  seen.clear();
  bits.TakeEach([&](std::uint32_t id) { seen.push_back(id); });
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 3, 63, 64, 130}));
  seen.clear();
  bits.TakeEach([&](std::uint32_t id) { seen.push_back(id); });
  EXPECT_TRUE(seen.empty());
}

// A pass over a list reaches what is added ahead of it and not what is added
// behind; the walk must do the same, and keep what it left behind.
struct AddDuringWalkCase {
  const char* name;
  // The id whose visit triggers the Add() of the next field.
  std::uint32_t at;
  std::uint32_t added;
  std::vector<std::uint32_t> first;
  // What a second walk must yield: the ids that the first one left behind.
  std::vector<std::uint32_t> second;
};

class IdBitsAddDuringWalkTest : public ::testing::TestWithParam<AddDuringWalkCase> {};

TEST_P(IdBitsAddDuringWalkTest, IdsAheadJoinTheWalkAndIdsBehindWaitForTheNext) {
  const AddDuringWalkCase& c = GetParam();
  // One id in each of three words, so an added id can fall into the current word, a later one or
  // an earlier one.
  IdBits bits = Holding({5, 70, 140});
  std::vector<std::uint32_t> seen;
  bits.TakeEach([&](std::uint32_t id) {
    seen.push_back(id);
    // Adding 9 while at 5 puts it into the same walk, so a word has to be read again after each
    // call. Adding 70 while at 70 leaves it for the next walk, so its bit has to be cleared before
    // the call; clearing it afterwards would lose the new one.
    if (id == c.at) bits.Add(c.added);
  });
  EXPECT_EQ(seen, c.first) << c.name;
  seen.clear();
  bits.TakeEach([&](std::uint32_t id) { seen.push_back(id); });
  EXPECT_EQ(seen, c.second) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Adds, IdBitsAddDuringWalkTest,
    ::testing::Values(
        AddDuringWalkCase{"ahead in the same word", 5, 9, {5, 9, 70, 140}, {}},
        AddDuringWalkCase{"ahead in a later word", 5, 100, {5, 70, 100, 140}, {}},
        AddDuringWalkCase{"the last bit of the word", 5, 63, {5, 63, 70, 140}, {}},
        AddDuringWalkCase{"behind in the same word", 70, 66, {5, 70, 140}, {66}},
        AddDuringWalkCase{"behind in an earlier word", 140, 2, {5, 70, 140}, {2}},
        AddDuringWalkCase{"the one being visited", 70, 70, {5, 70, 140}, {70}}));

}  // namespace
