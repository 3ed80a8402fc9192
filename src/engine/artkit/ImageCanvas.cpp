/*
 * Turns shapes into pixels by signed distance. Each fill, stroke and erase method works out a
 * bounding box, a distance function and a colour function, and hands them to Paint, which visits
 * the pixels of that box and blends by coverage. The pixels stay premultiplied while shapes are
 * laid down, so the order of calls decides what covers what. GetPixel divides the alpha back out,
 * and CopyTo reads through it, so textures receive straight colour.
 */
#include "engine/artkit/ImageCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to a rectangle with rounded corners (negative inside).
float RoundedBoxDistance(Vector2 p, const Rect& rect, float radius) {
  // Works relative to the centre, so one quadrant stands for all four. For a 10 by 6 rectangle
  // with radius 2, the sharp corner at offset (5, 3) gives qx = 2 and qy = 2, so the distance is
  // 2.83 - 2 = 0.83: outside, and left unpainted.
  const Vector2 centre = rect.Center();
  const float halfW = rect.width * 0.5f;
  const float halfH = rect.height * 0.5f;
  // A radius above half the shorter side would turn the inner box inside out; at the limit the
  // short sides become half circles.
  radius = Mathf::Clamp(radius, 0.0f, Mathf::Min(halfW, halfH));
  const float qx = std::fabs(p.x - centre.x) - (halfW - radius);
  const float qy = std::fabs(p.y - centre.y) - (halfH - radius);
  const float outside = Length(Mathf::Max(qx, 0.0f), Mathf::Max(qy, 0.0f));
  const float inside = Mathf::Min(Mathf::Max(qx, qy), 0.0f);
  return outside + inside - radius;
}

// Distance to the nearest point of the segment, where h is how far along a to b that point lies.
// Clamping h to 0..1 is what gives StrokeLine its round ends. When a and b coincide h stays 0, so
// the line becomes a disc round a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a;
  const Vector2 ba = b - a;
  const float lengthSquared = Vector2::Dot(ba, ba);
  const float h = lengthSquared > 0.0f ? Mathf::Clamp01(Vector2::Dot(pa, ba) / lengthSquared) : 0.0f;
  return (pa - ba * h).Magnitude();
}

// Exact signed distance to a polygon, even-odd inside.
float PolygonDistance(Vector2 p, std::span<const Vector2> v) {
  // Reads v[0] at once, so the list must not be empty; FillPolygon turns away fewer than three
  // points first. best holds the squared distance, which leaves a single square root for the end.
  float best = Vector2::Dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  // j trails i by one and starts at the last point, so the closing edge is covered without
  // repeating the first point.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    // The small floor keeps a zero-length edge, from two equal points in a row, from dividing by
    // zero.
    const float h = Mathf::Clamp01(Vector2::Dot(w, e) / Mathf::Max(Vector2::Dot(e, e), 1e-12f));
    const Vector2 b = w - e * h;
    best = Mathf::Min(best, Vector2::Dot(b, b));
    // The sign flips for each edge crossed by a horizontal ray from p. One end is tested with >=
    // and the other with <, so a corner level with p is not counted twice.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(best);
}

// Rounds to the nearest step, so 0.5 becomes 128, and clamps values outside 0..1 instead of
// letting them wrap.
std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(Mathf::Clamp(static_cast<int>(std::lround(value * 255.0f)), 0, 255));
}

}  // namespace

ImageCanvas::ImageCanvas(int width, int height) : width_(width), height_(height) {
  // One negative side empties both, so the loops over the pixels have nothing to visit.
  if (width_ < 0 || height_ < 0) {
    Log::Warning("ImageCanvas: bad size " + std::to_string(width) + "x" + std::to_string(height));
    width_ = 0;
    height_ = 0;
  }
  // Each factor is widened before multiplying, so the product is not computed in int.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color::Clear());
}

