#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

// Two triangles of a quad in the z = 0 plane, wound clockwise as seen from -z.
Mesh Quad() {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST(MeshTest, BoundsHoldEveryVertex) {
  Mesh mesh;
  mesh.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}});
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-1, -2, 0));
  EXPECT_EQ(mesh.GetBounds().Max(), Vector3(3, 2, 5));
}

TEST(MeshTest, NormalsFaceTheSideTheTrianglesAreSeenFrom) {
  Mesh mesh = Quad();
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.Normals().size(), 4u);
  for (const Vector3& normal : mesh.Normals()) EXPECT_EQ(normal, Vector3(0, 0, -1));
}

TEST(MeshTest, SharedVerticesGetTheAverageOfTheirFaces) {
  // A roof: two slopes meeting at the ridge (vertices 1 and 2).
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 0}});
  mesh.SetTriangles({0, 2, 1, 1, 2, 3});
  mesh.RecalculateNormals();
  const Vector3 ridge = mesh.Normals()[1];
  EXPECT_NEAR(ridge.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ridge.y, 1.0f, 1e-5f);
}

// The water surface's flattening: every triangle gets vertices of its own.
TEST(MeshTest, FlatteningGivesThreeVerticesPerTriangle) {
  Mesh mesh = Quad();
  const std::vector<Vector3> source = mesh.Vertices();
  std::vector<std::int32_t> triangles = mesh.Triangles();
  std::vector<Vector3> flat(triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    flat[i] = source[static_cast<std::size_t>(triangles[i])];
    triangles[i] = static_cast<std::int32_t>(i);
  }
  mesh.SetVertices(flat);
  mesh.SetTriangles(triangles);
  mesh.RecalculateNormals();
  EXPECT_EQ(mesh.VertexCount(), 6);
  EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.Normals().size(), 6u);
}

struct BadTrianglesCase {
  const char* name;
  std::vector<std::int32_t> triangles;
  const char* logged;
};

class MeshBadTrianglesTest : public ::testing::TestWithParam<BadTrianglesCase> {};

TEST_P(MeshBadTrianglesTest, AreRefusedAndTheOldOnesKept) {
  Mesh mesh = Quad();
  LogCapture log;
  mesh.SetTriangles(GetParam().triangles);
  EXPECT_EQ(mesh.Triangles().size(), 6u) << GetParam().name;
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Lists, MeshBadTrianglesTest,
                         ::testing::Values(BadTrianglesCase{"not whole triangles", {0, 1}, "not a multiple of 3"},
                                           BadTrianglesCase{"past the vertices", {0, 1, 4}, "index 4"},
                                           BadTrianglesCase{"negative", {0, -1, 2}, "index -1"}));

TEST(MeshTest, FewerVerticesDropTrianglesThatNoLongerFit) {
  Mesh mesh = Quad();
  LogCapture log;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(log.Contains("triangles referencing missing vertices"));
}

TEST(MeshTest, EveryChangeMovesTheVersion) {
  Mesh mesh = Quad();
  const auto before = mesh.Version();
  mesh.SetVertices(mesh.Vertices());
  EXPECT_GT(mesh.Version(), before);
}

TEST(MeshFilterTest, OwnMeshIsACopyMadeOnce) {
  StaticResets::ResetAll();
  auto shared = std::make_shared<Mesh>(Quad());
  auto* filter = GameObject::Create("Water")->AddComponent<MeshFilter>();
  filter->SetSharedMesh(shared);
  Mesh* own = filter->GetMesh();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(filter->GetMesh(), own);
  own->Clear();
  EXPECT_EQ(shared->VertexCount(), 4);
  StaticResets::ResetAll();
}

}  // namespace
