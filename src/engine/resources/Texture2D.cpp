/*
 * Holds an image's bytes and can drop and rebuild them on demand. ReleasePixels frees the buffer
 * and sets released_; the next Pixels call goes through EnsurePixels, which allocates it again and
 * fills it from the repaint function or, without one, from the region painter.
 */
#include "engine/resources/Texture2D.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format) : format_(format) {
  SetName(std::move(name));
  if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
    Log::Error("Texture2D \"" + Name() + "\": invalid size " + std::to_string(width) + "x" +
               std::to_string(height));
    width = 0;
    height = 0;
  }
  SetSize(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                     static_cast<std::size_t>(BytesPerPixel()),
                 0);
}

Texture2D::Texture2D(std::string name, int width, int height, TextureFormat format, RegionPainter painter)
    : Texture2D(std::move(name), 0, 0, format) {
  if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
    Log::Error("Texture2D \"" + Name() + "\": invalid size " + std::to_string(width) + "x" +
               std::to_string(height));
    return;
  }
  SetSize(width, height);
  painter_ = std::move(painter);
  // Starting in the released state makes the first read paint the image.
  released_ = true;
}

void Texture2D::PaintRegions(std::uint64_t since, const RegionSink& sink) const {
  if (painter_) painter_(since, sink);
}

void Texture2D::EnsurePixels() const {
  if (!released_) return;
  // Cleared before painting, so a callback that reads this texture's pixels returns at once
  // instead of painting again without end.
  released_ = false;
  // The zero fill matters for painters, which hand out just the rectangles that were written.
  pixels_.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) *
                     static_cast<std::size_t>(BytesPerPixel()),
                 0);
  if (repaint_) {
    repaint_(pixels_);
    return;
  }
  const int bytes = BytesPerPixel();
  const int width = Width();
  const int height = Height();
  PaintRegions(0, [&](int x, int y, int w, int h, std::span<const std::uint8_t> rect) {
    // A rectangle that reaches outside the image is clipped to it.
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + w, width);
    // Skips a rectangle with no visible columns or with fewer bytes than its size calls for, which
    // the row copy would read past.
    if (x1 <= x0 || rect.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * bytes) return;
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row) {
      // Skips the columns cut off at the left: a rectangle 4 wide at x = -1 has x0 = 0 and x1 = 3,
      // so each row starts one pixel in and copies three.
      const std::uint8_t* in = rect.data() + (static_cast<std::size_t>(row - y) * w + (x0 - x)) * bytes;
      std::copy(in, in + static_cast<std::size_t>(x1 - x0) * bytes,
                pixels_.data() + (static_cast<std::size_t>(row) * width + x0) * bytes);
    }
  });
}

std::span<std::uint8_t> Texture2D::Pixels() {
  EnsurePixels();
  return pixels_;
}

std::span<const std::uint8_t> Texture2D::Pixels() const {
  EnsurePixels();
  return pixels_;
}

bool Texture2D::ReleasePixels() {
  // Without a source the bytes could not be rebuilt, so they stay.
  if (!repaint_ && !painter_) return false;
  if (released_) return true;
  released_ = true;
  // swap, not clear: the memory goes back now.
  std::vector<std::uint8_t>().swap(pixels_);
  return true;
}

}  // namespace engine
