/*
 * Tests the mesh generators in two ways. A table of shapes feeds three parameterised tests, which
 * build the mesh afresh and check its counts and bounds, its normals and texture coordinates, and
 * the winding of its triangles. A separate plain test passes unusable sizes and counts and expects
 * a usable mesh plus log messages. A new shape needs only a new row in the table to go through the
 * three tests.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/artkit/ProceduralMesh.h"
#include "engine/core/Log.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Mesh;
using engine::ProceduralMesh;
using engine::Vector3;

// One row of the table. The mesh is held as a function, so it is built inside the running test and
// not while the table is being set up.
struct ShapeCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  int vertices;
  int triangles;
  Vector3 min;
  Vector3 max;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Failures then show the shape's name.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ArtKitProceduralMeshTest : public scenetest::EngineTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ArtKitProceduralMeshTest, HasTheDocumentedCountsAndBounds) {
  const ShapeCase& c = GetParam();
  const auto mesh = c.make();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->VertexCount(), c.vertices);
  // Triangles() is a flat list of vertex indices, three to a triangle.
  EXPECT_EQ(static_cast<int>(mesh->Triangles().size()) / 3, c.triangles);
  EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size());
  EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size());
  const auto& bounds = mesh->GetBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(bounds.Min()[axis], c.min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(bounds.Max()[axis], c.max[axis], 1e-4f) << "axis " << axis;
  }
}

TEST_P(ArtKitProceduralMeshTest, NormalsAreUnitLengthAndUvInRange) {
  const auto mesh = GetParam().make();
  // The loop runs to the number of normals but also indexes Uv(), so it relies on the equal sizes
  // that the counts test checks.
  for (std::size_t i = 0; i < mesh->Normals().size(); ++i) {
    EXPECT_NEAR(mesh->Normals()[i].Magnitude(), 1.0f, 1e-4f) << "vertex " << i;
    EXPECT_GE(mesh->Uv()[i].x, -1e-6f);
    EXPECT_LE(mesh->Uv()[i].x, 1.0f + 1e-6f);
    EXPECT_GE(mesh->Uv()[i].y, -1e-6f);
    EXPECT_LE(mesh->Uv()[i].y, 1.0f + 1e-6f);
  }
}

// Front faces wind clockwise seen from outside: in our left-handed space the
// cross product of the first two edges then points along the normals, and
// away from the shape's inside.
TEST_P(ArtKitProceduralMeshTest, FrontFacesLookOutward) {
  const auto mesh = GetParam().make();
  const auto& v = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& t = mesh->Triangles();
  int checked = 0;
  // Writing i + 2 < size, rather than i < size - 2, keeps the unsigned arithmetic from wrapping
  // when the list is empty.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const auto a = static_cast<std::size_t>(t[i]);
    const auto b = static_cast<std::size_t>(t[i + 1]);
    const auto c = static_cast<std::size_t>(t[i + 2]);
    const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // A triangle without area has a zero cross product, which would fail the strict comparison
    // below.
    if (face.SqrMagnitude() < 1e-12f) continue;  // a degenerate band of a flat-ended capsule
    ++checked;
    ASSERT_GT(Vector3::Dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << i / 3;
  }
  // Without this, a mesh with no triangles, or only degenerate ones, would pass.
  EXPECT_GT(checked, 0);
}

// Counts are written as products to show their origin. Sphere(0.5, 24, 16) has 25 * 17 vertices,
// one extra column and row for the seam and the end, and 2 * 24 * 15 triangles, because the two
// pole bands have one triangle per segment instead of two. With three segments the ring's points
// lie at 0, 120 and 240 degrees, so radius 2 reaches x = 2 but only -1 the other way, and z =
// 1.7320508. The last lambda turns the names into test names, so they must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ArtKitProceduralMeshTest,
    ::testing::Values(
        ShapeCase{"Sphere", [] { return ProceduralMesh::Sphere(0.5f, 24, 16); }, 25 * 17, 2 * 24 * 15,
                  Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f)},
        ShapeCase{"SphereFewestBands", [] { return ProceduralMesh::Sphere(2.0f, 3, 2); }, 4 * 3, 2 * 3 * 1,
                  Vector3(-1.0f, -2.0f, -1.7320508f), Vector3(2.0f, 2.0f, 1.7320508f)},
        ShapeCase{"Box", [] { return ProceduralMesh::Box(Vector3(2.0f, 1.0f, 4.0f)); }, 24, 12,
                  Vector3(-1.0f, -0.5f, -2.0f), Vector3(1.0f, 0.5f, 2.0f)},
        ShapeCase{"Capsule", [] { return ProceduralMesh::Capsule(0.5f, 2.0f, 16, 6); }, 17 * 14, 4 * 16 * 6,
                  Vector3(-0.5f, -1.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f)},
        ShapeCase{"CapsuleAsShortAsItsCaps", [] { return ProceduralMesh::Capsule(0.5f, 0.4f, 8, 4); }, 9 * 10,
                  4 * 8 * 4, Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f)},
        ShapeCase{"Cylinder", [] { return ProceduralMesh::Cylinder(0.5f, 2.0f, 20); }, 4 * 20 + 6, 4 * 20,
                  Vector3(-0.5f, -1.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f)},
        ShapeCase{"Cone", [] { return ProceduralMesh::Cone(1.0f, 3.0f, 12); }, 3 * 12 + 3, 2 * 12,
                  Vector3(-1.0f, -1.5f, -1.0f), Vector3(1.0f, 1.5f, 1.0f)},
        ShapeCase{"Torus", [] { return ProceduralMesh::Torus(1.0f, 0.25f, 24, 12); }, 25 * 13, 2 * 24 * 12,
                  Vector3(-1.25f, -0.25f, -1.25f), Vector3(1.25f, 0.25f, 1.25f)},
        ShapeCase{"Plane", [] { return ProceduralMesh::Plane(10.0f, 6.0f, 5, 3); }, 6 * 4, 2 * 5 * 3,
                  Vector3(-5.0f, 0.0f, -3.0f), Vector3(5.0f, 0.0f, 3.0f)}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

class ArtKitProceduralMeshInput : public scenetest::EngineTest {};

TEST_F(ArtKitProceduralMeshInput, BadCountsAndSizesAreLoggedAndRaised) {
  engine::LogCapture log;
  // The counts become 3 and 2, giving (3 + 1) * (2 + 1) = 12 vertices, and the negative radius
  // gives way to 0.5.
  const auto sphere = ProceduralMesh::Sphere(-1.0f, 1, 0);
  EXPECT_EQ(sphere->VertexCount(), 4 * 3);
  EXPECT_NEAR(sphere->GetBounds().Max().y, 0.5f, 1e-5f);
  EXPECT_TRUE(log.Contains("ProceduralMesh: sphere radius"));
  EXPECT_TRUE(log.Contains("ProceduralMesh: sphere longitude segments 1 raised to 3"));
  EXPECT_TRUE(log.Contains("ProceduralMesh: sphere latitude segments 0 raised to 2"));

  // Emptied so that the check below can only match a message from the plane.
  log.Clear();
  // A NaN width is replaced by 10, and the counts 0 and -3 both become 1, which leaves a single
  // quad of 4 vertices.
  const auto plane = ProceduralMesh::Plane(std::nanf(""), 1.0f, 0, -3);
  EXPECT_EQ(plane->VertexCount(), 4);
  EXPECT_NEAR(plane->GetBounds().Size().x, 10.0f, 1e-5f);
  EXPECT_TRUE(log.Contains("ProceduralMesh: plane x segments 0 raised to 1"));
}

}  // namespace
