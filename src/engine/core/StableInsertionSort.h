#pragma once

#include <iterator>
#include <utility>

namespace engine {

// Sorts [first, last) by less, keeping equal elements in their order, without
// the scratch buffer std::stable_sort allocates: for the short lists that
// per-frame code orders (cameras, canvases, raycast hits, lights).
template <class RandomIt, class Less>
void StableInsertionSort(RandomIt first, RandomIt last, Less less) {
  if (first == last) return;
  for (RandomIt i = std::next(first); i != last; ++i) {
    auto value = std::move(*i);
    RandomIt j = i;
    for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
    *j = std::move(value);
  }
}

}  // namespace engine
