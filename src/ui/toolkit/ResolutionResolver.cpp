#include "ui/toolkit/ResolutionResolver.h"

#include "data/DeviceManager.h"
#include "engine/scene/ReferenceMap.h"
#include "ui/toolkit/RectTransformExtensions.h"

void ResolutionResolver::Awake() {
  cachedTransform = GetTransform();
  rectTransform = GetComponent<engine::RectTransform>();
  Init();
}

void ResolutionResolver::RemapReferences(engine::ReferenceMap& map) {
  engine::ComponentClone<ResolutionResolver>::RemapReferences(map);
  map.Remap(cachedTransform);
  map.Remap(rectTransform);
}

void ResolutionResolver::Init() {
  if (initialized) return;
  initialized = true;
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
  if (cachedTransform == nullptr) cachedTransform = GetTransform();

  // Position, size and edges are rectangle values: a plain object takes the scale only.
  if (rectTransform != nullptr && !(info.Pos.x == 0.0f && info.Pos.y == 0.0f)) {
    const engine::Vector2 current = rectTransform->AnchoredPosition();
    SetPosition({info.Pos.x != 0.0f ? info.Pos.x : current.x, info.Pos.y != 0.0f ? info.Pos.y : current.y, 0.0f});
  }
  if (info.Scale != 0.0f) cachedTransform->SetLocalScale({info.Scale, info.Scale, info.Scale});
  if (rectTransform == nullptr) return;

  if (!(info.Size.x == 0.0f && info.Size.y == 0.0f)) {
    const engine::Vector2 size = rectTransform->SizeDelta();
    rectTransform->SetSizeDelta(
        {info.Size.x != 0.0f ? info.Size.x : size.x, info.Size.y != 0.0f ? info.Size.y : size.y});
  }
  if (info.OffsetHorizontal.x != 0.0f) RectTransformExtensions::SetLeft(rectTransform, info.OffsetHorizontal.x);
  if (info.OffsetHorizontal.y != 0.0f) RectTransformExtensions::SetRight(rectTransform, info.OffsetHorizontal.y);
  if (info.OffsetVertical.x != 0.0f) RectTransformExtensions::SetTop(rectTransform, info.OffsetVertical.x);
  if (info.OffsetVertical.y != 0.0f) RectTransformExtensions::SetBottom(rectTransform, info.OffsetVertical.y);
}

void ResolutionResolver::SetPosition(const engine::Vector3& position) {
  if (rectTransform == nullptr) {
    cachedTransform->SetLocalPosition(position);
  } else {
    rectTransform->SetAnchoredPosition(position.ToVector2());
  }
}
