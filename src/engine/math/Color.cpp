#include "engine/math/Color.h"

#include <cmath>

namespace engine {

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
  const float max = Mathf::Max(color.r, Mathf::Max(color.g, color.b));
  const float min = Mathf::Min(color.r, Mathf::Min(color.g, color.b));
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sextant = 0.0f;
  if (max == color.r) {
    sextant = (color.g - color.b) / delta;
  } else if (max == color.g) {
    sextant = 2.0f + (color.b - color.r) / delta;
  } else {
    sextant = 4.0f + (color.r - color.g) / delta;
  }
  h = sextant / 6.0f;
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color result{v, v, v, 1.0f};
  if (s > 0.0f) {
    const float scaled = (h - std::floor(h)) * 6.0f;
    const float sextant = std::floor(scaled);
    const float f = scaled - sextant;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (static_cast<int>(sextant) % 6) {
      case 0: result = {v, t, p, 1.0f}; break;
      case 1: result = {q, v, p, 1.0f}; break;
      case 2: result = {p, v, t, 1.0f}; break;
      case 3: result = {p, q, v, 1.0f}; break;
      case 4: result = {t, p, v, 1.0f}; break;
      default: result = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

}  // namespace engine
