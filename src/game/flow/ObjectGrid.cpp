/*
 * Arranges an object's children in a grid by setting their world positions and local scales.
 * Update gathers the children anew and then places them, so the list is at most a frame old when
 * the activation methods look up an index in it. The number of rows for GetObjectRect is taken
 * once in Awake, while the layout works out its own from the current children.
 */
#include "game/flow/ObjectGrid.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

void ObjectGrid::Awake() {
  RefreshChildren();
  const int count = static_cast<int>(children.size());
  rowNum = columnNum > 0 ? static_cast<float>(count / columnNum + 1) : 0.0f;
}

void ObjectGrid::Update() {
  RefreshChildren();
  UpdateChildrenPos();
}

void ObjectGrid::RefreshChildren() {
  const engine::Transform* transform = GetTransform();
  children.clear();
  for (int i = 0; i < transform->ChildCount(); ++i) children.emplace_back(transform->GetChild(i)->GetGameObject());
}

// Guards the division by columnNum in the layout. Update asks every frame, so the warning is
// logged once and the flag silences the rest.
bool ObjectGrid::HasColumns() {
  if (columnNum > 0) return true;
  if (!columnsLogged) {
    columnsLogged = true;
    engine::Log::Warning("ObjectGrid " + GetGameObject()->Name() + ": columnNum " + std::to_string(columnNum) +
                         " lays nothing out");
  }
  return false;
}

void ObjectGrid::UpdateChildrenPos() {
  if (!HasColumns()) return;
  const int n = static_cast<int>(children.size());
  const int c = columnNum;
  // Whole rows plus one for the remainder: 7 children in 3 columns give 3 rows.
  const int rows = n / c + 1;
  const engine::Vector3 p = GetTransform()->Position();
  // The first column lies half the grid's width to the left: 3 columns at an interval of 2 span 4
  // units, so they stand at -2, 0 and 2 from the object.
  const float originX = p.x - (interval.x * static_cast<float>(c) - interval.x) * 0.5f;
  const float originY = p.y + (interval.y * static_cast<float>(rows) - interval.y) * 0.5f;
  const engine::Vector3 scale(childScale, childScale, childScale);
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < c; ++k) {
      const int index = r * c + k;
      if (index >= n) break;
      engine::GameObject* child = children[static_cast<std::size_t>(index)].Get();
      // A child that is gone leaves its cell empty; the others keep their places.
      if (child == nullptr) continue;
      engine::Transform* t = child->GetTransform();
      t->SetPosition(engine::Vector3(originX + interval.x * static_cast<float>(k),
                                     originY - interval.y * static_cast<float>(r), 0.0f));
      t->SetLocalScale(scale);
    }
  }
}

engine::Rect ObjectGrid::GetObjectRect(int index) const {
  if (columnNum <= 0 || rowNum <= 0.0f) return {};
  const float size = 1.0f / static_cast<float>(columnNum);
  const float x = size * static_cast<float>(index % columnNum);
  // Rows count from the top while y grows upward, so the row is subtracted: with 3 columns and 3
  // rows, index 0 gets y 2/3 and index 4 gets x 1/3 and y 1/3.
  const float y = (1.0f / rowNum) * (rowNum - static_cast<float>(index / columnNum + 1));
  return {x, y, size, size};
}

// Indices come from callers, so a wrong one is logged and answered with null, which both
// SetObejctActive overloads turn into doing nothing.
engine::GameObject* ObjectGrid::ChildAt(int index) const {
  if (index < 0 || index >= static_cast<int>(children.size())) {
    engine::Log::Warning("ObjectGrid " + GetGameObject()->Name() + ": no child " + std::to_string(index));
    return nullptr;
  }
  return children[static_cast<std::size_t>(index)].Get();
}

void ObjectGrid::SetObejctActive(int index, bool active) {
  if (engine::GameObject* child = ChildAt(index)) child->SetActive(active);
}

void ObjectGrid::SetObejctActive(int index, bool active, std::string_view parameterName) {
  engine::GameObject* child = ChildAt(index);
  if (child == nullptr) return;
  child->SetActive(active);
  if (auto* animator = child->GetComponent<engine::Animator>()) animator->SetBool(parameterName, true);
}

void ObjectGrid::SetObjectsActive(bool active) {
  for (const auto& child : children) {
    if (engine::GameObject* object = child.Get()) object->SetActive(active);
  }
}
