#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// One vertex of a UI graphic's mesh, in the graphic's local space.
struct UIVertex {
  Vector3 position;
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;

  // A white vertex at the origin facing the viewer: the start of every new vertex.
  static UIVertex SimpleVert() { return UIVertex{}; }
};

}  // namespace engine
