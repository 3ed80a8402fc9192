/*
 * Draws each icon from a few filled or stroked shapes given in icon space, which Frame scales and
 * moves onto the canvas. Paint builds the Frame from the box and picks the shapes; the small
 * helpers map points through it, while direct canvas calls do the mapping themselves. Parts of one
 * icon often overlap on purpose, so that they join without a gap.
 */
#include "engine/artkit/IconPainter.h"

#include <array>
#include <cmath>

#include "engine/artkit/ImageCanvas.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace {

// Icon space: -1..1 on both axes, y up, mapped onto the box with a margin.
struct Frame {
  Vector2 centre;
  float unit;

  // At is for positions and adds the centre; Size is for widths and radii, which must only be
  // scaled.
  Vector2 At(float x, float y) const { return centre + Vector2(x, y) * unit; }
  float Size(float s) const { return s * unit; }
};

template <std::size_t N>
void Polygon(ImageCanvas& canvas, const Frame& f, const std::array<Vector2, N>& points, const Color& color) {
  std::array<Vector2, N> mapped;
  for (std::size_t i = 0; i < N; ++i) mapped[i] = f.At(points[i].x, points[i].y);
  canvas.FillPolygon(mapped, color);
}

void Line(ImageCanvas& canvas, const Frame& f, float x0, float y0, float x1, float y1, float width,
          const Color& color) {
  canvas.StrokeLine(f.At(x0, y0), f.At(x1, y1), f.Size(width), color);
}

// The direction must have length 1: a longer one would stretch the head and the shaft's length,
// but not its stroke width.
void Arrow(ImageCanvas& canvas, const Frame& f, Vector2 direction, const Color& color) {
  // A head and a shaft along +x, turned to the direction.
  const Vector2 side(-direction.y, direction.x);
  // For up (0, 1) the side is (-1, 0), so the tip (0.95, 0) lands on (0, 0.95) and the corner
  // (0.05, 0.75) on (-0.75, 0.05).
  const auto turn = [&](float x, float y) { return direction * x + side * y; };
  Polygon(canvas, f, std::array<Vector2, 3>{turn(0.95f, 0.0f), turn(0.05f, 0.75f), turn(0.05f, -0.75f)}, color);
  const Vector2 from = turn(-0.85f, 0.0f);
  // The shaft runs on to 0.2, past the back of the head at 0.05, so no seam shows between them.
  const Vector2 to = turn(0.2f, 0.0f);
  Line(canvas, f, from.x, from.y, to.x, to.y, 0.45f, color);
}

// Shared by Sound and Mute. It ends at x = 0.05, which leaves the right side free for the waves or
// the cross.
void Speaker(ImageCanvas& canvas, const Frame& f, const Color& color) {
  Polygon(canvas, f,
          std::array<Vector2, 6>{Vector2(-0.9f, -0.3f), Vector2(-0.9f, 0.3f), Vector2(-0.5f, 0.3f),
                                 Vector2(0.05f, 0.8f), Vector2(0.05f, -0.8f), Vector2(-0.5f, -0.3f)},
          color);
}

}  // namespace

