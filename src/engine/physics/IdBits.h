#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A set of proxy ids that a sync walks in rising order: the order of the
// proxy lists, so the few proxies that changed reach Bullet in the order a
// pass over every proxy would take them. A second level of bits marks the
// words that hold any id, so a walk costs what the set holds, not the ids
// there are.
class IdBits {
 public:
  // Room for ids below count; ids are handed out in rising order, so this is
  // called as they are made, never in play.
  void Grow(std::uint32_t count) {
    const std::size_t words = (static_cast<std::size_t>(count) + 63) / 64;
    if (words > words_.size()) words_.resize(words, 0);
    const std::size_t groups = (words + 63) / 64;
    if (groups > groups_.size()) groups_.resize(groups, 0);
  }
  void Add(std::uint32_t id) {
    const std::size_t w = id >> 6;
    words_[w] |= Bit(id);
    groups_[w >> 6] |= Bit(static_cast<std::uint32_t>(w));
  }
  // Leaves the word marked in the second level: a walk finds it empty and
  // unmarks it then.
  void Remove(std::uint32_t id) { words_[id >> 6] &= ~Bit(id); }
  bool Has(std::uint32_t id) const { return (words_[id >> 6] & Bit(id)) != 0; }

  // Visits every id in rising order, leaving the set as it is.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      for (std::uint64_t group = groups_[g]; group != 0; group &= group - 1) {
        const std::size_t w = g * 64 + static_cast<std::size_t>(std::countr_zero(group));
        for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
          visit(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        }
      }
    }
  }

  // Takes every id out in rising order and visits it. An id added while the
  // walk runs is visited in this walk if it lies ahead, as a pass over the
  // lists would still reach it, and waits for the next walk if it lies behind.
  template <class Visit>
  void TakeEach(Visit&& visit) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      std::uint64_t groupAhead = ~0ull;
      while (const std::uint64_t group = groups_[g] & groupAhead) {
        const int at = std::countr_zero(group);
        const std::size_t w = g * 64 + static_cast<std::size_t>(at);
        std::uint64_t ahead = ~0ull;
        while (const std::uint64_t bits = words_[w] & ahead) {
          const int bit = std::countr_zero(bits);
          words_[w] &= ~(1ull << bit);
          ahead = Beyond(bit);
          visit(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(bit)));
        }
        if (words_[w] == 0) groups_[g] &= ~(1ull << at);
        groupAhead = Beyond(at);
      }
    }
  }

 private:
  static std::uint64_t Bit(std::uint32_t id) { return 1ull << (id & 63u); }
  // The bits above position at.
  static std::uint64_t Beyond(int at) { return at == 63 ? 0 : ~((2ull << at) - 1); }

  std::vector<std::uint64_t> words_;
  // Bit w of the set: words_[w] may hold ids.
  std::vector<std::uint64_t> groups_;
};

}  // namespace engine
