/*
 * Checks Mesh through its public calls: bounds and normals worked out from the vertex and index
 * lists, flattening to unshared vertices, and the split of one index list into sub-mesh ranges.
 * Quad() supplies a fresh four-vertex mesh, while the sub-mesh fixtures build on MeshSubMeshTest
 * and its three ranges. A mesh is given its vertices before its triangles, because incoming
 * indices are checked against the current vertex count. Refused input is observed through a
 * LogCapture created before the call and through the state that must survive it. The closing test
 * covers the copy a MeshFilter makes of a shared mesh.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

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
  // No vertex is itself a corner of the box: the maximum takes x from the second, y from the first
  // and z from the third, so the axes have to be tracked independently.
  mesh.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}});
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-1, -2, 0));
  EXPECT_EQ(mesh.GetBounds().Max(), Vector3(3, 2, 5));
}

TEST(MeshTest, NormalsFaceTheSideTheTrianglesAreSeenFrom) {
  Mesh mesh = Quad();
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.Normals().size(), 4u);
  // For the first triangle, (v1 - v0) x (v2 - v0) = (0, 1, 0) x (1, 1, 0) = (0, 0, -1), which
  // points towards the viewer who sees it clockwise.
  for (const Vector3& normal : mesh.Normals()) EXPECT_EQ(normal, Vector3(0, 0, -1));
}

TEST(MeshTest, SharedVerticesGetTheAverageOfTheirFaces) {
  // A roof: two slopes meeting at the ridge (vertices 1 and 2).
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 0}});
  // The face normals come out along (-1, 1, 0) and (1, 1, 0). Their x parts cancel at the shared
  // ridge, leaving (0, 1, 0) once normalised.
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
    // The old index must be read before the next line overwrites it. In the other order this would
    // read source[i], which runs past the four source vertices at i = 4.
    flat[i] = source[static_cast<std::size_t>(triangles[i])];
    triangles[i] = static_cast<std::int32_t>(i);
  }
  // Six vertices have to be in place first: against the old four, the new indices 4 and 5 would be
  // refused.
  mesh.SetVertices(flat);
  mesh.SetTriangles(triangles);
  mesh.RecalculateNormals();
  EXPECT_EQ(mesh.VertexCount(), 6);
  EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.Normals().size(), 6u);
}

// Every attribute follows its vertex into the flattened lists, and each
// sub-mesh keeps its triangles.
TEST(MeshTest, FlattenExpandsEveryAttributeInStepWithTheVertices) {
  Mesh mesh = Quad();
  mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh.SetColors32({{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}});
  mesh.RecalculateNormals();
  // Sub-mesh 1 must exist before it can be given triangles. Quad's six indices start out in
  // sub-mesh 0 and are then divided, three to each range.
  mesh.SetSubMeshCount(2);
  mesh.SetTriangles({0, 1, 2}, 0);
  mesh.SetTriangles({0, 2, 3}, 1);
  // These are copies, not references, because Flatten replaces the mesh's own lists and the loop
  // below needs the old ones.
  const std::vector<std::int32_t> corners = mesh.Triangles();
  const std::vector<Vector3> positions = mesh.Vertices();
  const std::vector<Vector2> uv = mesh.Uv();
  const std::vector<Color32> colours = mesh.Colors32();
  mesh.Flatten();
  ASSERT_EQ(mesh.VertexCount(), 6);
  ASSERT_EQ(mesh.Uv().size(), 6u);
  ASSERT_EQ(mesh.Colors32().size(), 6u);
  ASSERT_EQ(mesh.Normals().size(), 6u);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // With corners {0, 1, 2, 0, 2, 3}, new vertex 4 is compared with old vertex 2.
    const auto from = static_cast<std::size_t>(corners[i]);
    EXPECT_EQ(mesh.Vertices()[i], positions[from]) << i;
    EXPECT_EQ(mesh.Uv()[i], uv[from]) << i;
    EXPECT_EQ(mesh.Colors32()[i].r, colours[from].r) << i;
  }
  EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_EQ(mesh.GetSubMesh(1).indexStart, 3);
  EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 3);
}

TEST(MeshTest, FlattenDropsAnAttributeThatDoesNotMatchTheVertices) {
  Mesh mesh = Quad();
  mesh.SetName("Sea");
  // Two uvs cannot serve four vertices: corners 2 and 3 would have nothing to copy. Flatten
  // therefore drops the whole list and logs it, but still expands the positions.
  mesh.SetUv({{0, 0}, {0, 1}});
  LogCapture log;
  mesh.Flatten();
  EXPECT_EQ(mesh.VertexCount(), 6);
  EXPECT_TRUE(mesh.Uv().empty());
  EXPECT_TRUE(log.Contains("Mesh 'Sea': uv of 2 for 4 vertices were dropped"));
}

// A grid of more than 65 535 corners keeps every index (32-bit indices).
TEST(MeshTest, FlattenKeepsIndicesPastSixteenBits) {
  Mesh mesh;
  // The grid has 121 * 121 = 14 641 vertices, which would fit 16 bits; flattening makes 120 * 120
  // * 6 = 86 400, so the last index is 86 399. Cut to 16 bits it would read 20 863.
  const int side = 120;
  std::vector<Vector3> vertices;
  for (int z = 0; z <= side; ++z) {
    for (int x = 0; x <= side; ++x) vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
  }
  std::vector<std::int32_t> triangles;
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      // A row holds side + 1 vertices, so a + side + 1 is the same x one row further on. For z =
      // 1, x = 0 the cell gives triangles (121, 242, 243) and (121, 243, 122).
      const int a = z * (side + 1) + x;
      for (int index : {a, a + side + 1, a + side + 2, a, a + side + 2, a + 1}) triangles.push_back(index);
    }
  }
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  mesh.Flatten();
  ASSERT_EQ(mesh.VertexCount(), side * side * 6);
  EXPECT_GT(mesh.VertexCount(), 65535);
  EXPECT_EQ(mesh.Triangles().back(), side * side * 6 - 1);
  EXPECT_EQ(mesh.Vertices().back(), vertices[static_cast<std::size_t>(triangles.back())]);
}

// One refused index list, with a fragment of the message it must log. The name labels failures.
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
  // Quad's six indices must all survive, so a bad list is turned down as a whole and not stored up
  // to the faulty entry.
  EXPECT_EQ(mesh.Triangles().size(), 6u) << GetParam().name;
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().name;
}

// Each list breaks one rule: {0, 1} has valid indices but the wrong length, while the other two
// have the right length. Index 4 is the first one past Quad's vertices 0 to 3.
INSTANTIATE_TEST_SUITE_P(Lists, MeshBadTrianglesTest,
                         ::testing::Values(BadTrianglesCase{"not whole triangles", {0, 1}, "not a multiple of 3"},
                                           BadTrianglesCase{"past the vertices", {0, 1, 4}, "index 4"},
                                           BadTrianglesCase{"negative", {0, -1, 2}, "index -1"}));

TEST(MeshTest, FewerVerticesDropTrianglesThatNoLongerFit) {
  Mesh mesh = Quad();
  LogCapture log;
  // Both triangles of the quad use vertex 2, which a two-vertex list no longer has.
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(log.Contains("triangles referencing missing vertices"));
}

TEST(MeshTest, EveryChangeMovesTheVersion) {
  Mesh mesh = Quad();
  const auto before = mesh.Version();
  // Writing back identical vertices still raises the version, so a higher version does not prove
  // that the contents differ.
  mesh.SetVertices(mesh.Vertices());
  EXPECT_GT(mesh.Version(), before);
}

// ---- Sub-meshes ---------------------------------------------------------

using Indices = std::vector<std::int32_t>;

// Six vertices and three sub-meshes of one, two and one triangles.
class MeshSubMeshTest : public ::testing::Test {
 protected:
  // Leaves the ranges (start, count) as (0, 3), (3, 6) and (9, 3) over twelve indices. The count
  // is set before the lists because a sub-mesh that does not exist yet is refused.
  void SetUp() override {
    mesh.SetName("Parts");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    mesh.SetSubMeshCount(3);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({0, 2, 3, 3, 2, 5}, 1);
    mesh.SetTriangles({3, 5, 4}, 2);
  }

  // std::span has no operator==, so the view is turned into a vector that EXPECT_EQ can compare.
  static Indices Copy(std::span<const std::int32_t> view) { return Indices(view.begin(), view.end()); }

  Mesh mesh;
};

TEST_F(MeshSubMeshTest, TrianglesListsEverySubMeshInOrderAndRangesPointIntoIt) {
  EXPECT_EQ(mesh.SubMeshCount(), 3);
  EXPECT_EQ(mesh.Triangles(), (Indices{0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4}));
  EXPECT_EQ(Copy(mesh.GetTriangles(1)), (Indices{0, 2, 3, 3, 2, 5}));
  EXPECT_EQ(mesh.GetSubMesh(2).indexStart, 9);
  EXPECT_EQ(mesh.GetSubMesh(2).indexCount, 3);
  // The offset 3 is where sub-mesh 1 starts, right after the three indices of sub-mesh 0.
  EXPECT_EQ(mesh.GetTriangles(1).data(), mesh.Triangles().data() + 3) << "a view, not a copy";
}

// Puts triangles into subMesh; all, starts and counts describe the whole mesh afterwards. The
// ranges stay packed, so starts[i + 1] equals starts[i] + counts[i] in each row.
struct ReplaceCase {
  const char* name;
  int subMesh;
  Indices triangles;
  Indices all;
  int starts[3];
  int counts[3];
};

class MeshReplaceSubMeshTest : public MeshSubMeshTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(MeshReplaceSubMeshTest, KeepsTheOthersAndMovesTheRangesAfterIt) {
  const ReplaceCase& c = GetParam();
  const auto before = mesh.Version();
  mesh.SetTriangles(c.triangles, c.subMesh);
  EXPECT_GT(mesh.Version(), before);
  EXPECT_EQ(mesh.Triangles(), c.all);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mesh.GetSubMesh(i).indexStart, c.starts[i]) << "sub-mesh " << i;
    EXPECT_EQ(mesh.GetSubMesh(i).indexCount, c.counts[i]) << "sub-mesh " << i;
  }
  EXPECT_EQ(Copy(mesh.GetTriangles(c.subMesh)), c.triangles);
}

// "longer" grows sub-mesh 0 from 3 to 6 indices, which moves the later starts from 3 and 9 to 6
// and 12. "emptied" leaves sub-mesh 1 with a count of 0 at start 3, the same start as the sub-mesh
// after it.
INSTANTIATE_TEST_SUITE_P(
    Lists, MeshReplaceSubMeshTest,
    ::testing::Values(
        ReplaceCase{"same length", 1, {4, 5, 3, 1, 2, 0}, {0, 1, 2, 4, 5, 3, 1, 2, 0, 3, 5, 4}, {0, 3, 9}, {3, 6, 3}},
        ReplaceCase{"longer", 0, {0, 1, 2, 1, 2, 3}, {0, 1, 2, 1, 2, 3, 0, 2, 3, 3, 2, 5, 3, 5, 4}, {0, 6, 12},
                    {6, 6, 3}},
        ReplaceCase{"shorter", 1, {2, 3, 4}, {0, 1, 2, 2, 3, 4, 3, 5, 4}, {0, 3, 6}, {3, 3, 3}},
        ReplaceCase{"emptied", 1, {}, {0, 1, 2, 3, 5, 4}, {0, 3, 3}, {3, 0, 3}},
        ReplaceCase{"the last", 2, {}, {0, 1, 2, 0, 2, 3, 3, 2, 5}, {0, 3, 9}, {3, 6, 0}}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "same
      // length" becomes "same_length".
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

TEST_F(MeshSubMeshTest, FewerSubMeshesTakeTheirTrianglesAndMoreAreEmpty) {
  // The cut range takes its three indices with it, from twelve down to nine. Added sub-meshes then
  // begin at the end of the list, at 9.
  mesh.SetSubMeshCount(2);
  EXPECT_EQ(mesh.Triangles(), (Indices{0, 1, 2, 0, 2, 3, 3, 2, 5}));
  mesh.SetSubMeshCount(4);
  EXPECT_EQ(mesh.SubMeshCount(), 4);
  EXPECT_EQ(mesh.Triangles().size(), 9u);
  for (int i : {2, 3}) {
    EXPECT_EQ(mesh.GetSubMesh(i).indexStart, 9) << i;
    EXPECT_TRUE(mesh.GetTriangles(i).empty()) << i;
  }
  // Sub-meshes 2 and 3 both start at 9 here, so the start alone cannot tell them apart; the new
  // indices must be counted to 3 and leave 2 empty.
  mesh.SetTriangles({4, 5, 3}, 3);
  EXPECT_EQ(Copy(mesh.GetTriangles(3)), (Indices{4, 5, 3}));
  EXPECT_TRUE(mesh.GetTriangles(2).empty());
}

TEST_F(MeshSubMeshTest, TheWholeListMakesOneSubMeshAndClearLeavesOneEmpty) {
  // Without a sub-mesh argument the list replaces all three ranges and the count falls to one.
  mesh.SetTriangles({0, 1, 2, 2, 3, 0});
  EXPECT_EQ(mesh.SubMeshCount(), 1);
  EXPECT_EQ(Copy(mesh.GetTriangles(0)), (Indices{0, 1, 2, 2, 3, 0}));

  // Raised again so that Clear has more than one sub-mesh to reduce.
  mesh.SetSubMeshCount(3);
  const auto before = mesh.Version();
  mesh.Clear();
  EXPECT_GT(mesh.Version(), before);
  EXPECT_EQ(mesh.SubMeshCount(), 1);
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 0);
}

TEST_F(MeshSubMeshTest, FewerVerticesEmptyEverySubMeshButKeepTheirNumber) {
  LogCapture log;
  // Triangle {0, 1, 2} would still fit three vertices, yet it goes too: one index out of range
  // empties the whole list. The sub-mesh count survives, so callers can refill the same slots.
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  EXPECT_TRUE(log.Contains("triangles referencing missing vertices"));
  EXPECT_EQ(mesh.SubMeshCount(), 3);
  EXPECT_TRUE(mesh.Triangles().empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh.GetSubMesh(i).indexCount, 0) << i;
  mesh.SetTriangles({0, 1, 2}, 2);
  // The two ranges before it are empty, so sub-mesh 2 starts at 0.
  EXPECT_EQ(mesh.GetSubMesh(2).indexStart, 0);
  EXPECT_EQ(mesh.Triangles(), (Indices{0, 1, 2}));
}

// A call that must be refused, and a fragment of the message it must log.
struct BadSubMeshCase {
  const char* name;
  std::function<void(Mesh&)> act;
  const char* logged;
};

class MeshBadSubMeshTest : public MeshSubMeshTest, public ::testing::WithParamInterface<BadSubMeshCase> {};

TEST_P(MeshBadSubMeshTest, IsLoggedAndChangesNothing) {
  const Indices all = mesh.Triangles();
  // An unchanged version matters as much as unchanged triangles: a refused call must not look like
  // an edit to code that compares versions.
  const auto version = mesh.Version();
  LogCapture log;
  GetParam().act(mesh);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().name;
  EXPECT_EQ(mesh.SubMeshCount(), 3) << GetParam().name;
  EXPECT_EQ(mesh.Triangles(), all) << GetParam().name;
  EXPECT_EQ(mesh.Version(), version) << GetParam().name;
}

// With three sub-meshes the valid numbers are 0 to 2, so 3 is the first refused; with six
// vertices, 6 is the first refused index. A count below 1 is turned down as well.
INSTANTIATE_TEST_SUITE_P(
    Calls, MeshBadSubMeshTest,
    ::testing::Values(
        BadSubMeshCase{"set past the last", [](Mesh& m) { m.SetTriangles({0, 1, 2}, 3); },
                       "cannot set the triangles of sub-mesh 3 of 3"},
        BadSubMeshCase{"set a negative one", [](Mesh& m) { m.SetTriangles({0, 1, 2}, -1); }, "sub-mesh -1"},
        BadSubMeshCase{"read past the last",
                       [](Mesh& m) {
                         // A read out of range yields an empty view and a zero count, so a
                         // caller's loop over the result simply does nothing.
                         EXPECT_TRUE(m.GetTriangles(7).empty());
                         EXPECT_EQ(m.GetSubMesh(7).indexCount, 0);
                       },
                       "cannot read sub-mesh 7 of 3"},
        BadSubMeshCase{"read a negative one", [](Mesh& m) { EXPECT_TRUE(m.GetTriangles(-1).empty()); },
                       "cannot read sub-mesh -1"},
        BadSubMeshCase{"no sub-mesh at all", [](Mesh& m) { m.SetSubMeshCount(0); }, "count of 0 was refused"},
        BadSubMeshCase{"a negative count", [](Mesh& m) { m.SetSubMeshCount(-2); }, "count of -2 was refused"},
        BadSubMeshCase{"not whole triangles", [](Mesh& m) { m.SetTriangles({0, 1}, 1); }, "not a multiple of 3"},
        BadSubMeshCase{"past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 6}, 2); }, "index 6"}));

class MeshFilterTest : public scenetest::EngineTest {};

TEST_F(MeshFilterTest, OwnMeshIsACopyMadeOnce) {
  auto shared = std::make_shared<Mesh>(Quad());
  auto* filter = GameObject::Create("Water")->AddComponent<MeshFilter>();
  filter->SetSharedMesh(shared);
  // The first GetMesh call makes the copy and later calls return that same one, so edits through
  // the pointer persist in the filter without reaching the shared mesh.
  Mesh* own = filter->GetMesh();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(filter->GetMesh(), own);
  own->Clear();
  EXPECT_EQ(shared->VertexCount(), 4);
}

}  // namespace
