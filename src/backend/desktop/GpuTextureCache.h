#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace backend::desktop {

// The GPU copies of the engine's images: each Texture2D (sprite pages, font
// atlases, generated pictures) is uploaded on first draw and again only
// when its revision changes. A texture finds its slot through its native handle, so a
// new texture at a freed one's address is never taken for it. Copies not
// drawn for a while, or whose texture is gone, are freed by Sweep and
// uploaded again if they come back.
// Pixels that their texture can paint again are dropped after the upload; a
// texture painted a rectangle at a time (a font's atlas) is uploaded from
// its rectangles, only the new ones once its copy exists.
// Also keeps the built-in images: plain white, a soft disc for particles and
// a glow for flares.
class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  // Plain white for a texture without pixels.
  GLuint Get(const engine::Texture2D& texture);
  // A Texture2D, a render texture the renderer made, or white for anything else.
  GLuint GetAny(const engine::Texture* texture);

  GLuint White() const { return white_; }
  GLuint SoftDisc() const { return softDisc_; }
  GLuint Glow() const { return glow_; }

  // Marks the start of a frame (the clock of Sweep).
  void NextFrame() { ++frame_; }
  // Frees the copies whose texture is gone, and those not drawn in the last
  // `frames` frames unless their texture dropped its pixels.
  void Sweep(std::uint64_t frames);
  std::uint64_t UploadCount() const { return uploads_; }
  // GPU copies held now.
  int ResidentCount() const;

  // A render texture's colour texture is its native handle; the renderer
  // registers the ones it makes so GetAny knows them.
  void RegisterRenderTexture(const engine::Texture* texture);
  void UnregisterRenderTexture(const engine::Texture* texture);

 private:
  struct Entry {
    const void* owner = nullptr;
    GLuint name = 0;
    std::uint64_t revision = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
    engine::TextureWrapMode wrap = engine::TextureWrapMode::Clamp;
    // Set for textures held by a shared pointer: a copy whose texture is
    // gone is freed at the next sweep, drawn lately or not.
    std::weak_ptr<const engine::Texture2D> life;
    bool tracked = false;
    // Kept while its texture lives: its pixels were dropped after the upload,
    // and painting them again is slower than holding the copy.
    bool keep = false;
  };

  Entry& SlotFor(const engine::Texture2D& texture);
  // since: the revision of the copy held now, for a texture painted a
  // rectangle at a time.
  void Upload(Entry& entry, const engine::Texture2D& texture, std::uint64_t since);
  void ClearTexture(int width, int height, GLenum layout, int bytesPerPixel);
  static GLuint MakeTexture(int size, float (*alpha)(float distance));

  std::vector<Entry> textures_;
  std::vector<const engine::Texture*> renderTextures_;
  std::vector<std::uint8_t> zeros_;
  GLuint white_ = 0;
  GLuint softDisc_ = 0;
  GLuint glow_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t uploads_ = 0;
};

}  // namespace backend::desktop
