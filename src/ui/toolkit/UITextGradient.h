#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/BaseMeshEffect.h"

// Tints every character of a UI text with the same two-colour gradient along
// a direction given as an angle.
class UITextGradient : public engine::ComponentClone<UITextGradient, engine::BaseMeshEffect> {
 public:
  void ModifyMesh(engine::VertexHelper& vertices) override;

  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0.0f;
};
