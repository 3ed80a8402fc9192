/*
 * Paints the interface pictures with shape calls and packs them into one atlas. The painters
 * measure in fractions of their canvas, with y growing upwards, so the pixel size is chosen only
 * where Build adds the sprite. Most shapes are white for layouts to tint, while the logo, coin,
 * sea and the two coloured bursts bring their own colours. Later calls paint over earlier ones,
 * and holes are erased after the fills around them. Register is the way in that avoids painting an
 * atlas twice.
 */
#include "app/content/UIArt.h"

#include "app/content/CharacterScreenArt.h"

#include <array>
#include <cmath>

#include "engine/artkit/ImageCanvas.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Rect;
using engine::Vector2;

Color Hex(unsigned rgb, float alpha = 1.0f) { return Color::FromRgb(rgb, alpha); }

// A shark's dorsal fin cutting through two waves, inside a sea-blue disc.
void PaintLogo(ImageCanvas& c) {
  // The width alone sets the scale, here and in the other painters that use s, so their canvases
  // must be square.
  const float s = static_cast<float>(c.Width());
  const Vector2 centre(s * 0.5f, s * 0.5f);
  c.FillCircle(centre, s * 0.49f, Hex(0xffffff));
  c.FillCircle(centre, s * 0.45f, Hex(0x0b5fa5));
  // Raised by 0.06, the lighter disc leaves a crescent of the darker blue at the bottom: its lower
  // edge is at 0.16, the darker disc's at 0.05.
  c.FillCircle({s * 0.5f, s * 0.56f}, s * 0.40f, Hex(0x1d8fe0));
  const std::array<Vector2, 5> fin{Vector2(s * 0.30f, s * 0.42f), Vector2(s * 0.70f, s * 0.42f),
                                   Vector2(s * 0.62f, s * 0.52f), Vector2(s * 0.50f, s * 0.78f),
                                   Vector2(s * 0.40f, s * 0.50f)};
  c.FillPolygon(fin, Hex(0xeaf4fb));
  // These are three of the fin's own corners. The middle one lies left of the straight line
  // between the others (0.62 against about 0.644 at that height), so the triangle fills the hollow
  // of the fin's right edge.
  const std::array<Vector2, 3> shade{Vector2(s * 0.50f, s * 0.78f), Vector2(s * 0.62f, s * 0.52f),
                                     Vector2(s * 0.70f, s * 0.42f)};
  c.FillPolygon(shade, Hex(0xb9d3e6));
  // The waves come after the fin so that the upper one, at 0.40, laps over the fin's base at 0.42.
  for (int wave = 0; wave < 2; ++wave) {
    const float y = s * (0.40f - 0.1f * static_cast<float>(wave));
    const Color colour = wave == 0 ? Hex(0xffffff) : Hex(0x7fd3ff);
    for (int i = 0; i < 24; ++i) {
      const float x0 = s * (0.16f + 0.028f * static_cast<float>(i));
      const float x1 = x0 + s * 0.028f;
      // Each segment ends at the phase where the next begins, i + 1, so the 24 strokes join into
      // one line. They run from 0.16 to 0.832 of the width, and 24 steps of 0.8 radians make about
      // three crests.
      const float y0 = y + s * 0.025f * std::sin(static_cast<float>(i) * 0.8f);
      const float y1 = y + s * 0.025f * std::sin(static_cast<float>(i + 1) * 0.8f);
      c.StrokeLine({x0, y0}, {x1, y1}, s * 0.035f, colour);
    }
  }
  c.StrokeCircle({s * 0.72f, s * 0.68f}, s * 0.035f, s * 0.012f, Hex(0xffffff, 0.9f));
  c.StrokeCircle({s * 0.78f, s * 0.58f}, s * 0.022f, s * 0.010f, Hex(0xffffff, 0.9f));
}

void PaintCoin(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.48f, Hex(0xd98c00));
  // The face sits 0.03 above the rim's centre, which makes the coin look thick: 0.09 of rim shows
  // below it and 0.03 above.
  c.FillCircle({s * 0.5f, s * 0.53f}, s * 0.42f, Hex(0xffc21a));
  c.StrokeCircle({s * 0.5f, s * 0.53f}, s * 0.30f, s * 0.05f, Hex(0xffe27a));
}

