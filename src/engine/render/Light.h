#pragma once

#include "engine/math/Color.h"
#include "engine/render/LightType.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

// A light source of the scene: the local player's model carries one that only
// lights the layers in its culling mask.
class Light : public ComponentClone<Light> {
 public:
  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  // Negative intensities are raised to 0.
  void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
  // One bit per layer (1 << layer): the layers this light reaches.
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  int cullingMask_ = ~0;
};

}  // namespace engine
