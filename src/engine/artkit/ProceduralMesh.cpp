/*
 * Generates solids as indexed triangle lists. Each shape first repairs its arguments with Positive
 * and AtLeast, then adds vertices to a local MeshBuilder, joins them by index and calls Finish,
 * which fills a new Mesh. Sphere and Capsule share LatitudeGrid, and the flat caps of Cylinder and
 * Cone come from Disc. Vertices are repeated wherever the texture wraps or the shading must break,
 * so neighbouring faces do not always share an index. Winding is settled in one place,
 * MeshBuilder::Triangle, which needs its vertices and normals added beforehand.
 */
#include "engine/artkit/ProceduralMesh.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// The lists a shape is assembled in before they go into the mesh in one go.
struct MeshBuilder {
  // The first three lists run in parallel: one index names a vertex's position, normal and texture
  // coordinate. Add extends them together; pushing to one alone would shift the rest.
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<std::int32_t> triangles;

  // Returns the new vertex's index for use in Triangle and Quad. The normal may have any non-zero
  // length, which Cone relies on for its leaning side normals.
  std::int32_t Add(const Vector3& position, const Vector3& normal, Vector2 texture) {
    vertices.push_back(position);
    normals.push_back(normal.Normalized());
    uv.push_back(texture);
    return static_cast<std::int32_t>(vertices.size() - 1);
  }

  // Winds the triangle clockwise as seen from the side its normals face: in
  // our left-handed space that is when Cross(b - a, c - a) points along them.
  // Deciding it from the geometry keeps every generator free of winding
  // bookkeeping; zero-area triangles keep the given order.
  void Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    const auto at = [this](std::int32_t i) { return vertices[static_cast<std::size_t>(i)]; };
    const auto normal = [this](std::int32_t i) { return normals[static_cast<std::size_t>(i)]; };
    const Vector3 face = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    // The three normals are summed so that corners of a curved surface vote together on the facing
    // side. Swapping b and c reverses the winding and leaves a first.
    if (Vector3::Dot(face, normal(a) + normal(b) + normal(c)) < 0.0f) std::swap(b, c);
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
  }

  // Splits along the diagonal from a to c, so the corners must go round the edge, in either
  // direction. A crossed order would give overlapping triangles.
  void Quad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    // The bounds are derived from the positions, so this comes after SetVertices.
    mesh->RecalculateBounds();
    return mesh;
  }
};

// Guards the counts that later serve as divisors and loop limits: a cylinder asked for 2 segments
// is built with 3 and a warning, since fewer cannot enclose a volume.
int AtLeast(int value, int minimum, const char* what) {
  if (value >= minimum) return value;
  Log::Warning(std::string("ProceduralMesh: ") + what + " " + std::to_string(value) + " raised to " +
               std::to_string(minimum));
  return minimum;
}

// Unlike AtLeast, a bad value becomes the fallback rather than the nearest valid one: a sphere
// radius of -3 turns into 0.5. NaN and infinity are caught too, before they can spread into the
// vertices.
float Positive(float value, float fallback, const char* what) {
  if (std::isfinite(value) && value > 0.0f) return value;
  Log::Warning(std::string("ProceduralMesh: ") + what + " " + std::to_string(value) + " is not above 0; using " +
               std::to_string(fallback));
  return fallback;
}

