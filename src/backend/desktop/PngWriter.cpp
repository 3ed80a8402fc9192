/*
 * Checks that the RGBA buffer matches its stated size, copies it to RGB without alpha, and passes
 * the copy to stb_image_write, whose implementation is compiled here.
 */
#include "backend/desktop/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace backend::desktop {

bool PngWriter::Write(const std::string& path, const std::vector<std::uint8_t>& pixels, int width, int height) {
  // Widening before multiplying keeps large sizes from overflowing int; the exact match keeps the
  // copy loop in bounds.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    engine::Log::Error("Screenshot: no image to write to " + path);
    return false;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::size_t i = 0, j = 0; i < pixels.size(); i += 4, j += 3) {
    rgb[j] = pixels[i];
    rgb[j + 1] = pixels[i + 1];
    rgb[j + 2] = pixels[i + 2];
  }
  // Rows are tightly packed, so a 2-pixel row has a 6-byte stride.
  if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
    engine::Log::Error("Screenshot: could not write " + path);
    return false;
  }
  return true;
}

}  // namespace backend::desktop
