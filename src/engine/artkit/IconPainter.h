#pragma once

#include "engine/artkit/IconShape.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class ImageCanvas;

// Paints each IconShape as a flat pictogram in one colour, centred in a
// square box, with strokes and margins that scale with the box.
class IconPainter {
 public:
  IconPainter() = delete;

  static void Paint(ImageCanvas& canvas, IconShape shape, const Rect& box, const Color& color);
};

}  // namespace engine
