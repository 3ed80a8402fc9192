/*
 * Asks DeviceManager for the screen class, picks the matching one of four layout records and
 * writes its non-zero values to the object's transform and rectangle. Awake stores both components
 * before it calls Init, and a flag in Init turns later calls into no-ops.
 */
#include "ui/toolkit/ResolutionResolver.h"

#include "data/DeviceManager.h"
#include "ui/toolkit/RectTransformExtensions.h"

void ResolutionResolver::Awake() {
  cachedTransform = GetTransform();
  rectTransform = GetComponent<engine::RectTransform>();
  Init();
}

void ResolutionResolver::Init() {
  if (initialized) return;
  initialized = true;
  // The tests run in this order and the first that holds decides.
  if (DeviceManager::StandardScreen()) {
    Apply(&ResolutionResolver::standard);
  } else if (DeviceManager::GalaxyScreen()) {
    Apply(&ResolutionResolver::galaxy);
  } else if (DeviceManager::GalaxyTabScreen()) {
    Apply(&ResolutionResolver::galaxyTab);
  } else if (DeviceManager::IpadScreen()) {
    Apply(&ResolutionResolver::ipad);
  }
}

void ResolutionResolver::Apply(ResolutionInfo ResolutionResolver::* record) {
  current_ = record;
  const ResolutionInfo& info = this->*record;
  // Init is public, so it can get here before Awake has stored the transform.
  if (cachedTransform == nullptr) cachedTransform = GetTransform();

  // Position, size and edges are rectangle values: a plain object takes the scale only.
  if (info.Scale != 0.0f) cachedTransform->SetLocalScale({info.Scale, info.Scale, info.Scale});
  RectTransformExtensions::ApplyNonZero(rectTransform, info.Pos, info.Size, info.OffsetHorizontal,
                                        info.OffsetVertical);
}
