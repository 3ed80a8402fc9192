#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

// Builds the basic solids the scenes are modelled from, so the game ships
// without model files: each has unit-length normals, texture coordinates,
// bounds, and front faces wound clockwise seen from outside (the engine's
// convention). Shapes are centred on the origin unless said otherwise.
// Counts below the minimum (3 segments, 2 latitude bands, 1 ring or plane
// segment) and sizes that are not above 0 are logged and raised.
//
// Vertex and triangle counts, for tests and budgets:
//   Sphere(lon, lat):         (lon + 1)(lat + 1) vertices, 2·lon·(lat − 1) triangles
//   Box:                      24 vertices, 12 triangles
//   Capsule(lon, rings):      (lon + 1)(2·rings + 2) vertices, 4·lon·rings triangles
//   Cylinder(segments):       4·segments + 6 vertices, 4·segments triangles
//   Cone(segments):           3·segments + 3 vertices, 2·segments triangles
//   Torus(major, minor):      (major + 1)(minor + 1) vertices, 2·major·minor triangles
//   Plane(x, z):              (x + 1)(z + 1) vertices, 2·x·z triangles
class ProceduralMesh {
 public:
  ProceduralMesh() = delete;

  // A UV sphere; the poles lie on the y axis.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24,
                                      int latitudeSegments = 16);
  // Flat-shaded, one texture square per face.
  static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::One());
  // Upright along y; height is the whole length, caps included (raised to 2·radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                       int longitudeSegments = 24, int hemisphereRings = 8);
  // Upright along y, with flat caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                        int segments = 24);
  // The base at y = −height/2, the tip at +height/2, with a flat base cap.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Lying in the xz plane round the y axis.
  static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.2f,
                                     int majorSegments = 32, int minorSegments = 16);
  // In the xz plane, facing +y, subdivided into a grid (the water surface).
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f,
                                     int xSegments = 10, int zSegments = 10);
};

}  // namespace engine