// A latitude/longitude grid of `rows` rings from the top pole down: ringAngle
// gives a ring's angle from the top pole (its normal), ringOffset the height
// its centre is moved by (the straight part of a capsule). Bands that touch
// a pole become a fan of single triangles.
void LatitudeGrid(MeshBuilder& builder, int longitude, int rows, float radius,
                  float (*ringAngle)(int row, int rows), float (*ringOffset)(int row, int rows, float offset),
                  float offset) {
  // Needs at least 3 rows, a pole at each end and a ring between; Sphere passes latitude + 1 and
  // Capsule 2 * rings + 2, which keep to that.
  for (int row = 0; row < rows; ++row) {
    const float theta = ringAngle(row, rows);  // 0 at the top pole, pi at the bottom one
    const float y = std::cos(theta);
    const float ring = std::sin(theta);
    // Runs one column past the last so the seam exists twice, with u = 0 and u = 1. Sharing one
    // column would squeeze the whole texture backwards into the last wedge.
    for (int column = 0; column <= longitude; ++column) {
      const float phi = kTwoPi * static_cast<float>(column) / static_cast<float>(longitude);
      const Vector3 normal(ring * std::cos(phi), y, ring * std::sin(phi));
      // The offset moves the position only; the normal still points away from the centre of its
      // own cap.
      const Vector3 position = normal * radius + Vector3(0.0f, ringOffset(row, rows, offset), 0.0f);
      // v falls evenly by row, not by distance along the surface, so a capsule's straight band
      // gets the same share of the texture as one ring of a cap.
      const float v = 1.0f - static_cast<float>(row) / static_cast<float>(rows - 1);
      builder.Add(position, normal, Vector2(static_cast<float>(column) / static_cast<float>(longitude), v));
    }
  }
  const int stride = longitude + 1;
  for (int row = 0; row + 1 < rows; ++row) {
    for (int column = 0; column < longitude; ++column) {
      const std::int32_t a = row * stride + column;
      const std::int32_t b = a + 1;
      const std::int32_t c = a + stride + 1;
      const std::int32_t d = a + stride;
      // In the top band a and b both sit on the pole, so the half of the quad with both would have
      // no area. In the last band the same holds for c and d. That is why a sphere of 24 by 16 has
      // 2 * 24 * 15 = 720 triangles, not 768.
      if (row == 0) {
        builder.Triangle(a, c, d);
      } else if (row + 2 == rows) {
        builder.Triangle(a, b, d);
      } else {
        builder.Quad(a, b, c, d);
      }
    }
  }
}

