#pragma once

#include "engine/math/Color.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// How an immediate-mode label is drawn: size in pixels, colour, face and
// where in its rectangle the text sits.
struct GUIStyle {
  int fontSize = 14;
  Color textColor = Color::White();
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
};

}  // namespace engine
