#include "engine/ui/Outline.h"

namespace engine {

void Outline::AddCopies(VertexHelper& vertices) {
  const int count = vertices.CurrentVertCount();
  if (count == 0) return;
  const Vector2 d = EffectDistance();
  AppendCopy(vertices, count, {d.x, d.y});
  AppendCopy(vertices, count, {d.x, -d.y});
  AppendCopy(vertices, count, {-d.x, d.y});
  AppendCopy(vertices, count, {-d.x, -d.y});
  DrawCopiesBehind(vertices, count, 4);
}

}  // namespace engine
