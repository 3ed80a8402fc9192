#include "ui/toolkit/RectTransformByResolution.h"

#include "data/DeviceManager.h"
#include "engine/scene/ReferenceMap.h"
#include "ui/toolkit/RectTransformExtensions.h"

void RectTransformByResolution::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  Init();
}

void RectTransformByResolution::RemapReferences(engine::ReferenceMap& map) {
  engine::ComponentClone<RectTransformByResolution>::RemapReferences(map);
  map.Remap(rectTransform);
}

void RectTransformByResolution::Init() {
  if (initialized) return;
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
  if (!(pos.x == 0.0f && pos.y == 0.0f)) {
    const engine::Vector2 current = rectTransform->AnchoredPosition();
    rectTransform->SetAnchoredPosition({pos.x != 0.0f ? pos.x : current.x, pos.y != 0.0f ? pos.y : current.y});
  }
  if (scale != 0.0f) rectTransform->SetLocalScale({scale, scale, scale});
  if (!(size.x == 0.0f && size.y == 0.0f)) {
    const engine::Vector2 current = rectTransform->SizeDelta();
    rectTransform->SetSizeDelta({size.x != 0.0f ? size.x : current.x, size.y != 0.0f ? size.y : current.y});
  }
  if (offsetHorizontal.x != 0.0f) RectTransformExtensions::SetLeft(rectTransform, offsetHorizontal.x);
  if (offsetHorizontal.y != 0.0f) RectTransformExtensions::SetRight(rectTransform, offsetHorizontal.y);
  if (offsetVertical.x != 0.0f) RectTransformExtensions::SetTop(rectTransform, offsetVertical.x);
  if (offsetVertical.y != 0.0f) RectTransformExtensions::SetBottom(rectTransform, offsetVertical.y);
}