// Replaces the pixels rather than blending, so a translucent colour does not mix with the old
// picture. (1, 0.5, 0, 0.5) is stored as (0.5, 0.25, 0, 0.5).
void ImageCanvas::Clear(const Color& color) {
  const Color premultiplied(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  std::fill(pixels_.begin(), pixels_.end(), premultiplied);
}

Color ImageCanvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const Color& p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
  // division by zero.
  if (p.a <= 0.0f) return Color::Clear();
  return Color(p.r / p.a, p.g / p.a, p.b / p.a, p.a);
}

template <class Distance, class Shade>
void ImageCanvas::Paint(float minX, float minY, float maxX, float maxY, Distance distance, Shade shade, bool erase) {
  // One pixel of margin for the blended edge.
  const int x0 = Mathf::Max(0, static_cast<int>(std::floor(minX)) - 1);
  // The box is clipped to the canvas here, which is what keeps the pixel index below in range. A
  // shape wholly outside gives an empty loop.
  const int y0 = Mathf::Max(0, static_cast<int>(std::floor(minY)) - 1);
  const int x1 = Mathf::Min(width_ - 1, static_cast<int>(std::ceil(maxX)) + 1);
  const int y1 = Mathf::Min(height_ - 1, static_cast<int>(std::ceil(maxY)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // An edge through the pixel's centre (distance 0) gives half coverage; half a pixel inside
      // gives 1 and half a pixel outside gives 0.
      const float coverage = Mathf::Clamp01(0.5f - distance(p));
      if (coverage <= 0.0f) continue;
      Color& dst = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      if (erase) {
        dst = dst * (1.0f - coverage);
        continue;
      }
      // shade returns straight colour, so it is multiplied by a while dst already is. Half-covered
      // opaque red on a clear pixel stores (0.5, 0, 0, 0.5), which GetPixel returns as (1, 0, 0,
      // 0.5).
      const Color c = shade(p);
      const float a = c.a * coverage;
      dst = Color(c.r * a + dst.r * (1.0f - a), c.g * a + dst.g * (1.0f - a), c.b * a + dst.b * (1.0f - a),
                  a + dst.a * (1.0f - a));
    }
  }
}

void ImageCanvas::FillCircle(Vector2 centre, float radius, const Color& color) {
  Paint(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [=](Vector2 p) { return (p - centre).Magnitude() - radius; }, [=](Vector2) { return color; });
}

void ImageCanvas::EraseCircle(Vector2 centre, float radius) {
  Paint(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [=](Vector2 p) { return (p - centre).Magnitude() - radius; }, [](Vector2) { return Color::Clear(); }, true);
}

void ImageCanvas::StrokeCircle(Vector2 centre, float radius, float width, const Color& color) {
  const float half = width * 0.5f;
  const float outer = radius + half;
  Paint(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
        [=](Vector2 p) { return std::fabs((p - centre).Magnitude() - radius) - half; },
        [=](Vector2) { return color; });
}

void ImageCanvas::FillRoundedRect(const Rect& rect, float radius, const Color& color) {
  Paint(rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax(),
        [=](Vector2 p) { return RoundedBoxDistance(p, rect, radius); }, [=](Vector2) { return color; });
}

void ImageCanvas::FillRoundedRectGradient(const Rect& rect, float radius, const Color& bottom, const Color& top) {
  Paint(rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax(),
        [=](Vector2 p) { return RoundedBoxDistance(p, rect, radius); },
        [=](Vector2 p) {
          // The test avoids dividing by a zero height. With YMin 10 and height 20, a pixel centre
          // at y = 15 gets t = 0.25.
          const float t = rect.height > 0.0f ? (p.y - rect.YMin()) / rect.height : 0.0f;
          return Color::Lerp(bottom, top, t);
        });
}

void ImageCanvas::StrokeRoundedRect(const Rect& rect, float radius, float width, const Color& color) {
  Paint(rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax(),
        [=](Vector2 p) {
          const float d = RoundedBoxDistance(p, rect, radius);
          // Cuts the inside away once it is deeper than width. With width 4, d = -2 gives -2, the
          // middle of the band, while d = -6 gives 2, outside it.
          return Mathf::Max(d, -d - width);
        },
        [=](Vector2) { return color; });
}