void IconPainter::Paint(ImageCanvas& canvas, IconShape shape, const Rect& box, const Color& color) {
  const float side = Mathf::Min(box.width, box.height);
  // The shorter side sets the scale, so icons keep their shape in any box. A box of 100 by 60
  // gives 60 * 0.5 * 0.85 = 25.5 per unit: the range -1..1 covers 51 of the 60, with 4.5 left on
  // either side.
  const Frame f{box.Center(), side * 0.5f * 0.85f};
  // There is no default case, so a value outside these shapes paints nothing.
  switch (shape) {
    case IconShape::Play:
      Polygon(canvas, f, std::array<Vector2, 3>{Vector2(-0.6f, -0.85f), Vector2(-0.6f, 0.85f), Vector2(0.9f, 0.0f)},
              color);
      break;
    case IconShape::Pause:
      // Each bar is 0.5 wide, from -0.7 to -0.2 and from 0.2 to 0.7, so the pair sits evenly about
      // the centre.
      canvas.FillRoundedRect(Rect(f.At(-0.7f, -0.85f), Vector2(f.Size(0.5f), f.Size(1.7f))), f.Size(0.08f), color);
      canvas.FillRoundedRect(Rect(f.At(0.2f, -0.85f), Vector2(f.Size(0.5f), f.Size(1.7f))), f.Size(0.08f), color);
      break;
    case IconShape::Close:
      Line(canvas, f, -0.7f, -0.7f, 0.7f, 0.7f, 0.35f, color);
      Line(canvas, f, -0.7f, 0.7f, 0.7f, -0.7f, 0.35f, color);
      break;
    case IconShape::Check:
      // Both strokes use the point (-0.25, -0.6), which joins them at the corner of the tick.
      Line(canvas, f, -0.8f, 0.0f, -0.25f, -0.6f, 0.35f, color);
      Line(canvas, f, -0.25f, -0.6f, 0.85f, 0.7f, 0.35f, color);
      break;
    case IconShape::Plus:
      Line(canvas, f, -0.8f, 0.0f, 0.8f, 0.0f, 0.35f, color);
      Line(canvas, f, 0.0f, -0.8f, 0.0f, 0.8f, 0.35f, color);
      break;
    case IconShape::Minus:
      Line(canvas, f, -0.8f, 0.0f, 0.8f, 0.0f, 0.35f, color);
      break;
    case IconShape::Star: {
      std::array<Vector2, 10> points;
      for (int i = 0; i < 10; ++i) {
        // Starts at the top and turns 36 degrees a step, with even points on the outer radius and
        // odd ones on the inner. The 0.05 shift is scaled by the radius too, so the first point is
        // (0, 0.95) and inner points drop by only 0.021.
        const float angle = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        const float radius = i % 2 == 0 ? 1.0f : 0.42f;
        points[static_cast<std::size_t>(i)] = Vector2(std::cos(angle), std::sin(angle) - 0.05f) * radius;
      }
      Polygon(canvas, f, points, color);
      break;
    }
    case IconShape::Heart:
      // The lobes reach x = 0.9 on either side and cross on the middle line at about y = 0.53. The
      // polygon's upper point stays below that, at 0.4, so the notch between them remains visible
      // while the gap beneath is filled.
      canvas.FillCircle(f.At(-0.42f, 0.3f), f.Size(0.48f), color);
      canvas.FillCircle(f.At(0.42f, 0.3f), f.Size(0.48f), color);
      Polygon(canvas, f,
              std::array<Vector2, 4>{Vector2(-0.86f, 0.12f), Vector2(0.0f, -0.9f), Vector2(0.86f, 0.12f),
                                     Vector2(0.0f, 0.4f)},
              color);
      break;
    case IconShape::ArrowLeft:
      Arrow(canvas, f, Vector2(-1.0f, 0.0f), color);
      break;
    case IconShape::ArrowRight:
      Arrow(canvas, f, Vector2(1.0f, 0.0f), color);
      break;
    case IconShape::ArrowUp:
      Arrow(canvas, f, Vector2(0.0f, 1.0f), color);
      break;
    case IconShape::ArrowDown:
      Arrow(canvas, f, Vector2(0.0f, -1.0f), color);
      break;
    case IconShape::Lock:
      // The body's top edge is at -0.9 + 1.1 = 0.2, so it takes in the lower part of the ring and
      // only the upper arc stands out as the shackle.
      canvas.StrokeCircle(f.At(0.0f, 0.25f), f.Size(0.45f), f.Size(0.22f), color);
      canvas.FillRoundedRect(Rect(f.At(-0.75f, -0.9f), Vector2(f.Size(1.5f), f.Size(1.1f))), f.Size(0.15f), color);
      break;
    case IconShape::Home:
      Polygon(canvas, f, std::array<Vector2, 3>{Vector2(-1.0f, 0.05f), Vector2(0.0f, 0.95f), Vector2(1.0f, 0.05f)},
              color);
      // The walls rise to 0.1, just above the roof's lower edge at 0.05. The roof is still wider
      // than the walls there, so the overlap does not show.
      canvas.FillRoundedRect(Rect(f.At(-0.65f, -0.9f), Vector2(f.Size(1.3f), f.Size(1.0f))), 0.0f, color);
      break;
    case IconShape::Gear: {
      std::array<Vector2, 32> points;
      for (int i = 0; i < 32; ++i) {
        // Eight teeth: two points out, two points in per tooth.
        const float angle = static_cast<float>(i) * Mathf::PI / 16.0f;
        // Integer division pairs neighbouring points: 0 and 1 lie outside, 2 and 3 inside, 4 and 5
        // outside again, which gives the teeth flat tops.
        const float radius = (i / 2) % 2 == 0 ? 0.95f : 0.72f;
        points[static_cast<std::size_t>(i)] = Vector2(std::cos(angle), std::sin(angle)) * radius;
      }
      Polygon(canvas, f, points, color);
      // The hole has to follow the polygon, which would otherwise fill it again.
      canvas.EraseCircle(f.centre, f.Size(0.3f));
      break;
    }
    case IconShape::Sound:
      Speaker(canvas, f, color);
      // Both waves are centred on the speaker's front edge. The outer one ends at 0.05 + 0.85 =
      // 0.9, within icon space.
      canvas.FillRingSector(f.At(0.05f, 0.0f), f.Size(0.35f), f.Size(0.5f), -45.0f, 45.0f, color);
      canvas.FillRingSector(f.At(0.05f, 0.0f), f.Size(0.7f), f.Size(0.85f), -45.0f, 45.0f, color);
      break;
    case IconShape::Mute:
      Speaker(canvas, f, color);
      // The cross is centred on x = 0.65 and starts far enough right that its strokes do not touch
      // the speaker.
      Line(canvas, f, 0.35f, -0.4f, 0.95f, 0.4f, 0.22f, color);
      Line(canvas, f, 0.35f, 0.4f, 0.95f, -0.4f, 0.22f, color);
      break;
  }
}

}  // namespace engine
