#include "backend/desktop/GpuTextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Texture2D.h"

namespace backend::desktop {
namespace {

void SetSampling(GLenum filter, GLenum wrap = GL_CLAMP_TO_EDGE) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
}

}  // namespace

GLuint GpuTextureCache::MakeTexture(int size, float (*alpha)(float distance)) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float a = std::clamp(alpha(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
      const std::size_t at = static_cast<std::size_t>((y * size + x) * 4);
      pixels[at] = pixels[at + 1] = pixels[at + 2] = 255;
      pixels[at + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  SetSampling(GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return name;
}

GpuTextureCache::GpuTextureCache() {
  white_ = MakeTexture(2, [](float) { return 1.0f; });
  softDisc_ = MakeTexture(64, [](float d) { return 1.0f - d * d; });
  glow_ = MakeTexture(128, [](float d) { return std::pow(std::max(1.0f - d, 0.0f), 2.5f); });
  // Far more than the handful a scene has; only growing past it allocates.
  textures_.reserve(256);
}

GpuTextureCache::~GpuTextureCache() {
  for (Entry& entry : textures_) {
    if (entry.name != 0) glDeleteTextures(1, &entry.name);
  }
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &softDisc_);
  glDeleteTextures(1, &glow_);
}

void GpuTextureCache::Upload(Entry& entry, const engine::Texture2D& texture, std::uint64_t since) {
  ++uploads_;
  const bool alpha = texture.Format() == engine::TextureFormat::Alpha8;
  const bool fresh = entry.name == 0;
  if (fresh) {
    glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    SetSampling(GL_LINEAR);
    if (alpha) {
      // One byte a pixel on both sides; the shaders still read white with
      // the coverage in alpha.
      const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.name);
  }
  const int width = texture.Width();
  const int height = texture.Height();
  const GLenum layout = alpha ? GL_RED : GL_RGBA;
  const GLint inner = alpha ? GL_R8 : GL_RGBA8;
  // Rows of bytes need no row alignment; the engine keeps the bottom row
  // first, as OpenGL does.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool sameSize = width == entry.width && height == entry.height;
  if (!texture.HoldsPixels() && texture.PaintsRegions()) {
    // Painted a rectangle at a time (a font's glyphs): the image never has
    // to exist whole in memory, and a copy of the right size takes only
    // what was written since it was made.
    if (fresh || !sameSize) {
      glTexImage2D(GL_TEXTURE_2D, 0, inner, width, height, 0, layout, GL_UNSIGNED_BYTE, nullptr);
      ClearTexture(width, height, layout, alpha ? 1 : 4);
      entry.width = width;
      entry.height = height;
      since = 0;
    }
    texture.PaintRegions(since, [layout](int x, int y, int w, int h, std::span<const std::uint8_t> pixels) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, layout, GL_UNSIGNED_BYTE, pixels.data());
    });
    return;
  }
  const std::uint8_t* pixels = texture.Pixels().data();
  if (!sameSize) {
    glTexImage2D(GL_TEXTURE_2D, 0, inner, width, height, 0, layout, GL_UNSIGNED_BYTE, pixels);
    entry.width = width;
    entry.height = height;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, layout, GL_UNSIGNED_BYTE, pixels);
  }
}

void GpuTextureCache::ClearTexture(int width, int height, GLenum layout, int bytesPerPixel) {
  // A new texture's storage starts undefined: cleared in bands of rows from
  // one small block of zeros, not from a whole image of them.
  constexpr int kBandRows = 16;
  const std::size_t bandBytes = static_cast<std::size_t>(width) * kBandRows * static_cast<std::size_t>(bytesPerPixel);
  if (zeros_.size() < bandBytes) zeros_.assign(bandBytes, 0);
  for (int y = 0; y < height; y += kBandRows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kBandRows, height - y), layout, GL_UNSIGNED_BYTE,
                    zeros_.data());
  }
}

GpuTextureCache::Entry& GpuTextureCache::SlotFor(const engine::Texture2D& texture) {
  const std::uintptr_t handle = texture.NativeHandle();
  if (handle > 0 && handle <= textures_.size() && textures_[handle - 1].owner == &texture) {
    return textures_[handle - 1];
  }
  auto free = std::find_if(textures_.begin(), textures_.end(), [](const Entry& e) { return e.owner == nullptr; });
  if (free == textures_.end()) {
    textures_.emplace_back();
    free = textures_.end() - 1;
  }
  *free = Entry{};
  free->owner = &texture;
  free->life = texture.weak_from_this();
  free->tracked = !free->life.expired();
  // The handle slot is the back end's to write, even through a const view.
  const_cast<engine::Texture2D&>(texture).SetNativeHandle(static_cast<std::uintptr_t>(free - textures_.begin()) + 1);
  return *free;
}

GLuint GpuTextureCache::Get(const engine::Texture2D& texture) {
  if (texture.Width() <= 0 || texture.Height() <= 0) return white_;
  Entry& entry = SlotFor(texture);
  entry.lastUsed = frame_;
  // Revision 0 is a texture nobody wrote yet: still upload it once.
  if (entry.name == 0 || entry.revision != texture.Revision()) {
    const std::uint64_t since = entry.revision;
    entry.revision = texture.Revision();
    Upload(entry, texture, since);
    // The driver keeps its own copy; one that can be painted again need not
    // stay in memory twice. The handle slot and this are the back end's to
    // write, even through a const view.
    entry.keep = entry.tracked && const_cast<engine::Texture2D&>(texture).ReleasePixels();
  }
  if (entry.wrap != texture.WrapMode()) {
    entry.wrap = texture.WrapMode();
    glBindTexture(GL_TEXTURE_2D, entry.name);
    SetSampling(GL_LINEAR, entry.wrap == engine::TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
  return entry.name;
}

GLuint GpuTextureCache::GetAny(const engine::Texture* texture) {
  if (texture == nullptr) return white_;
  if (std::find(renderTextures_.begin(), renderTextures_.end(), texture) != renderTextures_.end()) {
    return static_cast<GLuint>(texture->NativeHandle());
  }
  if (const auto* image = dynamic_cast<const engine::Texture2D*>(texture)) return Get(*image);
  return white_;
}

void GpuTextureCache::RegisterRenderTexture(const engine::Texture* texture) {
  if (std::find(renderTextures_.begin(), renderTextures_.end(), texture) == renderTextures_.end()) {
    renderTextures_.push_back(texture);
  }
}

void GpuTextureCache::UnregisterRenderTexture(const engine::Texture* texture) {
  renderTextures_.erase(std::remove(renderTextures_.begin(), renderTextures_.end(), texture), renderTextures_.end());
}

void GpuTextureCache::Sweep(std::uint64_t frames) {
  for (Entry& entry : textures_) {
    if (entry.owner == nullptr) continue;
    const bool gone = entry.tracked && entry.life.expired();
    const bool idle = frame_ - entry.lastUsed > frames;
    if (!gone && (!idle || entry.keep)) continue;
    if (entry.name != 0) glDeleteTextures(1, &entry.name);
    entry = Entry{};
  }
}

int GpuTextureCache::ResidentCount() const {
  return static_cast<int>(std::count_if(textures_.begin(), textures_.end(), [](const Entry& e) { return e.name != 0; }));
}

}  // namespace backend::desktop