// Deep water at the bottom, light water at the top.
void PaintSea(ImageCanvas& c) {
  // Width and height are read apart because this canvas is not square. The colour changes only
  // with height, so a narrow strip can be stretched sideways without loss.
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  c.FillRoundedRectGradient(Rect(0.0f, 0.0f, w, h), 0.0f, Hex(0x06244f), Hex(0x2aa7e8));
}

// A lightning bolt: the speed upgrade.
void PaintBolt(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  // The points go round the outline in order; swapping two would make its edges cross.
  const std::array<Vector2, 6> bolt{Vector2(s * 0.58f, s * 0.95f), Vector2(s * 0.22f, s * 0.45f),
                                    Vector2(s * 0.48f, s * 0.45f), Vector2(s * 0.40f, s * 0.05f),
                                    Vector2(s * 0.80f, s * 0.58f), Vector2(s * 0.53f, s * 0.58f)};
  c.FillPolygon(bolt, Color::White());
}

// A fish seen from the side: the creatures.
void PaintFish(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.FillCircle({s * 0.42f, s * 0.5f}, s * 0.30f, Color::White());
  // The tail's tip at 0.62 lies inside the body, which reaches 0.72, so no gap opens between them.
  const std::array<Vector2, 3> tail{Vector2(s * 0.62f, s * 0.5f), Vector2(s * 0.95f, s * 0.80f),
                                    Vector2(s * 0.95f, s * 0.20f)};
  c.FillPolygon(tail, Color::White());
  const std::array<Vector2, 3> fin{Vector2(s * 0.30f, s * 0.74f), Vector2(s * 0.52f, s * 0.95f),
                                   Vector2(s * 0.55f, s * 0.74f)};
  c.FillPolygon(fin, Color::White());
  // The eye is a hole, not a colour, so it stays visible under any tint. It must follow the fills.
  c.EraseCircle({s * 0.28f, s * 0.56f}, s * 0.055f);
}

// A small planet with its ring: the stage map.
void PaintPlanet(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.30f, Color::White());
  c.StrokeLine({s * 0.06f, s * 0.36f}, {s * 0.94f, s * 0.64f}, s * 0.07f, Color::White());
  // Both craters keep clear of the ring's band, one above it and one below, so the ring stays
  // unbroken.
  c.EraseCircle({s * 0.40f, s * 0.60f}, s * 0.06f);
  c.EraseCircle({s * 0.60f, s * 0.38f}, s * 0.04f);
}

// Two crossed blades: the battle mode.
void PaintSwords(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  for (int side = 0; side < 2; ++side) {
    // The second blade's ends are 1 minus the first's (0.16 and 0.84, 0.80 and 0.20), so the two
    // mirror each other and cross in the middle at a height of about 0.53.
    const float from = side == 0 ? 0.16f : 0.84f;
    const float to = side == 0 ? 0.80f : 0.20f;
    c.StrokeLine({s * from, s * 0.16f}, {s * to, s * 0.86f}, s * 0.09f, Color::White());
    const float guard = side == 0 ? 0.30f : 0.70f;
    c.StrokeLine({s * (guard - 0.12f), s * 0.36f}, {s * (guard + 0.12f), s * 0.26f}, s * 0.07f, Color::White());
  }
}

// Hills under the sun: the background switch.
void PaintScenery(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.StrokeRoundedRect(Rect(s * 0.08f, s * 0.16f, s * 0.84f, s * 0.68f), s * 0.10f, s * 0.07f, Color::White());
  // Hill and sun must stay inside the frame, which spans 0.08 to 0.92 across and 0.16 to 0.84 up.
  const std::array<Vector2, 3> hill{Vector2(s * 0.16f, s * 0.24f), Vector2(s * 0.42f, s * 0.60f),
                                    Vector2(s * 0.66f, s * 0.24f)};
  c.FillPolygon(hill, Color::White());
  c.FillCircle({s * 0.68f, s * 0.62f}, s * 0.08f, Color::White());
}

