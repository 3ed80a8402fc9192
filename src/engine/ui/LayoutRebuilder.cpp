#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<ObjectRef<RectTransform>>& Pending() {
  static std::vector<ObjectRef<RectTransform>> pending;
  return pending;
}

// True when an enabled component of the object is a T.
template <class T>
bool HasEnabled(const GameObject& object) {
  for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
    Component* component = object.ComponentAt(i);
    if (component->IsDestroyed() || !component->Enabled()) continue;
    if (ComponentCast<T>(component) != nullptr) return true;
  }
  return false;
}

template <class T, class F>
void ForEachEnabled(GameObject& object, F&& call) {
  for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
    Component* component = object.ComponentAt(i);
    if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
    if (T* typed = ComponentCast<T>(component)) call(*typed);
  }
}

void CalculateInputs(RectTransform& rect, bool horizontal) {
  GameObject& object = *rect.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  for (int i = 0, n = rect.ChildCount(); i < n; ++i) {
    if (auto* child = RectTransform::Of(rect.GetChild(i))) CalculateInputs(*child, horizontal);
  }
  ForEachEnabled<ILayoutElement>(object, [horizontal](ILayoutElement& element) {
    if (horizontal) {
      element.CalculateLayoutInputHorizontal();
    } else {
      element.CalculateLayoutInputVertical();
    }
  });
}

void Control(RectTransform& rect, bool horizontal) {
  GameObject& object = *rect.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  const auto set = [horizontal](ILayoutController& controller) {
    if (horizontal) {
      controller.SetLayoutHorizontal();
    } else {
      controller.SetLayoutVertical();
    }
  };
  ForEachEnabled<ILayoutSelfController>(object, set);
  ForEachEnabled<ILayoutController>(object, [&set](ILayoutController& controller) {
    if (dynamic_cast<ILayoutSelfController*>(&controller) == nullptr) set(controller);
  });
  for (int i = 0, n = rect.ChildCount(); i < n; ++i) {
    if (auto* child = RectTransform::Of(rect.GetChild(i))) Control(*child, horizontal);
  }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (rect.IsDestroyed()) return;
  RectTransform* root = &rect;
  for (RectTransform* parent = rect.ParentRect(); parent != nullptr; parent = parent->ParentRect()) {
    if (!HasEnabled<ILayoutGroup>(*parent->GetGameObject())) break;
    root = parent;
  }
  auto& pending = Pending();
  for (const auto& entry : pending) {
    if (entry.Get() == root) return;
  }
  pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  if (root.IsDestroyed()) return;
  CalculateInputs(root, true);
  Control(root, true);
  CalculateInputs(root, false);
  Control(root, false);
}

void LayoutRebuilder::RebuildPending() {
  auto& pending = Pending();
  // A rebuild may mark more roots: they run in this same pass, each root once.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    RectTransform* root = pending[i].Get();
    if (root != nullptr) ForceRebuildLayoutImmediate(*root);
  }
  pending.clear();
}

bool LayoutRebuilder::IsPending(const RectTransform& rect) {
  for (const auto& entry : Pending()) {
    if (entry.Get() == &rect) return true;
  }
  return false;
}

void LayoutRebuilder::ResetForTests() { Pending().clear(); }

}  // namespace engine
