#pragma once

#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace scenetest {

// The plain box test, against one camera as it is, that the renderers'
// culling answers must agree with: a box is seen unless it lies wholly
// outside one of the view's side, near or far planes.
inline bool BoxSeenBy(const engine::Camera& camera, const engine::Bounds& b) {
  const engine::Matrix4x4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  const engine::Vector4 rows[4] = {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      const engine::Vector4& a = rows[3];
      const engine::Vector4& o = rows[axis];
      const engine::Vector4 p(a.x + sign * o.x, a.y + sign * o.y, a.z + sign * o.z, a.w + sign * o.w);
      const float reach = b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) + b.extents.z * std::fabs(p.z);
      if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0.0f) return false;
    }
  }
  return true;
}

}  // namespace scenetest
