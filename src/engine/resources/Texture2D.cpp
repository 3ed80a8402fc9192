#include "engine/resources/Texture2D.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height) {
  SetName(std::move(name));
  if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
    Log::Error("Texture2D \"" + Name() + "\": invalid size " + std::to_string(width) + "x" +
               std::to_string(height));
    width = 0;
    height = 0;
  }
  SetSize(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

}  // namespace engine
