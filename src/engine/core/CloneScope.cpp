/*
 * Keeps the chain of open scopes and maps addresses in an original tree to the same places in its
 * copy. AddCopy records copied blocks; RemapAll sorts them and then runs the enlisted callbacks,
 * which get the scope for their lookups. Translate and IdentityOf rest on a binary search, so they
 * need that sorting after the last AddCopy.
 */
#include "engine/core/CloneScope.h"

#include <algorithm>
#include <functional>

namespace engine {

CloneScope* CloneScope::current_ = nullptr;

CloneScope::CloneScope() : outer_(current_) { current_ = this; }

// Scopes must close in reverse order of opening, or current_ would name the wrong one.
CloneScope::~CloneScope() { current_ = outer_; }

void CloneScope::AddCopy(const void* original, std::size_t size, void* copy, const void* identity) {
  ranges_.push_back(Range{static_cast<const char*>(original), size, static_cast<char*>(copy), identity});
  sorted_ = false;
}

void CloneScope::RemapAll() {
  if (!sorted_) {
    std::sort(ranges_.begin(), ranges_.end(),
              [](const Range& a, const Range& b) { return std::less<>()(a.begin, b.begin); });
    sorted_ = true;
  }
  // By index: nothing enlists during the remap, but a remap must not see a moved vector.
  for (std::size_t i = 0; i < references_.size(); ++i) references_[i].remap(references_[i].reference, *this);
}

const CloneScope::Range* CloneScope::Find(const void* original) const {
  if (original == nullptr || ranges_.empty()) return nullptr;
  const char* at = static_cast<const char*>(original);
  // Finds the first block that begins after the address, so only the block before it can hold the
  // address. With 50-byte blocks at 100 and 200, address 120 falls in the first at offset 20,
  // while 150 is just past its end and gives null.
  auto after = std::upper_bound(ranges_.begin(), ranges_.end(), at, [](const char* p, const Range& range) {
    return std::less<>()(p, range.begin);
  });
  if (after == ranges_.begin()) return nullptr;
  const Range& range = *(after - 1);
  if (!std::less<>()(at, range.begin + range.size)) return nullptr;
  return &range;
}

void* CloneScope::Translate(const void* original) const {
  const Range* range = Find(original);
  return range != nullptr ? range->copy + (static_cast<const char*>(original) - range->begin) : nullptr;
}

const void* CloneScope::IdentityOf(const void* original) const {
  const Range* range = Find(original);
  return range != nullptr ? range->identity : nullptr;
}

}  // namespace engine
