#pragma once

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, ARGBHalf, Depth };

// An image a camera renders into: the target and the source of image effects,
// and the depth texture depth-reading shaders sample.
class RenderTexture : public Texture {
 public:
  // A size below 1 is logged and raised to 1.
  RenderTexture(int width, int height, int depthBits = 0,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);

  int Depth() const { return depthBits_; }
  RenderTextureFormat Format() const { return format_; }

 private:
  int depthBits_;
  RenderTextureFormat format_;
};

}  // namespace engine