void ImageCanvas::FillPolygon(std::span<const Vector2> points, const Color& color) {
  if (points.size() < 3) {
    Log::Warning("ImageCanvas.FillPolygon needs at least 3 points, got " + std::to_string(points.size()));
    return;
  }
  Vector2 min = points[0];
  Vector2 max = points[0];
  for (const Vector2 p : points) {
    min = Vector2::Min(min, p);
    max = Vector2::Max(max, p);
  }
  // The lambda copies the span, not the points; that is enough because Paint finishes before this
  // method returns.
  Paint(min.x, min.y, max.x, max.y, [=](Vector2 p) { return PolygonDistance(p, points); },
        [=](Vector2) { return color; });
}

void ImageCanvas::StrokeLine(Vector2 from, Vector2 to, float width, const Color& color) {
  const float half = width * 0.5f;
  const Vector2 min = Vector2::Min(from, to);
  const Vector2 max = Vector2::Max(from, to);
  Paint(min.x - half, min.y - half, max.x + half, max.y + half,
        [=](Vector2 p) { return SegmentDistance(p, from, to) - half; }, [=](Vector2) { return color; });
}

void ImageCanvas::FillRingSector(Vector2 centre, float innerRadius, float outerRadius, float fromDegrees,
                                 float toDegrees, const Color& color) {
  // Swapped angles describe the same sector: 90 to 0 paints the quarter from 0 to 90, not the
  // other three quarters.
  if (toDegrees < fromDegrees) std::swap(fromDegrees, toDegrees);
  const float span = toDegrees - fromDegrees;
  const float middle = 0.5f * (innerRadius + outerRadius);
  const float half = 0.5f * (outerRadius - innerRadius);
  Paint(centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius, centre.y + outerRadius,
        [=](Vector2 p) {
          const Vector2 d = p - centre;
          const float r = d.Magnitude();
          const float ring = std::fabs(r - middle) - half;
          // A full turn has no ends; going on would leave a faint seam at the start angle, where
          // the wedge distance reaches 0.
          if (span >= 360.0f) return ring;
          // Angle past the start, 0..360, then the arc length to the nearer
          // end: negative inside the sector, positive outside.
          const float angle = Mathf::Repeat(std::atan2(d.y, d.x) * Mathf::Rad2Deg - fromDegrees, 360.0f);
          float wedge = 0.0f;
          if (angle <= span) {
            wedge = -Mathf::Min(angle, span - angle);
          } else {
            wedge = Mathf::Min(angle - span, 360.0f - angle);
          }
          // Degrees become pixels of arc at this radius. From -30 to 30, a point at 20 degrees has
          // angle 50 and wedge -10, about -3.5 pixels at r = 20. The floor of 1 on r stops the
          // wedge distance from collapsing to 0 at the centre.
          return Mathf::Max(ring, wedge * Mathf::Deg2Rad * Mathf::Max(r, 1.0f));
        },
        [=](Vector2) { return color; });
}

void ImageCanvas::CopyTo(Texture2D& texture, int x, int y) const {
  CopyTo(texture.Pixels(), texture.Width(), texture.Height(), texture.BytesPerPixel(), x, y);
  texture.MarkChanged();
}

// Overwrites the target pixels without blending, transparent ones included. The span must hold
// textureWidth * textureHeight * bytesPerPixel bytes, and any layout other than 1 byte is written
// as four.
void ImageCanvas::CopyTo(std::span<std::uint8_t> pixels, int textureWidth, int textureHeight, int bytesPerPixel,
                         int x, int y) const {
  for (int row = 0; row < height_; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= textureHeight) continue;
    for (int column = 0; column < width_; ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= textureWidth) continue;
      const Color c = GetPixel(column, row);
      const std::size_t at = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(textureWidth) +
                              static_cast<std::size_t>(tx)) * static_cast<std::size_t>(bytesPerPixel);
      if (bytesPerPixel == 1) {
        pixels[at] = ToByte(c.a);
        continue;
      }
      pixels[at] = ToByte(c.r);
      pixels[at + 1] = ToByte(c.g);
      pixels[at + 2] = ToByte(c.b);
      pixels[at + 3] = ToByte(c.a);
    }
  }
}

}  // namespace engine
