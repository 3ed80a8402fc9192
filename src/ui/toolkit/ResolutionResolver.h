#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/toolkit/ResolutionInfo.h"

// Fits one UI element to the device's screen class once, when it is created:
// the record of the class is applied and stays readable as CurResolutionInfo.
class ResolutionResolver : public engine::ComponentClone<ResolutionResolver> {
 public:
  // Fits the element the first time; every later call does nothing, also
  // when the first found no screen class.
  void Init();
  // The record applied, one of the four below; null until one was applied.
  const ResolutionInfo* CurResolutionInfo() const { return current_ ? &(this->*current_) : nullptr; }

  void Awake() override;

  engine::Ref<engine::Transform> cachedTransform;
  engine::Ref<engine::RectTransform> rectTransform;
  bool initialized = false;
  ResolutionInfo standard;
  ResolutionInfo galaxy;
  ResolutionInfo galaxyTab;
  ResolutionInfo ipad;

 private:
  void Apply(ResolutionInfo ResolutionResolver::* record);

  // A member pointer, so a copied component refers to its own record.
  ResolutionInfo ResolutionResolver::* current_ = nullptr;
};
