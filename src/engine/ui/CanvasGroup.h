#pragma once

#include "engine/scene/ComponentClone.h"

namespace engine {

class GameObject;

// Settings shared by a UI subtree: its alpha multiplies into every graphic
// below it (and into nested groups' alphas), interactable false makes every
// selectable below it non-interactable, blocksRaycasts false lets pointer
// rays pass through every graphic below it. A group that ignores parent
// groups starts the chain afresh. A disabled group has no effect.
class CanvasGroup : public ComponentClone<CanvasGroup> {
 public:
  float Alpha() const { return alpha_; }
  // Held to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  // The combined effect of the groups on object and above it.
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
