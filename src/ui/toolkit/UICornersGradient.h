#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/BaseMeshEffect.h"

// Tints a UI graphic with one colour per corner of its rectangle, blended
// across it by each vertex's position.
class UICornersGradient : public engine::ComponentClone<UICornersGradient, engine::BaseMeshEffect> {
 public:
  void ModifyMesh(engine::VertexHelper& vertices) override;

  engine::Color m_topLeftColor = engine::Color::White();
  engine::Color m_topRightColor = engine::Color::White();
  engine::Color m_bottomRightColor = engine::Color::White();
  engine::Color m_bottomLeftColor = engine::Color::White();
};
