/*
 * Draws the menu pictures in code, with positions and sizes given as fractions of the canvas
 * width, so a painter follows whatever size its entry has. AddMenuArt pairs a sprite name with a
 * size and a painter, and the painter fills the canvas it is handed. The painters keep no state
 * between calls and take the height to equal the width, so entries must be square. Canvas y grows
 * upward.
 */
#include <array>
#include <cmath>

#include "app/content/UIArt.h"
#include "engine/artkit/IconPainter.h"
#include "engine/artkit/ImageCanvas.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"

// The settings, follow-us and rating pictures: the sound switch's two faces,
// the four social marks and the rating star with its outline.

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Rect;
using engine::Vector2;

Color Rgb(unsigned rgb, float alpha = 1.0f) { return Color::FromRgb(rgb, alpha); }

// A round badge with a lighter face and a white pictogram.
void PaintSoundBadge(ImageCanvas& c, engine::IconShape shape, unsigned rim, unsigned face) {
  const float s = static_cast<float>(c.Width());
  c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.48f, Rgb(rim));
  // The face sits 0.03 above the rim's centre, so the rim shows thicker below: it spans 0.02 to
  // 0.98 of the height and the face 0.11 to 0.95, which leaves 0.09 at the bottom and 0.03 at the
  // top.
  c.FillCircle({s * 0.5f, s * 0.53f}, s * 0.42f, Rgb(face));
  engine::IconPainter::Paint(c, shape, Rect(s * 0.2f, s * 0.23f, s * 0.6f, s * 0.6f), Color::White());
}

// The five-pointed star, point up, filling the square of side s.
std::array<Vector2, 10> StarPoints(float s, float outer) {
  std::array<Vector2, 10> points;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees from straight up, even points on the outer radius and odd ones at 0.45
    // of it. With outer at 0.48 the top tip lands at 0.47 + 0.48 = 0.95 of the side and the two
    // lowest tips near 0.08.
    const float angle = engine::Mathf::PI * 0.5f + static_cast<float>(i) * engine::Mathf::PI / 5.0f;
    const float radius = (i % 2 == 0 ? outer : outer * 0.45f) * s;
    points[static_cast<std::size_t>(i)] = Vector2(s * 0.5f + std::cos(angle) * radius,
                                                  s * 0.47f + std::sin(angle) * radius);
  }
  return points;
}

void PaintStar(ImageCanvas& c) {
  c.FillPolygon(StarPoints(static_cast<float>(c.Width()), 0.48f), Color::White());
}

void PaintStarOutline(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  // The smaller radius leaves room for half the stroke: at the top tip the line reaches 0.47 +
  // 0.46 + 0.03 = 0.96.
  const auto points = StarPoints(s, 0.46f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 from = points[i];
    // The remainder closes the outline, joining point 9 back to point 0.
    const Vector2 to = points[(i + 1) % points.size()];
    c.StrokeLine(from, to, s * 0.06f, Color::White());
    // A dot as wide as the stroke rounds the corner, where two straight strokes would leave a
    // notch.
    c.FillCircle(from, s * 0.03f, Color::White());
  }
}

void PaintFacebook(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  const float w = s * 0.12f;
  c.StrokeLine({s * 0.54f, s * 0.14f}, {s * 0.54f, s * 0.62f}, w, Color::White());
  // The hook over the top, curling to the right.
  c.FillRingSector({s * 0.72f, s * 0.62f}, s * 0.12f, s * 0.24f, 90.0f, 180.0f, Color::White());
  // The hook's ring has its middle at radius 0.18, so it meets the stem at x = 0.72 - 0.18 = 0.54
  // and this bar at y = 0.62 + 0.18 = 0.80. Its thickness, 0.24 - 0.12, equals w; change these
  // numbers together or the joints show.
  c.StrokeLine({s * 0.72f, s * 0.80f}, {s * 0.80f, s * 0.80f}, w, Color::White());
  c.StrokeLine({s * 0.36f, s * 0.52f}, {s * 0.74f, s * 0.52f}, w * 0.9f, Color::White());
}

void PaintInstagram(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.StrokeRoundedRect(Rect(s * 0.17f, s * 0.17f, s * 0.66f, s * 0.66f), s * 0.18f, s * 0.075f, Color::White());
  c.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.14f, s * 0.075f, Color::White());
  c.FillCircle({s * 0.68f, s * 0.68f}, s * 0.05f, Color::White());
}

void PaintTwitter(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  const Color white = Color::White();
  // Body and head.
  c.FillCircle({s * 0.46f, s * 0.44f}, s * 0.2f, white);
  c.FillCircle({s * 0.64f, s * 0.58f}, s * 0.12f, white);
  // Beak, wing and tail.
  c.FillPolygon(std::array<Vector2, 3>{Vector2(s * 0.72f, s * 0.64f), Vector2(s * 0.86f, s * 0.66f),
                                       Vector2(s * 0.74f, s * 0.54f)},
                white);
  c.FillPolygon(std::array<Vector2, 3>{Vector2(s * 0.32f, s * 0.48f), Vector2(s * 0.16f, s * 0.76f),
                                       Vector2(s * 0.50f, s * 0.58f)},
                white);
  c.FillPolygon(std::array<Vector2, 3>{Vector2(s * 0.30f, s * 0.38f), Vector2(s * 0.12f, s * 0.40f),
                                       Vector2(s * 0.30f, s * 0.26f)},
                white);
}

void PaintNote(ImageCanvas& c, Vector2 offset, const Color& color) {
  const float s = static_cast<float>(c.Width());
  // Positions are fractions of the side, while offset is already in pixels and is added unscaled.
  const auto at = [&](float x, float y) { return Vector2(s * x + offset.x, s * y + offset.y); };
  c.FillCircle(at(0.4f, 0.3f), s * 0.13f, color);
  c.StrokeLine(at(0.5f, 0.3f), at(0.5f, 0.82f), s * 0.09f, color);
  c.FillRingSector(at(0.72f, 0.82f), s * 0.0f, s * 0.2f, 180.0f, 270.0f, color);
}

void PaintTikTok(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  // The white note goes last, so the coloured copies, shifted up-left and down-right, show as
  // fringes along its edges.
  PaintNote(c, Vector2(-s * 0.03f, s * 0.02f), Rgb(0x25f4ee));
  PaintNote(c, Vector2(s * 0.03f, -s * 0.02f), Rgb(0xfe2c55));
  PaintNote(c, Vector2(0.0f, 0.0f), Color::White());
}

}  // namespace

void UIArt::AddMenuArt(engine::SpriteSheetBuilder& builder) {
  // The names are lookup keys: UIContent fetches "SoundOn" and "SoundOff" from the atlas by these
  // exact strings.
  builder.Add("SoundOn", 128, 128,
              [](ImageCanvas& c) { PaintSoundBadge(c, engine::IconShape::Sound, 0x249a3f, 0x3cc85a); });
  builder.Add("SoundOff", 128, 128,
              [](ImageCanvas& c) { PaintSoundBadge(c, engine::IconShape::Mute, 0x6b7687, 0x9aa5b4); });
  builder.Add("RateStar", 128, 128, PaintStar);
  builder.Add("RateStarOutline", 128, 128, PaintStarOutline);
  builder.Add("IconFacebook", 96, 96, PaintFacebook);
  builder.Add("IconInstagram", 96, 96, PaintInstagram);
  builder.Add("IconTwitter", 96, 96, PaintTwitter);
  builder.Add("IconTikTok", 96, 96, PaintTikTok);
}
