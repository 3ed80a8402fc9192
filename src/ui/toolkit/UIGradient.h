#pragma once

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/BaseMeshEffect.h"

// Tints a UI graphic with a two-colour gradient across its rectangle along a
// direction given as an angle (0: bottom to top, 90: left to right).
class UIGradient : public engine::ComponentClone<UIGradient, engine::BaseMeshEffect> {
 public:
  void ModifyMesh(engine::VertexHelper& vertices) override;

  // The far end of the gradient (the top at angle 0).
  engine::Color m_color1 = engine::Color::White();
  // The near end (the bottom at angle 0).
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0.0f;
  // False: the direction is corrected for the rectangle's aspect ratio.
  bool m_ignoreRatio = true;
};
