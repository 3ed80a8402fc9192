#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

// Small procedural meshes for the creature models until the art kit brings
// its own: a stretched sphere for bodies, boxes for fins and cones for
// snouts, bills and tails. Every mesh is convex, centred on the origin (the
// cone on its base), faces outward and has its normals and bounds set.
class MeshBuilder {
 public:
  // A sphere scaled by radii; segments around the y axis, rings from pole to pole.
  static std::shared_ptr<engine::Mesh> Ellipsoid(std::string name, const engine::Vector3& radii,
                                                 int segments = 16, int rings = 10);
  static std::shared_ptr<engine::Mesh> Box(std::string name, const engine::Vector3& size);
  // Base circle of the radius in the xy plane, apex at z = length.
  static std::shared_ptr<engine::Mesh> Cone(std::string name, float radius, float length, int segments = 12);

 private:
  // Turns every triangle to face away from the centre, sets normals and bounds.
  static std::shared_ptr<engine::Mesh> Finish(std::string name, const std::vector<engine::Vector3>& vertices,
                                              std::vector<std::int32_t> triangles,
                                              const engine::Vector3& centre);
};
