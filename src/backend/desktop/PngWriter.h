#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend::desktop {

// Writes screenshots as PNG files (through stb_image_write): opaque RGB,
// rows from the top, as image viewers expect.
class PngWriter {
 public:
  PngWriter() = delete;

  // pixels: width × height RGBA, top row first; alpha is dropped. False,
  // logged, when the file cannot be written or the sizes do not match.
  static bool Write(const std::string& path, const std::vector<std::uint8_t>& pixels, int width, int height);
};

}  // namespace backend::desktop
