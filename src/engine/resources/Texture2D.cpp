#include "engine/resources/Texture2D.h"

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

void Texture2D::EnsurePixels() const {
  if (!released_) return;
  released_ = false;
  pixels_.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) *
                     static_cast<std::size_t>(BytesPerPixel()),
                 0);
  repaint_(pixels_);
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
  if (!repaint_) return false;
  if (released_) return true;
  released_ = true;
  // swap, not clear: the memory goes back now.
  std::vector<std::uint8_t>().swap(pixels_);
  return true;
}

}  // namespace engine
