#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

// Fits one UI element's rectangle to the device's screen class once, when it
// is created, from five values per class held as fields.
class RectTransformByResolution : public engine::ComponentClone<RectTransformByResolution> {
 public:
  // Fits the element the first time; every later call does nothing.
  void Init();

  void Awake() override;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 posStandard;
  float scaleStandard = 0.0f;
  engine::Vector2 sizeStandard;
  engine::Vector2 offsetHorizontalStandard;
  engine::Vector2 offsetVerticalStandard;
  engine::Vector2 posGalaxy;
  float scaleGalaxy = 0.0f;
  engine::Vector2 sizeGalaxy;
  engine::Vector2 offsetHorizontalGalaxy;
  engine::Vector2 offsetVerticalGalaxy;
  engine::Vector2 posGalaxyTab;
  float scaleGalaxyTab = 0.0f;
  engine::Vector2 sizeGalaxyTab;
  engine::Vector2 offsetHorizontalGalaxyTab;
  engine::Vector2 offsetVerticalGalaxyTab;
  engine::Vector2 posIpad;
  float scaleIpad = 0.0f;
  engine::Vector2 sizeIpad;
  engine::Vector2 offsetHorizontalIpad;
  engine::Vector2 offsetVerticalIpad;
  bool initialized = false;

 private:
  // Values of exactly 0 keep what the scene set.
  void Apply(engine::Vector2 pos, float scale, engine::Vector2 size, engine::Vector2 offsetHorizontal,
             engine::Vector2 offsetVertical);
};
