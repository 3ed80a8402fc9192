#include "app/content/CharacterScreenArt.h"

#include <array>

#include "engine/artkit/IconShape.h"
#include "engine/artkit/ImageCanvas.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Vector2;

// A round fish seen from the side, with a forked tail and an eye cut out.
void PaintFish(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  const Color white = Color::White();
  c.FillCircle({s * 0.42f, s * 0.5f}, s * 0.28f, white);
  const std::array<Vector2, 3> body{Vector2(s * 0.42f, s * 0.22f), Vector2(s * 0.42f, s * 0.78f),
                                    Vector2(s * 0.74f, s * 0.5f)};
  c.FillPolygon(body, white);
  const std::array<Vector2, 4> tail{Vector2(s * 0.66f, s * 0.5f), Vector2(s * 0.94f, s * 0.76f),
                                    Vector2(s * 0.86f, s * 0.5f), Vector2(s * 0.94f, s * 0.24f)};
  c.FillPolygon(tail, white);
  c.EraseCircle({s * 0.3f, s * 0.56f}, s * 0.06f);
}

// A painter's palette with four paint wells and a thumb hole.
void PaintPalette(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.44f, Color::White());
  c.EraseCircle({s * 0.66f, s * 0.3f}, s * 0.09f);
  for (const Vector2 well : {Vector2(0.3f, 0.42f), Vector2(0.34f, 0.66f), Vector2(0.55f, 0.76f),
                             Vector2(0.74f, 0.62f)}) {
    c.EraseCircle({s * well.x, s * well.y}, s * 0.075f);
  }
}

// The upper or the lower half of a disc, a thin gap apart from the other.
void PaintHalf(ImageCanvas& c, bool upper) {
  const float s = static_cast<float>(c.Width());
  const float gap = s * 0.015f;
  const Vector2 centre(s * 0.5f, s * 0.5f + (upper ? gap : -gap));
  c.FillRingSector(centre, 0.0f, s * 0.47f, upper ? 0.0f : 180.0f, upper ? 180.0f : 360.0f, Color::White());
}

// A rounded band that slices, drawn around the selected cell.
void PaintFrame(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.StrokeRoundedRect(engine::Rect(0.0f, 0.0f, s, s), 16.0f, 7.0f, Color::White());
}

}  // namespace

void CharacterScreenArt::Add(engine::SpriteSheetBuilder& builder) {
  builder.Add("IconFish", 96, 96, PaintFish);
  builder.Add("IconPalette", 96, 96, PaintPalette);
  builder.Add("SwatchTop", 128, 128, [](ImageCanvas& c) { PaintHalf(c, true); });
  builder.Add("SwatchBottom", 128, 128, [](ImageCanvas& c) { PaintHalf(c, false); });
  builder.Add("Frame", 64, 64, PaintFrame, engine::Sprite::Border{24.0f, 24.0f, 24.0f, 24.0f});
  builder.AddIcon("IconLock", 96, engine::IconShape::Lock);
  builder.AddIcon("IconArrowUp", 96, engine::IconShape::ArrowUp);
  builder.AddIcon("IconArrowDown", 96, engine::IconShape::ArrowDown);
}
