#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The scene data of a ListIndicator, copied whole with it.
struct ListIndicatorSettings {
  // The dots are the images already among the children.
  bool UsePrepared = true;
  // A dot to clone when the dots are not prepared.
  engine::Ref<engine::GameObject> IndicatorObject;
  engine::Color selectedColor = engine::Color::White();
  engine::Color deselectedColor = engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
};

// A row of page dots, one lit.
class ListIndicator : public engine::ComponentClone<ListIndicator>, public ListIndicatorSettings {
 public:
  ListIndicator() = default;
  ListIndicator(const ListIndicator& o) : ComponentClone<ListIndicator>(o), ListIndicatorSettings(o) {}

  // Clones count dots, once, when they are not prepared.
  void Init(int count);
  void Show(int index);
  // One dot forward or back, stopping at the ends.
  void Move(bool forward);

  int Count() const { return count; }
  int Current() const { return current; }
  engine::Image* Dot(int index) const;

  void Awake() override;

 private:
  int count = 0;
  std::vector<engine::Ref<engine::Image>> dots;
  int current = 0;
};
