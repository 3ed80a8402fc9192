#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// The glare of a bright light source seen above water; switched off under water.
class LensFlare : public ComponentClone<LensFlare> {
 public:
  float Brightness() const { return brightness_; }
  void SetBrightness(float brightness) { brightness_ = brightness; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

 private:
  float brightness_ = 1.0f;
  Color color_ = Color::White();
};

}  // namespace engine
