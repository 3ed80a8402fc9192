#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// How a Texture2D keeps a pixel: four bytes R, G, B, A, or one byte of
// alpha over white (coverage masks such as a font's glyphs, a quarter of the
// memory for the same look).
enum class TextureFormat { Rgba32, Alpha8 };

// An image in memory, made in code: sprite pages, generated pictures, font
// atlases and the target of a video player. An image that nobody reads back
// may let the back end drop its pixels once they are uploaded; they are
// painted again from their source the next time anything asks for them.
class Texture2D : public Texture, public std::enable_shared_from_this<Texture2D> {
 public:
  // Largest width or height accepted.
  static constexpr int kMaxSize = 16384;

  // Paints the whole image again into pixels of the image's size and format.
  using Repaint = std::function<void(std::span<std::uint8_t> pixels)>;
  // Takes one rectangle of an image: its corner from the bottom left, its
  // size, and width × height pixels row by row from the bottom row up.
  using RegionSink =
      std::function<void(int x, int y, int width, int height, std::span<const std::uint8_t> pixels)>;
  // Hands the sink every rectangle written after revision `since` (after 0:
  // everything drawn); the rest of the image is transparent black.
  using RegionPainter = std::function<void(std::uint64_t since, const RegionSink& sink)>;

  // Transparent black pixels (alpha 0 for Alpha8); a size outside 0..kMaxSize
  // is logged and becomes 0.
  Texture2D(std::string name, int width, int height, TextureFormat format = TextureFormat::Rgba32);
  // An image made of rectangles that a painter hands out, such as a font's
  // glyphs: it holds no pixels until something reads them, and a back end
  // may upload only the rectangles written since its last upload.
  Texture2D(std::string name, int width, int height, TextureFormat format, RegionPainter painter);

  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }

  // Bumped by writers of Pixels() so a back end knows to upload again.
  std::uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  // Width × height × BytesPerPixel() bytes, row by row from the bottom row up
  // (R, G, B, A per pixel, or A alone). Pixels dropped after an upload are
  // painted again first.
  std::span<std::uint8_t> Pixels();
  std::span<const std::uint8_t> Pixels() const;

  // The source the pixels can be painted from again. With one set, the back
  // end drops the pixels after uploading them (ReleasePixels).
  void SetRepaint(Repaint repaint) { repaint_ = std::move(repaint); }
  bool CanRepaint() const { return static_cast<bool>(repaint_); }
  // Frees the pixels of an image that can paint them again; false, keeping
  // them, for one that cannot.
  bool ReleasePixels();
  bool HoldsPixels() const { return !released_; }

  bool PaintsRegions() const { return static_cast<bool>(painter_); }
  // Through the painter: the rectangles written after `since`; nothing without one.
  void PaintRegions(std::uint64_t since, const RegionSink& sink) const;
  // The painter's source is going away: pixels read later are what the image
  // holds then (transparent black if it held none).
  void DropPainter() { painter_ = nullptr; }

 private:
  void EnsurePixels() const;

  TextureFormat format_;
  std::uint64_t revision_ = 0;
  Repaint repaint_;
  RegionPainter painter_;
  // Painted again on the first read after a release, even through a const view.
  mutable std::vector<std::uint8_t> pixels_;
  mutable bool released_ = false;
};

}  // namespace engine
