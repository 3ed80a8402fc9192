/*
 * Creates the framebuffer and textures of a render target and frees them with it. Both
 * constructors generate the GL names first and then call Allocate, which reads color_ to tell the
 * two kinds apart: 0 means depth only. Allocate ends by handing the colour texture's name to the
 * engine's render texture, when there is one.
 */
#include "backend/desktop/GlRenderTarget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace backend::desktop {

// A size of 0 or less becomes 1, since an attachment without area makes the framebuffer
// incomplete.
GlRenderTarget::GlRenderTarget(int width, int height, engine::RenderTexture* external)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  if (external == nullptr) {
    owned_ = std::make_unique<engine::RenderTexture>(width_, height_, 24);
    texture_ = owned_.get();
  } else {
    texture_ = external;
  }
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &color_);
  glGenTextures(1, &depth_);
  Allocate();
}

GlRenderTarget::GlRenderTarget(int width, int height, DepthOnlyTag)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), texture_(nullptr) {
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &depth_);
  Allocate();
}

std::unique_ptr<GlRenderTarget> GlRenderTarget::DepthOnly(int width, int height) {
  // make_unique cannot reach the private constructor.
  return std::unique_ptr<GlRenderTarget>(new GlRenderTarget(width, height, DepthOnlyTag{}));
}

// An external texture_ is not touched here, as it may already be gone.
GlRenderTarget::~GlRenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteTextures(1, &color_);
  glDeleteTextures(1, &depth_);
}

void GlRenderTarget::Allocate() {
  if (color_ != 0) {
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, depth_);
  // Blitting depth between framebuffers requires equal depth formats, so this one is shared by
  // both kinds.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width_, height_, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (color_ != 0) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  } else {
    // With no colour attached, a draw buffer that still named one would make the framebuffer
    // incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  }
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Only logged: the object still exists and keeps its names.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    engine::Log::Error("Render target " + std::to_string(width_) + "x" + std::to_string(height_) +
                       " is incomplete (status " + std::to_string(status) + ")");
  }
  if (texture_ != nullptr) texture_->SetNativeHandle(color_);
}

}  // namespace backend::desktop
