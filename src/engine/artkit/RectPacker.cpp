/*
 * Packs rectangles onto square pages in shelves, left to right and then upwards in y, opening a
 * new page when a shelf no longer fits. Results are written back by input index, so sorting does
 * not disturb the caller's order.
 */
#include "engine/artkit/RectPacker.h"

#include <algorithm>
#include <numeric>

namespace engine {

RectPacker::RectPacker(int pageSize, int padding)
    : pageSize_(std::max(pageSize, 1)), padding_(std::max(padding, 0)) {}

std::vector<RectPacker::Placement> RectPacker::Pack(const std::vector<Size>& sizes) {
  std::vector<Placement> placements(sizes.size());
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Tallest first keeps the shelves tight; equal heights keep their order,
  // so the same input always gives the same layout.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });

  pageCount_ = 0;
  int shelfX = padding_;
  int shelfY = padding_;
  int shelfHeight = 0;
  const int usable = pageSize_ - padding_;
  for (const std::size_t index : order) {
    const Size size = sizes[index];
    // Skipped sizes keep a default Placement. What passes is sure to fit on an empty page.
    if (size.width <= 0 || size.height <= 0 || size.width + 2 * padding_ > pageSize_ ||
        size.height + 2 * padding_ > pageSize_) {
      continue;
    }
    if (pageCount_ == 0) pageCount_ = 1;
    // With page 64 and padding 2, usable is 62: a second 30 wide rectangle would end at 64, so it
    // starts a new shelf.
    if (shelfX + size.width > usable) {
      // Next shelf.
      shelfY += shelfHeight + padding_;
      shelfX = padding_;
      shelfHeight = 0;
    }
    if (shelfY + size.height > usable) {
      ++pageCount_;
      shelfX = padding_;
      shelfY = padding_;
      shelfHeight = 0;
    }
    placements[index] = Placement{pageCount_ - 1, shelfX, shelfY};
    shelfX += size.width + padding_;
    shelfHeight = std::max(shelfHeight, size.height);
  }
  return placements;
}

}  // namespace engine
