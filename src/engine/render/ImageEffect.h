#pragma once

namespace engine {

class RenderTexture;

// A full-screen pass after a camera has drawn its image: it reads the source
// and writes the destination. Effects register with their camera in the order
// they run; the back end hands each one the previous one's output.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace engine
