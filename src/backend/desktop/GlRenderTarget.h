#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/RenderTexture.h"

namespace backend::desktop {

// An image the renderer draws into: a framebuffer with an RGBA colour texture
// and a depth texture that passes can sample (the camera depth texture). It
// stands behind an engine::RenderTexture whose native handle is the colour
// texture, so image effects see it as any render texture. A depth-only one
// has no colour and no render texture: it holds a copy of another target's
// depth for a pass to read. Its size is fixed: a new size is a new target.
class GlRenderTarget {
 public:
  // For a render texture of the engine's (null: one the target makes itself).
  GlRenderTarget(int width, int height, engine::RenderTexture* external = nullptr);
  // A target with a depth texture alone, in the same format as the others'
  // so depth can be copied between them.
  static std::unique_ptr<GlRenderTarget> DepthOnly(int width, int height);
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  GLuint Framebuffer() const { return framebuffer_; }
  GLuint ColorTexture() const { return color_; }
  GLuint DepthTexture() const { return depth_; }
  // Null for a depth-only target.
  engine::RenderTexture* Texture() const { return texture_; }

 private:
  struct DepthOnlyTag {};
  GlRenderTarget(int width, int height, DepthOnlyTag);
  void Allocate();

  int width_;
  int height_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  std::unique_ptr<engine::RenderTexture> owned_;
  // The engine's texture, which a target of an external one may outlive.
  engine::RenderTexture* texture_;
};

}  // namespace backend::desktop
