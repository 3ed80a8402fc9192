/*
 * Combines nested groups by walking from an object up through its ancestors on every query, so no
 * combined value is stored. Changes to alpha, the ignore flag or the enabled state make the
 * canvases walk their trees again, while the interactable and raycast flags are just read by the
 * next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Calls visit on each enabled group from object up, until a group ignores its
// parents or visit returns false.
template <class F>
void ForEachGroupUp(const GameObject& object, F&& visit) {
  for (const Transform* t = object.GetTransform(); t != nullptr; t = t->Parent()) {
    const CanvasGroup* group = t->GetGameObject()->GetComponent<CanvasGroup>();
    // A disabled group is skipped before its ignore flag is read, so it cannot cut the chain.
    if (group == nullptr || !group->Enabled()) continue;
    if (!visit(*group)) return;
    // Tested after the visit, so an ignoring group's own settings still count.
    if (group->IgnoreParentGroups()) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  // NaN becomes 0; stored as it is, it would never equal itself and every repeated call would mark
  // the tree.
  const float held = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
  if (held == alpha_) return;
  alpha_ = held;
  Canvas::MarkTreeChanged(GetTransform());
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  ignoreParentGroups_ = ignore;
  Canvas::MarkTreeChanged(GetTransform());
}

void CanvasGroup::OnEnable() { Canvas::MarkTreeChanged(GetTransform()); }

void CanvasGroup::OnDisable() { Canvas::MarkTreeChanged(GetTransform()); }

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroupUp(object, [&alpha](const CanvasGroup& group) {
    // Alphas of 0.5 and 0.5 give 0.25; with no group the result stays 1.
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForEachGroupUp(object, [&interactable](const CanvasGroup& group) {
    if (!group.Interactable()) interactable = false;
    // False ends the walk, as one non-interactable group settles the answer.
    return interactable;
  });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroupUp(object, [&blocks](const CanvasGroup& group) {
    if (!group.BlocksRaycasts()) blocks = false;
    return blocks;
  });
  return blocks;
}

}  // namespace engine
