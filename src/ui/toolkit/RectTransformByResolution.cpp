/*
 * Chooses one set of layout values by screen class and applies it to the element a single time.
 * The classes are tested in a fixed order and the first match wins; when none matches, the scene's
 * layout stays. Awake fetches the rectangle before calling Init, since Apply needs it.
 */
#include "ui/toolkit/RectTransformByResolution.h"

#include "data/DeviceManager.h"
#include "ui/toolkit/RectTransformExtensions.h"

void RectTransformByResolution::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  Init();
}

void RectTransformByResolution::Init() {
  if (initialized) return;
  // Init spends its single run here even if Apply then finds no rectangle, so rectTransform must
  // be set before the first call.
  initialized = true;
  if (DeviceManager::StandardScreen()) {
    Apply(posStandard, scaleStandard, sizeStandard, offsetHorizontalStandard, offsetVerticalStandard);
  } else if (DeviceManager::GalaxyScreen()) {
    Apply(posGalaxy, scaleGalaxy, sizeGalaxy, offsetHorizontalGalaxy, offsetVerticalGalaxy);
  } else if (DeviceManager::GalaxyTabScreen()) {
    Apply(posGalaxyTab, scaleGalaxyTab, sizeGalaxyTab, offsetHorizontalGalaxyTab, offsetVerticalGalaxyTab);
  } else if (DeviceManager::IpadScreen()) {
    Apply(posIpad, scaleIpad, sizeIpad, offsetHorizontalIpad, offsetVerticalIpad);
  }
}

void RectTransformByResolution::Apply(engine::Vector2 pos, float scale, engine::Vector2 size,
                                      engine::Vector2 offsetHorizontal, engine::Vector2 offsetVertical) {
  if (rectTransform == nullptr) return;
  // The scale is independent of the rectangle's values, so it may go first.
  if (scale != 0.0f) rectTransform->SetLocalScale({scale, scale, scale});
  RectTransformExtensions::ApplyNonZero(rectTransform, pos, size, offsetHorizontal, offsetVertical);
}
