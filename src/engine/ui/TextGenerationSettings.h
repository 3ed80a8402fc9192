#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

// Everything that decides how a text is laid out, apart from the string.
struct TextGenerationSettings {
  Font* font = nullptr;
  Color color = Color::White();
  int fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = false;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // Size of the rectangle the text is laid out in, and the pivot the
  // positions are relative to (0.5, 0.5: the rectangle's centre is the origin).
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine
