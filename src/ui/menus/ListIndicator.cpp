/*
 * Fills a row of dots either from existing children in Awake or from clones in Init, depending on
 * UsePrepared. Show repaints the whole row, and Move steps the current index and goes through
 * Show.
 */
#include "ui/menus/ListIndicator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

void ListIndicator::Awake() {
  if (!UsePrepared) return;
  std::vector<engine::Image*> found;
  GetGameObject()->GetComponentsInChildren(found, true);
  // Every image found becomes a dot, so a decorative one would shift the indices.
  dots.assign(found.begin(), found.end());
  count = static_cast<int>(dots.size());
}

void ListIndicator::Init(int dotCount) {
  // A later call with another count keeps the first row.
  if (UsePrepared || !dots.empty() || IndicatorObject == nullptr) return;
  count = dotCount;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* clone = engine::Instantiate(*IndicatorObject, GetTransform());
    dots.emplace_back(clone->GetComponent<engine::Image>());
    clone->SetActive(true);
  }
  // The template is not in dots, so left visible it would look like an extra one.
  IndicatorObject->SetActive(false);
}

engine::Image* ListIndicator::Dot(int index) const {
  return index >= 0 && index < static_cast<int>(dots.size()) ? dots[static_cast<std::size_t>(index)].Get() : nullptr;
}

void ListIndicator::Show(int index) {
  // An index outside the row is kept as current but leaves every dot unlit.
  current = index;
  for (const auto& dot : dots) {
    if (dot != nullptr) dot->SetColor(deselectedColor);
  }
  if (engine::Image* lit = Dot(index)) lit->SetColor(selectedColor);
}

void ListIndicator::Move(bool forward) {
  current += forward ? 1 : -1;
  if (current >= count) {
    // With three dots, a step forward from 2 gives 3, which is set back to 2 without repainting.
    current = count - 1;
    return;
  }
  if (current <= -1) {
    current = 0;
    return;
  }
  Show(current);
}
