/*
 * Sets up a render texture's size, depth bits and format; width and height are raised to 1
 * separately, so 0x256 becomes 1x256, while the depth bits are stored as given.
 */
#include "engine/render/RenderTexture.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : depthBits_(depthBits), format_(format) {
  if (width < 1 || height < 1) {
    Log::Warning("RenderTexture: invalid size " + std::to_string(width) + "x" +
                 std::to_string(height) + ", using at least 1x1");
  }
  SetSize(width < 1 ? 1 : width, height < 1 ? 1 : height);
}

}  // namespace engine
