#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class Getter>
float Property(const RectTransform& rect, float fallback, Getter&& get) {
  const GameObject& object = *rect.GetGameObject();
  float value = fallback;
  int priority = -1000000;
  for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
    Component* component = object.ComponentAt(i);
    if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
    const auto* element = ComponentCast<const ILayoutElement>(component);
    if (element == nullptr) continue;
    const float candidate = get(*element);
    if (candidate < 0.0f) continue;
    const int elementPriority = element->LayoutPriority();
    if (elementPriority > priority) {
      value = candidate;
      priority = elementPriority;
    } else if (elementPriority == priority && candidate > value) {
      value = candidate;
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.MinWidth(); })
                   : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred =
      axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredHeight(); });
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                   : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const GameObject& object = *rect.GetGameObject();
  for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
    Component* component = object.ComponentAt(i);
    if (component->IsDestroyed() || !component->Enabled()) continue;
    if (const auto* ignorer = ComponentCast<const ILayoutIgnorer>(component)) {
      if (ignorer->IgnoreLayout()) return true;
    }
  }
  return false;
}

}  // namespace engine
