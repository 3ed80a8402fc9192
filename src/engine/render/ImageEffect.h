#pragma once

namespace engine {

class Camera;
struct CameraFog;
class RenderTexture;

// A full-screen pass after a camera has drawn its image: it reads the source
// and writes the destination. Effects register with their camera in the order
// they run; the back end hands each one the previous one's output.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
  // True, with fog filled, when everything the effect would do to this
  // camera's image is such fog. A back end that can fog fragments while it
  // draws then does that and skips OnRenderImage, which saves a pass over
  // the whole image and the depth it reads.
  virtual bool FoldIntoScene(const Camera& camera, CameraFog& fog) {
    (void)camera;
    (void)fog;
    return false;
  }
};

}  // namespace engine
