#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

// Scene data of an object grid.
struct ObjectGridSettings {
  // At least 1; a grid with none lays nothing out.
  int columnNum = 1;
  // World distance between neighbouring cells: x between columns, y between rows.
  engine::Vector2 interval;
  // Local scale every child gets on all three axes.
  float childScale = 1.0f;
};

// Lays the direct children of its object out in rows and columns, centred
// on the object, every frame; children added or removed are followed.
class ObjectGrid : public engine::ComponentClone<ObjectGrid>, public ObjectGridSettings {
 public:
  ObjectGrid() = default;
  ObjectGrid(const ObjectGrid& o) : ComponentClone(o), ObjectGridSettings(o) {}

  void Awake() override;
  void Update() override;

  // Places every child, filling rows from the top left.
  void UpdateChildrenPos();
  // The cell of the index in a unit square whose y grows upward.
  engine::Rect GetObjectRect(int index) const;
  void SetObejctActive(int index, bool active);
  // Also sets the animator bool of that name on the child to true, whatever `active` is.
  void SetObejctActive(int index, bool active, std::string_view parameterName);
  void SetObjectsActive(bool active);

  const std::vector<engine::ObjectRef<engine::GameObject>>& Children() const { return children; }
  float RowNum() const { return rowNum; }

 private:
  void RefreshChildren();
  engine::GameObject* ChildAt(int index) const;
  bool HasColumns();

  std::vector<engine::ObjectRef<engine::GameObject>> children;
  float rowNum = 0.0f;
  bool columnsLogged = false;
};
