#pragma once

#include <vector>

namespace engine {

// Places rectangles on square pages without overlap, tallest first along
// shelves, opening a new page when one is full; the sprite sheet builder
// lays its pictures out with it. Every rectangle keeps `padding` pixels of
// free space to its neighbours and to the page edge, so filtering never
// bleeds one picture into another.
class RectPacker {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };
  struct Placement {
    // -1 for a rectangle that fits on no page (or has no area).
    int page = -1;
    int x = 0;
    int y = 0;
  };

  // Page side and padding below their minimum (1 and 0) are raised to it.
  RectPacker(int pageSize, int padding);

  int PageSize() const { return pageSize_; }
  // Placements in the order of the sizes given.
  std::vector<Placement> Pack(const std::vector<Size>& sizes);
  // Pages the last Pack used.
  int PageCount() const { return pageCount_; }

 private:
  int pageSize_;
  int padding_;
  int pageCount_ = 0;
};

}  // namespace engine
