#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/FontStyle.h"

namespace engine {

// Where one character of a font at one size and style lies in the font's atlas
// and how it sits on the line: the glyph box is relative to the pen position
// on the baseline, y up, in pixels of that size.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  Vector2 uvBottomLeft;
  Vector2 uvBottomRight;
  Vector2 uvTopLeft;
  Vector2 uvTopRight;

  int GlyphWidth() const { return maxX - minX; }
  int GlyphHeight() const { return maxY - minY; }
};

}  // namespace engine
