/*
 * Generates ellipsoid, box and cone meshes from a few sizes. Each shape method only lists vertices
 * and index triples, without care for their winding, and hands both to Finish, which turns the
 * triangles outward and completes the mesh. That works because the shapes are convex and each
 * passes a centre that lies inside it.
 */
#include "app/content/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"

// A triangle faces outward when its normal points the same way as the line from the centre to its
// middle. This holds for convex shapes with the centre strictly inside; in a hollow or bent shape
// some faces would be turned wrongly.
std::shared_ptr<engine::Mesh> MeshBuilder::Finish(std::string name,
                                                  const std::vector<engine::Vector3>& vertices,
                                                  std::vector<std::int32_t> triangles,
                                                  const engine::Vector3& centre) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const engine::Vector3& a = vertices[static_cast<std::size_t>(triangles[i])];
    const engine::Vector3& b = vertices[static_cast<std::size_t>(triangles[i + 1])];
    const engine::Vector3& c = vertices[static_cast<std::size_t>(triangles[i + 2])];
    const engine::Vector3 normal = engine::Vector3::Cross(b - a, c - a);
    const engine::Vector3 outward = (a + b + c) / 3.0f - centre;
    // Swapping two corners reverses the cross product and so the facing. A product of exactly
    // zero, as for a triangle without area, leaves the order alone.
    if (engine::Vector3::Dot(normal, outward) < 0.0f) std::swap(triangles[i + 1], triangles[i + 2]);
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName(std::move(name));
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  // Normals follow from the winding, so they are computed after the corrected triangles are set.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<engine::Mesh> MeshBuilder::Ellipsoid(std::string name, const engine::Vector3& radii,
                                                     int segments, int rings) {
  // Fewer than three segments enclose no volume, and fewer than two rings leave nothing but the
  // poles.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<engine::Vector3> vertices;
  // Each ring, poles included, stores a full set of segments, which keeps the index arithmetic
  // below uniform. The default 16 segments and 10 rings give 11 * 16 = 176 vertices.
  vertices.reserve(static_cast<std::size_t>((rings + 1) * segments));
  for (int ring = 0; ring <= rings; ++ring) {
    // Runs from 0 at the +y pole to PI at the -y pole.
    const float polar = engine::Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
    for (int segment = 0; segment < segments; ++segment) {
      const float around =
          2.0f * engine::Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
      vertices.push_back({radii.x * std::sin(polar) * std::cos(around), radii.y * std::cos(polar),
                          radii.z * std::sin(polar) * std::sin(around)});
    }
  }
  std::vector<std::int32_t> triangles;
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      // The last segment joins back to the first vertex of its ring, so there is no doubled seam
      // and the shading runs smoothly across it. With 16 segments, ring 1 and segment 15 give a =
      // 31, b = 16, c = 47, d = 32.
      const int next = (segment + 1) % segments;
      const int a = ring * segments + segment;
      const int b = ring * segments + next;
      const int c = (ring + 1) * segments + segment;
      const int d = (ring + 1) * segments + next;
      // The rings at the poles collapse to a point: skip their empty triangles.
      if (ring != 0) triangles.insert(triangles.end(), {a, b, c});
      // In the first band a and b are the same point, in the last band c and d are, so each of
      // these bands adds one triangle per segment instead of two.
      if (ring != rings - 1) triangles.insert(triangles.end(), {b, d, c});
    }
  }
  return Finish(std::move(name), vertices, std::move(triangles), engine::Vector3::Zero());
}

std::shared_ptr<engine::Mesh> MeshBuilder::Box(std::string name, const engine::Vector3& size) {
  const engine::Vector3 h = size * 0.5f;
  std::vector<engine::Vector3> vertices;
  std::vector<std::int32_t> triangles;
  // Four corners per face so each face keeps flat normals.
  const engine::Vector3 faces[6][4] = {
      {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}},
      {{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}},
      {{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}},
      {{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}},
      {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}},
      {{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}},
  };
  for (const auto& face : faces) {
    // Taken before the face's corners are added, so it is the index of the first of them. The
    // third face starts at 8 and yields 8, 9, 10 and 8, 10, 11. The corners run round the face, so
    // both triangles share its diagonal.
    const auto first = static_cast<std::int32_t>(vertices.size());
    vertices.insert(vertices.end(), std::begin(face), std::end(face));
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return Finish(std::move(name), vertices, std::move(triangles), engine::Vector3::Zero());
}

// The centre given to Finish must lie above the base. From the origin, which is in the base plane,
// the line to a base triangle is at right angles to its normal, the product is zero and the facing
// could not be decided.
std::shared_ptr<engine::Mesh> MeshBuilder::Cone(std::string name, float radius, float length, int segments) {
  segments = std::max(segments, 3);
  std::vector<engine::Vector3> vertices;
  std::vector<std::int32_t> triangles;
  // Fixed indices: 0 is the apex, 1 the middle of the base, and the rim starts at 2.
  vertices.push_back({0.0f, 0.0f, length});
  vertices.push_back(engine::Vector3::Zero());
  for (int segment = 0; segment < segments; ++segment) {
    const float around =
        2.0f * engine::Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
    vertices.push_back({radius * std::cos(around), radius * std::sin(around), 0.0f});
  }
  for (int segment = 0; segment < segments; ++segment) {
    const int a = 2 + segment;
    // Wraps to the first rim vertex: with 12 segments the last pair is 13 and 2.
    const int b = 2 + (segment + 1) % segments;
    // One side triangle and one base triangle per segment. They share the rim vertices, so the
    // normals there blend between side and base.
    triangles.insert(triangles.end(), {0, a, b, 1, b, a});
  }
  // The centre of mass of a cone lies a quarter of the way up from its base.
  return Finish(std::move(name), vertices, std::move(triangles), {0.0f, 0.0f, length * 0.25f});
}