// Rays round a soft glow, drawn in two phases so that the new-character
// picture can blink between them.
void PaintBurst(ImageCanvas& c, float phase, const Color& ray, const Color& core) {
  const float s = static_cast<float>(c.Width());
  const Vector2 centre(s * 0.5f, s * 0.5f);
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart close the circle. Each is 14 wide, leaving gaps of 16, so a
    // phase of 15 puts the rays at 15 to 29, inside the gaps of phase 0 at 14 to 30. A wider ray
    // would make the two pictures overlap.
    const float from = phase + static_cast<float>(i) * 30.0f;
    c.FillRingSector(centre, s * 0.12f, s * 0.49f, from, from + 14.0f, ray);
  }
  // The wider circle at half the core's alpha softens the edge, and the core then covers the rays'
  // inner ends.
  c.FillCircle(centre, s * 0.30f, Color(core.r, core.g, core.b, core.a * 0.5f));
  c.FillCircle(centre, s * 0.22f, core);
}

// A key with a round bow and two teeth, pointing right.
void PaintKey(ImageCanvas& c) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  const Color white = Color::White();
  // The radius follows the height and the position follows the width, so the bow and shaft meet
  // only at the right proportions. At 96 by 64 the bow ends at 26.88 + 19.2 = 46.08, exactly where
  // the shaft starts (0.48 of 96). Another shape of canvas would part or overlap them.
  c.FillCircle({w * 0.28f, h * 0.5f}, h * 0.3f, white);
  c.EraseCircle({w * 0.28f, h * 0.5f}, h * 0.13f);
  c.FillRoundedRect(Rect(w * 0.48f, h * 0.42f, w * 0.47f, h * 0.16f), h * 0.05f, white);
  // Both teeth end at 0.44, a little above the shaft's lower edge at 0.42, so they join it without
  // a seam.
  c.FillRoundedRect(Rect(w * 0.72f, h * 0.2f, w * 0.08f, h * 0.24f), h * 0.02f, white);
  c.FillRoundedRect(Rect(w * 0.86f, h * 0.25f, w * 0.08f, h * 0.19f), h * 0.02f, white);
}

// A three-pointed crown on a band, with a jewel on each point.
void PaintCrown(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  const std::array<Vector2, 7> body{Vector2(s * 0.08f, s * 0.22f), Vector2(s * 0.92f, s * 0.22f),
                                    Vector2(s * 0.96f, s * 0.78f), Vector2(s * 0.70f, s * 0.48f),
                                    Vector2(s * 0.50f, s * 0.86f), Vector2(s * 0.30f, s * 0.48f),
                                    Vector2(s * 0.04f, s * 0.78f)};
  c.FillPolygon(body, Color::White());
  // The band reaches up to 0.26, past the body's base at 0.22, which hides the joint.
  c.FillRoundedRect(Rect(s * 0.08f, s * 0.12f, s * 0.84f, s * 0.14f), s * 0.04f, Color::White());
  for (const Vector2 point : {Vector2(s * 0.04f, s * 0.8f), Vector2(s * 0.5f, s * 0.88f), Vector2(s * 0.96f, s * 0.8f)}) {
    c.FillCircle(point, s * 0.07f, Color::White());
  }
}

// A round skull with two eyes and a nose.
void PaintSkull(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  c.FillCircle({s * 0.5f, s * 0.56f}, s * 0.36f, Color::White());
  c.FillRoundedRect(Rect(s * 0.3f, s * 0.1f, s * 0.4f, s * 0.3f), s * 0.08f, Color::White());
  c.EraseCircle({s * 0.36f, s * 0.54f}, s * 0.1f);
  c.EraseCircle({s * 0.64f, s * 0.54f}, s * 0.1f);
  // The nose lies within the jaw's rectangle, so erasing it any earlier would let the jaw fill it
  // again.
  c.EraseCircle({s * 0.5f, s * 0.34f}, s * 0.05f);
}

