#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

// A drop shadow: a copy of the graphic's mesh moved by effectDistance and
// coloured effectColor, drawn behind it. The copy's vertices are appended
// after the graphic's own (whose indices stay as they were); its triangles
// come first in the triangle list, so it is drawn first.
class Shadow : public ComponentClone<Shadow, BaseMeshEffect> {
 public:
  static constexpr float kMaxEffectDistance = 600.0f;

  Color EffectColor() const { return effectColor_; }
  void SetEffectColor(const Color& color);
  // Each component is held to ±kMaxEffectDistance.
  Vector2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance);
  // When true the copy's alpha is effectColor's alpha times the vertex's own.
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool useGraphicAlpha);

  void ModifyMesh(VertexHelper& vertices) override;
  void ModifyMeshForRoom(VertexHelper& vertices) override;

 protected:
  // The copies the effect draws behind the mesh: one for a shadow.
  virtual void AddCopies(VertexHelper& vertices);
  // Appends one shadow copy of the first `count` vertices at the offset;
  // returns the index of its first vertex.
  int AppendCopy(VertexHelper& vertices, int count, Vector2 offset) const;
  // Draws the copies (each `count` vertices long, appended in order after
  // the original) behind the original's triangles.
  static void DrawCopiesBehind(VertexHelper& vertices, int count, int copies);

 private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
