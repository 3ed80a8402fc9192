#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/BaseMeshEffect.h"

// Tints every character of a UI text with the same four corner colours, by
// each vertex's place among its character's four.
class UITextCornersGradient : public engine::ComponentClone<UITextCornersGradient, engine::BaseMeshEffect> {
 public:
  void ModifyMesh(engine::VertexHelper& vertices) override;

  engine::Color m_topLeftColor = engine::Color::White();
  engine::Color m_topRightColor = engine::Color::White();
  engine::Color m_bottomRightColor = engine::Color::White();
  engine::Color m_bottomLeftColor = engine::Color::White();
};
