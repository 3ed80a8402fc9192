#pragma once

#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

// Gives a UI button its pressed look and feel: while a finger is down the
// button shrinks, its shadows draw in and the phone gives a short buzz; a
// release snaps it back. A button can also be held pressed.
class UIButtonAnimation : public engine::ComponentClone<UIButtonAnimation>,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // Holds the pressed colour and scale every frame until ReleaseClicked.
  void StayClicked();
  // Normal colour and scale; stops holding. Shadows are not touched.
  void ReleaseClicked();

  void Awake() override;
  // A button switched off mid-press gets no release: it lets go here.
  void OnDisable() override;

  engine::Ref<engine::RectTransform> rectTransform;
  float decreaseScale = 0.05f;
  // A press buzzes for 30 ms (unless the sound is muted).
  bool playButtonSound = true;
  bool decreaseShadow = true;
  engine::Vector2 clickedShadowDist;
  std::vector<engine::ObjectRef<engine::Shadow>> shadows;
  engine::Vector3 initScale;
  engine::Vector3 clickedScale;
  engine::Ref<engine::Button> button;
  std::vector<engine::Vector2> initShadowDists;
  engine::SequenceHandle pressRoutine;
  engine::SequenceHandle stayClickedRoutine;

 private:
  engine::Sequence PressRoutine();
  engine::Sequence StayClickedRoutine();
  // Scale and shadows back to their captured values.
  void Restore();
  void SetTargetColor(bool pressed);

  engine::NotCopied<bool> pressed_;
  bool missingButtonLogged_ = false;
};