// A disc of `segments` wedges at height y facing up (or down).
void Disc(MeshBuilder& builder, int segments, float radius, float y, bool up) {
  // The cap has vertices of its own with a straight up or down normal, so the rim shades as a hard
  // edge against the side.
  const Vector3 normal = up ? Vector3::Up() : Vector3::Down();
  const std::int32_t centre = builder.Add(Vector3(0.0f, y, 0.0f), normal, Vector2(0.5f, 0.5f));
  for (int i = 0; i <= segments; ++i) {
    const float phi = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    builder.Add(Vector3(c * radius, y, s * radius), normal, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
  }
  // The ring follows the centre in the list, so wedge i uses centre + 1 + i and the next one. The
  // order is the same for both facings because Triangle turns it by the normal.
  for (int i = 0; i < segments; ++i) builder.Triangle(centre, centre + 1 + i, centre + 2 + i);
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
  radius = Positive(radius, 0.5f, "sphere radius");
  const int longitude = AtLeast(longitudeSegments, 3, "sphere longitude segments");
  const int latitude = AtLeast(latitudeSegments, 2, "sphere latitude segments");
  MeshBuilder builder;
  // Rows are evenly spaced in angle: with 16 bands each step is 11.25 degrees. The lambdas capture
  // nothing, as LatitudeGrid takes plain function pointers.
  LatitudeGrid(
      builder, longitude, latitude + 1, radius,
      [](int row, int rows) { return Mathf::PI * static_cast<float>(row) / static_cast<float>(rows - 1); },
      [](int, int, float) { return 0.0f; }, 0.0f);
  return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> ProceduralMesh::Box(const Vector3& size) {
  const Vector3 half(Positive(size.x, 1.0f, "box width") * 0.5f, Positive(size.y, 1.0f, "box height") * 0.5f,
                     Positive(size.z, 1.0f, "box depth") * 0.5f);
  MeshBuilder builder;
  // Each face from its normal and two in-plane axes.
  const Vector3 faces[6][3] = {
      {Vector3::Right(), Vector3::Forward(), Vector3::Up()}, {Vector3::Left(), Vector3::Back(), Vector3::Up()},
      {Vector3::Up(), Vector3::Right(), Vector3::Forward()}, {Vector3::Down(), Vector3::Right(), Vector3::Back()},
      {Vector3::Forward(), Vector3::Left(), Vector3::Up()},  {Vector3::Back(), Vector3::Right(), Vector3::Up()},
  };
  // Faces share no corners, since each needs its own normal for flat shading: 6 times 4 gives 24
  // vertices.
  for (const auto& face : faces) {
    const Vector3 n = face[0];
    const Vector3 u = face[1];
    const Vector3 v = face[2];
    const auto corner = [&](float su, float sv) {
      // p is a corner of the cube from -1 to 1, and scaling by half stretches it. For size (2, 4,
      // 6), the corner (1, -1, -1) lands on (1, -2, -3). The normal stays n, because stretching
      // along the axes does not tilt a face.
      const Vector3 p = n + u * su + v * sv;
      return builder.Add(Vector3::Scale(p, half), n, Vector2(0.5f + 0.5f * su, 0.5f + 0.5f * sv));
    };
    const std::int32_t a = corner(-1.0f, -1.0f);
    const std::int32_t b = corner(1.0f, -1.0f);
    const std::int32_t c = corner(1.0f, 1.0f);
    const std::int32_t d = corner(-1.0f, 1.0f);
    builder.Quad(a, b, c, d);
  }
  return builder.Finish("Box");
}

std::shared_ptr<Mesh> ProceduralMesh::Capsule(float radius, float height, int longitudeSegments,
                                              int hemisphereRings) {
  radius = Positive(radius, 0.5f, "capsule radius");
  height = Positive(height, 2.0f, "capsule height");
  // A shorter capsule would push the caps through each other. At exactly twice the radius the
  // offset is 0 and the band between the equators has no height, but the vertex and triangle
  // counts stay the same.
  if (height < 2.0f * radius) height = 2.0f * radius;
  const int longitude = AtLeast(longitudeSegments, 3, "capsule longitude segments");
  const int rings = AtLeast(hemisphereRings, 1, "capsule hemisphere rings");
  MeshBuilder builder;
  // Rows 0..rings are the upper cap down to its equator, rows rings+1.. the
  // lower cap from its equator; the band between them is the straight part.
  struct Shape {
    static float Angle(int row, int rows) {
      // Recovers rings from the row count, because a plain function cannot capture it. The equator
      // appears twice: with 2 rings there are 6 rows at 0, 45, 90, 90, 135 and 180 degrees, and
      // the offset changes sign between the two at 90.
      const int rings = rows / 2 - 1;
      const int step = row <= rings ? row : row - 1;
      return Mathf::PI * static_cast<float>(step) / static_cast<float>(2 * rings);
    }
    static float Offset(int row, int rows, float halfStraight) {
      return row <= rows / 2 - 1 ? halfStraight : -halfStraight;
    }
  };
  LatitudeGrid(builder, longitude, 2 * rings + 2, radius, &Shape::Angle, &Shape::Offset,
               0.5f * height - radius);
  return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> ProceduralMesh::Cylinder(float radius, float height, int segments) {
  radius = Positive(radius, 0.5f, "cylinder radius");
  height = Positive(height, 2.0f, "cylinder height");
  segments = AtLeast(segments, 3, "cylinder segments");
  MeshBuilder builder;
  const float half = 0.5f * height;
  // Top and bottom vertices alternate, so column i has its top at 2 * i and its bottom one later.
  // The column at i = segments repeats the first for the texture seam.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float phi = kTwoPi * u;
    const Vector3 normal(std::cos(phi), 0.0f, std::sin(phi));
    builder.Add(normal * radius + Vector3(0.0f, half, 0.0f), normal, Vector2(u, 1.0f));
    builder.Add(normal * radius - Vector3(0.0f, half, 0.0f), normal, Vector2(u, 0.0f));
  }
  for (int i = 0; i < segments; ++i) {
    const std::int32_t top = 2 * i;
    // Goes round the wall panel: top, next top, next bottom, bottom.
    builder.Quad(top, top + 2, top + 3, top + 1);
  }
  Disc(builder, segments, radius, half, true);
  Disc(builder, segments, radius, -half, false);
  return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> ProceduralMesh::Cone(float radius, float height, int segments) {
  radius = Positive(radius, 0.5f, "cone radius");
  height = Positive(height, 1.0f, "cone height");
  segments = AtLeast(segments, 3, "cone segments");
  MeshBuilder builder;
  const float half = 0.5f * height;
  // The side's normal leans up by the slope: (cos, r/h, sin) before normalising.
  const float lean = radius / height;
  const auto sideNormal = [lean](float phi) { return Vector3(std::cos(phi), lean, std::sin(phi)); };
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float phi = kTwoPi * u;
    builder.Add(Vector3(std::cos(phi) * radius, -half, std::sin(phi) * radius), sideNormal(phi), Vector2(u, 0.0f));
  }
  // One tip vertex per wedge, with the wedge's middle normal, so the shading
  // does not pinch at the tip.
  for (int i = 0; i < segments; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const std::int32_t tip = builder.Add(Vector3(0.0f, half, 0.0f), sideNormal(kTwoPi * u), Vector2(u, 1.0f));
    // i and i + 1 serve directly as indices because the base ring was the first thing added.
    // Adding anything before it would break these triangles.
    builder.Triangle(i, i + 1, tip);
  }
  Disc(builder, segments, radius, -half, false);
  return builder.Finish("Cone");
}

std::shared_ptr<Mesh> ProceduralMesh::Torus(float majorRadius, float minorRadius, int majorSegments,
                                            int minorSegments) {
  majorRadius = Positive(majorRadius, 0.5f, "torus major radius");
  minorRadius = Positive(minorRadius, 0.2f, "torus minor radius");
  const int major = AtLeast(majorSegments, 3, "torus major segments");
  const int minor = AtLeast(minorSegments, 3, "torus minor segments");
  MeshBuilder builder;
  for (int i = 0; i <= major; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(major);
    const float phi = kTwoPi * u;
    // out points from the axis to the centre of the tube at this angle; the inner loop then
    // circles the tube in the plane of out and up. theta = 0 is the outermost line and a quarter
    // turn is the top.
    const Vector3 out(std::cos(phi), 0.0f, std::sin(phi));
    // Both loops include their end value, since the texture wraps round the ring and round the
    // tube.
    for (int j = 0; j <= minor; ++j) {
      const float v = static_cast<float>(j) / static_cast<float>(minor);
      const float theta = kTwoPi * v;
      const Vector3 normal = out * std::cos(theta) + Vector3::Up() * std::sin(theta);
      builder.Add(out * majorRadius + normal * minorRadius, normal, Vector2(u, v));
    }
  }
  const int stride = minor + 1;
  for (int i = 0; i < major; ++i) {
    for (int j = 0; j < minor; ++j) {
      const std::int32_t a = i * stride + j;
      // Adding stride moves one step round the ring and adding 1 moves one step round the tube.
      builder.Quad(a, a + stride, a + stride + 1, a + 1);
    }
  }
  return builder.Finish("Torus");
}

std::shared_ptr<Mesh> ProceduralMesh::Plane(float width, float depth, int xSegments, int zSegments) {
  width = Positive(width, 10.0f, "plane width");
  depth = Positive(depth, 10.0f, "plane depth");
  xSegments = AtLeast(xSegments, 1, "plane x segments");
  zSegments = AtLeast(zSegments, 1, "plane z segments");
  MeshBuilder builder;
  for (int k = 0; k <= zSegments; ++k) {
    const float v = static_cast<float>(k) / static_cast<float>(zSegments);
    for (int i = 0; i <= xSegments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(xSegments);
      // Taking 0.5 off centres the grid: a width of 10 runs from -5 to 5. u grows with x and v
      // with z, so the texture covers the whole plane once.
      builder.Add(Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), Vector3::Up(), Vector2(u, v));
    }
  }
  const int stride = xSegments + 1;
  for (int k = 0; k < zSegments; ++k) {
    for (int i = 0; i < xSegments; ++i) {
      const std::int32_t a = k * stride + i;
      // Adding stride reaches the next row in z. Neighbouring cells share vertices, so 10 by 10
      // cells need 121 vertices for 200 triangles.
      builder.Quad(a, a + 1, a + stride + 1, a + stride);
    }
  }
  return builder.Finish("Plane");
}

}  // namespace engine
