#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

// A picture painted in code from anti-aliased shapes (discs, rings, rounded
// rectangles, polygons, strokes, ring sectors), each laid over what is there
// already; the sprite sheet builder paints its panels and icons with it.
// Coordinates are pixels with the origin at the bottom-left corner and y up,
// as textures store them; a pixel's centre is at (x + 0.5, y + 0.5). Edges
// blend over one pixel, so shapes look smooth at any size.
class ImageCanvas {
 public:
  // Transparent; a negative size is logged and becomes 0.
  ImageCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Clear(const Color& color);
  // Straight (not premultiplied) colour; clear outside the picture.
  Color GetPixel(int x, int y) const;

  void FillCircle(Vector2 centre, float radius, const Color& color);
  // Makes the disc transparent again (the hole of a ring-shaped icon).
  void EraseCircle(Vector2 centre, float radius);
  // A ring whose middle line has the radius.
  void StrokeCircle(Vector2 centre, float radius, float width, const Color& color);
  void FillRoundedRect(const Rect& rect, float radius, const Color& color);
  // The colour blends from bottom to top over the rectangle's height.
  void FillRoundedRectGradient(const Rect& rect, float radius, const Color& bottom, const Color& top);
  // A band of the width just inside the rectangle's edge.
  void StrokeRoundedRect(const Rect& rect, float radius, float width, const Color& color);
  // Any simple polygon, convex or not (even-odd inside test).
  void FillPolygon(std::span<const Vector2> points, const Color& color);
  // A line with round ends.
  void StrokeLine(Vector2 from, Vector2 to, float width, const Color& color);
  // The part of a ring between two angles, in degrees counter-clockwise from +x.
  void FillRingSector(Vector2 centre, float innerRadius, float outerRadius, float fromDegrees, float toDegrees,
                      const Color& color);

  // Writes the picture into the texture with its bottom-left corner at (x, y)
  // and marks the texture changed; the part that falls outside is dropped.
  void CopyTo(Texture2D& texture, int x, int y) const;
  // The same into pixels of that size and layout (4 bytes RGBA, or 1 byte of
  // alpha), without touching any texture's revision.
  void CopyTo(std::span<std::uint8_t> pixels, int textureWidth, int textureHeight, int bytesPerPixel, int x,
              int y) const;

 private:
  // Lays colour over every pixel of the box by the coverage that distance
  // (signed, negative inside, in pixels) gives at the pixel's centre.
  // With erase, the coverage takes away from what is there instead.
  template <class Distance, class Shade>
  void Paint(float minX, float minY, float maxX, float maxY, Distance distance, Shade shade, bool erase = false);

  int width_;
  int height_;
  // Premultiplied, so shapes lay over each other without fringes.
  std::vector<Color> pixels_;
};

}  // namespace engine
