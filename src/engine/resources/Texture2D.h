#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// An image in memory, RGBA with 8 bits per channel, made in code: sprite
// pages, generated pictures and the target of a video player.
class Texture2D : public Texture {
 public:
  // Largest width or height accepted.
  static constexpr int kMaxSize = 16384;

  // Transparent black pixels; a size outside 0..kMaxSize is logged and becomes 0.
  Texture2D(std::string name, int width, int height);

  // Bumped by writers of Pixels() so a back end knows to upload again.
  std::uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  // Width × height × 4 bytes, row by row from the bottom row up, each pixel R, G, B, A.
  std::span<std::uint8_t> Pixels() { return pixels_; }
  std::span<const std::uint8_t> Pixels() const { return pixels_; }

 private:
  std::uint64_t revision_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