// Rays of light around a centre, for the first place's glow.
void PaintRays(ImageCanvas& c) {
  const float s = static_cast<float>(c.Width());
  const Vector2 centre(s * 0.5f, s * 0.5f);
  for (int ray = 0; ray < 12; ++ray) {
    const float from = static_cast<float>(ray) * 30.0f;
    // Partly clear white lets the layout's tint and the background both show in the rays.
    c.FillRingSector(centre, s * 0.08f, s * 0.5f, from, from + 13.0f, Color(1.0f, 1.0f, 1.0f, 0.75f));
  }
  c.FillCircle(centre, s * 0.2f, Color(1.0f, 1.0f, 1.0f, 0.9f));
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> UIArt::Build() {
  engine::SpriteSheetBuilder builder(std::string(kAtlasName), 2048);
  builder.AddRoundedPanel("Panel", 96, 96, 32.0f, Color::White());
  builder.AddRoundedPanel("PanelSmall", 48, 48, 14.0f, Color::White());
  builder.Add(
      "Button", 128, 96,
      [](ImageCanvas& c) {
        // A raised pill: a darker lip under a lighter face.
        c.FillRoundedRect(Rect(0.0f, 0.0f, 128.0f, 92.0f), 40.0f, Color(0.72f, 0.72f, 0.72f, 1.0f));
        // The face starts 8 pixels up, leaving that much of the darker lip below. Both are greys,
        // so a tint keeps their contrast. The numbers are pixels, unlike the painters' fractions,
        // and must change with the 128 by 96 given above. The border of 44 leaves a middle of 40
        // by 8 to stretch.
        c.FillRoundedRectGradient(Rect(0.0f, 8.0f, 128.0f, 88.0f), 40.0f, Color(0.9f, 0.9f, 0.9f, 1.0f),
                                  Color::White());
      },
      engine::Sprite::Border{44.0f, 44.0f, 44.0f, 44.0f});
  builder.AddCircle("Circle", 64, Color::White());
  builder.AddRing("Ring", 64, 6.0f, Color::White());
  // For circles drawn a quarter of the screen wide, whose edges would show steps.
  builder.AddCircle("CircleLarge", 256, Color::White());
  // Four times the size and four times the thickness of "Ring" (64 and 6), so the two look alike
  // when drawn equally large.
  builder.AddRing("RingLarge", 256, 24.0f, Color::White());
  builder.Add("Logo", 512, 512, PaintLogo);
  builder.Add("Coin", 96, 96, PaintCoin);
  builder.Add("Sea", 32, 256, PaintSea);
  builder.AddIcon("IconClose", 96, engine::IconShape::Close);
  builder.AddIcon("IconCheck", 96, engine::IconShape::Check);
  builder.AddIcon("IconBack", 96, engine::IconShape::ArrowLeft);
  builder.AddIcon("IconPlay", 96, engine::IconShape::Play);
  builder.AddIcon("IconPlus", 96, engine::IconShape::Plus);
  builder.AddIcon("IconStar", 96, engine::IconShape::Star);
  builder.Add("Key", 96, 64, PaintKey);
  builder.Add("Crown", 96, 96, PaintCrown);
  builder.Add("Skull", 64, 64, PaintSkull);
  // "Burst" comes from PaintRays; PaintBurst paints only "BurstA" and "BurstB" below.
  builder.Add("Burst", 256, 256, PaintRays);
  builder.AddGauge("Bar", 256, 32, Color::White());
  // These two calls add their pictures to the same builder, so they must run before Build packs
  // it, and their names share one atlas with those here.
  CharacterScreenArt::Add(builder);
  AddMenuArt(builder);
  builder.AddIcon("IconGear", 96, engine::IconShape::Gear);
  builder.AddIcon("IconLock", 96, engine::IconShape::Lock);
  builder.AddIcon("IconArrowUp", 96, engine::IconShape::ArrowUp);
  // The same shape as "IconBack", kept under a second name for layouts to use.
  builder.AddIcon("IconArrowLeft", 96, engine::IconShape::ArrowLeft);
  builder.AddIcon("IconArrowRight", 96, engine::IconShape::ArrowRight);
  builder.Add("IconBolt", 96, 96, PaintBolt);
  builder.Add("IconFish", 96, 96, PaintFish);
  builder.Add("IconPlanet", 96, 96, PaintPlanet);
  builder.Add("IconSwords", 96, 96, PaintSwords);
  builder.Add("IconScenery", 96, 96, PaintScenery);
  builder.Add("BurstA", 256, 256, [](ImageCanvas& c) {
    PaintBurst(c, 0.0f, Hex(0xffb627, 0.9f), Hex(0xfff1c2));
  });
  builder.Add("BurstB", 256, 256, [](ImageCanvas& c) {
    PaintBurst(c, 15.0f, Hex(0x3fa9f5, 0.9f), Hex(0xdff3ff));
  });
  return builder.Build();
}

void UIArt::Register() {
  // The lookup precedes the painting, so a repeated call costs almost nothing. Whatever atlas
  // already holds the name is kept.
  if (engine::Resources::FindAtlas(kAtlasName) != nullptr) return;
  engine::Resources::RegisterAtlas(Build());
}
