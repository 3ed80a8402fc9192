#pragma once

#include <array>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIVertex.h"

// Draws one straight line under a UI text as a quad appended to the text's
// own mesh, textured with the middle of the font's "*" glyph.
class Underline : public engine::ComponentClone<Underline, engine::BaseMeshEffect> {
 public:
  void ModifyMesh(engine::VertexHelper& vertices) override;
  // Puts "*" into the font's texture at the text's size and style.
  void RequestFillGlyph();
  // The centre of the "*" glyph in the font texture; (0, 0) when the font cannot give it.
  engine::Vector2 GetFillUV();

  void Awake() override;
  void OnDestroy() override;

  engine::ObjectRef<engine::Text> text;
  engine::Color UnderlineColor = engine::Color::Black();
  // How far the line's top edge lies below the mean bottom of the first and last characters.
  float LineOffset = 1.0f;
  float LineThickness = 2.0f;

  // Shared by every underline: rebuilds run one at a time on the UI thread.
  static std::vector<engine::UIVertex> StreamBuffer;
  static std::array<engine::UIVertex, 4> QuadBuffer;

 private:
  engine::NotCopied<engine::Subscription> materialListener_;
};
