/*
 * Checks the Water surface and the ScrollUV_Caustics material scroll. WaveHeightAt is tested on
 * plain numbers and then serves as the reference for the component, which either moves a flattened
 * mesh of its own or, with a water shader, leaves the mesh still and feeds a clock to its
 * material. Other tests cover cached values, bounds, depth textures and the edge blend keyword.
 * Settings made before the first Runtime::Step are seen at start-up, later ones on the next step.
 * The caustics are checked the same way, first the offset formula, then the component.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/artkit/ProceduralMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/ScrollUV_Caustics.h"
#include "game/camera/Water.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Fifty of these steps make about one second of game time.
constexpr float kStep = 0.02f;

// --- Wave heights --------------------------------------------------------------

struct WaveCase {
  const char* name;
  float x, z, t;
  // The height is waveHeight * sin(2 pi * (frequency * t + distance / length)), with the distance
  // measured from the origin.
  float expected;
};

class WaveHeightTest : public ::testing::TestWithParam<WaveCase> {};

// Default waves (origin (2, 0, 2), 0.53 cycles a second, 0.48 high, 0.71 long).
TEST_P(WaveHeightTest, FollowsRingsFromTheOrigin) {
  const WaveCase& c = GetParam();
  EXPECT_NEAR(Water::WaveHeightAt(c.x, c.z, c.t, {2.0f, 0.0f, 2.0f}, 0.53f, 0.48f, 0.71f), c.expected, 1e-4f);
}

// About 0.47 seconds. After this time the sine at the origin has reached its peak, so the expected
// height there is the full 0.48.
const float kQuarterPeriod = 1.0f / (4.0f * 0.53f);

// Time and distance add up as parts of a cycle. At z = 2 - 0.71 * 0.75 the distance is three
// quarters of a wave, whatever its direction, and the sine of 270 degrees gives -0.48.
INSTANTIATE_TEST_SUITE_P(
    Water, WaveHeightTest,
    ::testing::Values(WaveCase{"AtTheOriginAtTheStart", 2.0f, 2.0f, 0.0f, 0.0f},
                      WaveCase{"AtTheOriginAQuarterPeriodLater", 2.0f, 2.0f, kQuarterPeriod, 0.48f},
                      WaveCase{"AtTheOriginHalfAPeriodLater", 2.0f, 2.0f, 2.0f * kQuarterPeriod, 0.0f},
                      WaveCase{"AtTheOriginThreeQuartersLater", 2.0f, 2.0f, 3.0f * kQuarterPeriod, -0.48f},
                      WaveCase{"AQuarterWaveOutAtTheStart", 2.0f + 0.71f * 0.25f, 2.0f, 0.0f, 0.48f},
                      WaveCase{"HalfAWaveOutAtTheStart", 2.0f, 2.0f + 0.71f * 0.5f, 0.0f, 0.0f},
                      WaveCase{"ThreeQuartersOutAtTheStart", 2.0f, 2.0f - 0.71f * 0.75f, 0.0f, -0.48f},
                      WaveCase{"TwoWholeWavesOutLikeTheOrigin", 2.0f + 0.71f * 2.0f, 2.0f, kQuarterPeriod, 0.48f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveHeightTest, AnOriginOffThePlaneAddsItsHeightToTheDistance) {
  // A vertex straight below an origin one wave length up sits a whole wave out.
  EXPECT_NEAR(Water::WaveHeightAt(0.0f, 0.0f, kQuarterPeriod, {0.0f, 0.71f, 0.0f}, 0.53f, 0.48f, 0.71f), 0.48f, 1e-3f);
}

// The formula divides by the wave length, so zero has to be caught beforehand; the result is
// exactly zero, not NaN.
TEST(WaveHeightTest, AWaveLengthOfZeroLeavesTheSurfaceFlat) {
  EXPECT_EQ(Water::WaveHeightAt(1.0f, 1.0f, 0.3f, {}, 0.53f, 0.48f, 0.0f), 0.0f);
}

// --- The component on a scene object --------------------------------------------

class WaterComponentTest : public scenetest::EngineTest {
 protected:
  // The filter and renderer are in place before a test adds Water. The mesh is shared and not
  // copied here, so two surfaces can be given the same asset.
  GameObject* MakeSurface(const std::string& name, std::shared_ptr<engine::Mesh> mesh) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>();
    return object;
  }
  // The tag is what marks this camera as the main one, which Water looks for.
  engine::Camera* MakeMainCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    return object->AddComponent<engine::Camera>();
  }
};

TEST_F(WaterComponentTest, FlattensItsMeshAndMovesItWithTheClock) {
  auto plane = engine::ProceduralMesh::Plane(4.0f, 4.0f, 4, 4);
  const int triangles = static_cast<int>(plane->Triangles().size()) / 3;
  GameObject* object = MakeSurface("Sea", plane);
  auto* water = object->AddComponent<Water>();
  engine::Runtime::Step(kStep);
  // Fetched after the first step, because start-up gives the filter a new mesh in place of the
  // plane.
  const auto& mesh = object->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  ASSERT_EQ(mesh->VertexCount(), 3 * triangles);
  // Index i naming vertex i means that no two faces share a corner. Without that, a corner could
  // not carry the normal of its own face.
  for (int i = 0; i < 3 * triangles; ++i) ASSERT_EQ(mesh->Triangles()[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(mesh->IsDynamic());
  for (int frame = 0; frame < 10; ++frame) engine::Runtime::Step(kStep);
  // Read after the last step, so it is the time at which the surface was last moved.
  const float t = engine::Time::GameTime();
  for (const Vector3& v : mesh->Vertices()) {
    ASSERT_NEAR(v.y, Water::WaveHeightAt(v.x, v.z, t, water->waveOrigin, 0.53f, 0.48f, 0.71f), 1e-5f);
  }
  // Faceted: the three corners of a face share its normal.
  const auto& normals = mesh->Normals();
  // Each corner is compared with the first; vertices 0 to 2 are the first face.
  EXPECT_NEAR(Vector3::Distance(normals[0], normals[1]), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(normals[0], normals[2]), 0.0f, 1e-5f);
}

TEST_F(WaterComponentTest, WavesFollowTheirOriginAndLengthWhenTheyChangeInPlay) {
  GameObject* object = MakeSurface("Sea", engine::ProceduralMesh::Plane(6.0f, 6.0f, 6, 6));
  auto* water = object->AddComponent<Water>();
  for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step(kStep);
  const auto& mesh = object->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  // One setting changes at a time at first, the origin and then the length, so a cached ring
  // distance that follows just one of them is caught. The last change flattens the surface with a
  // length of zero.
  struct Change {
    Vector3 origin;
    float length;
  };
  for (const Change& change : {Change{{-4.0f, 0.5f, 3.0f}, 0.71f}, Change{{-4.0f, 0.5f, 3.0f}, 2.5f},
                               Change{{1.0f, 0.0f, -2.0f}, 0.0f}}) {
    water->waveOrigin = change.origin;
    water->waveLength = change.length;
    // One step must be enough for a change to show; the heights are checked straight after it.
    engine::Runtime::Step(kStep);
    const float t = engine::Time::GameTime();
    for (const Vector3& v : mesh->Vertices()) {
      // Exact equality, not a tolerance: the cached path has to give the same float as the
      // formula, so reordering its arithmetic can break this test.
      ASSERT_EQ(v.y, Water::WaveHeightAt(v.x, v.z, t, change.origin, 0.53f, 0.48f, change.length))
          << "length " << change.length << " at (" << v.x << ", " << v.z << ")";
    }
  }
}

TEST_F(WaterComponentTest, TwoSurfacesOnOneMeshAssetEachMoveAMeshOfTheirOwn) {
  auto plane = engine::ProceduralMesh::Plane(4.0f, 4.0f, 2, 2);
  // Taken before either surface starts, to show later that the asset was not flattened.
  const int sourceVertices = plane->VertexCount();
  GameObject* first = MakeSurface("First", plane);
  GameObject* second = MakeSurface("Second", plane);
  first->AddComponent<Water>();
  second->AddComponent<Water>()->waveOrigin = Vector3(-3.0f, 0.0f, 1.0f);
  engine::Runtime::Step(kStep);
  const auto& a = first->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  const auto& b = second->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  // These compare pointers: each surface must hold a mesh that is neither the other's nor the
  // asset.
  EXPECT_NE(a, b);
  EXPECT_NE(a, plane);
  // Flattened once each, never twice over one shared mesh.
  EXPECT_EQ(a->VertexCount(), static_cast<int>(plane->Triangles().size()));
  EXPECT_EQ(b->VertexCount(), static_cast<int>(plane->Triangles().size()));
  EXPECT_EQ(plane->VertexCount(), sourceVertices);
}

TEST_F(WaterComponentTest, AsksTheMainCameraForDepthAndSwitchesTheEdgeBlend) {
  engine::Camera* camera = MakeMainCamera();
  // Set beforehand to show that Water adds the depth flag to the camera's mode and does not
  // replace what is there.
  camera->SetDepthTextureMode(engine::DepthTextureMode::DepthNormals);
  MakeSurface("Sea", engine::ProceduralMesh::Plane())->AddComponent<Water>();
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(engine::HasFlag(camera->GetDepthTextureMode(), engine::DepthTextureMode::Depth));
  EXPECT_TRUE(engine::HasFlag(camera->GetDepthTextureMode(), engine::DepthTextureMode::DepthNormals));
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(Water::kEdgeBlendKeyword));
}

TEST_F(WaterComponentTest, WithoutDepthTexturesTheEdgeBlendGoesForGood) {
  engine::SystemInfo::Capabilities none;
  // Set before the component starts, so it finds no depth textures on its first step.
  none.depthTextures = false;
  engine::SystemInfo::SetCapabilities(none);
  auto* water = MakeSurface("Sea", engine::ProceduralMesh::Plane())->AddComponent<Water>();
  engine::Runtime::Step(kStep);
  // The component clears its own setting, so the support coming back is not enough to bring the
  // blend back.
  EXPECT_FALSE(water->edgeBlend);
  EXPECT_FALSE(engine::Shader::IsKeywordEnabled(Water::kEdgeBlendKeyword));
  engine::SystemInfo::Reset();
  // The setting has to be turned on again by hand; the next step then enables the keyword.
  water->edgeBlend = true;
  engine::Runtime::Step(kStep);
  EXPECT_TRUE(engine::Shader::IsKeywordEnabled(Water::kEdgeBlendKeyword));
}

TEST_F(WaterComponentTest, WithoutAMainCameraTheWavesStillRun) {
  GameObject* object = MakeSurface("Sea", engine::ProceduralMesh::Plane(4.0f, 4.0f, 2, 2));
  object->AddComponent<Water>();
  for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step(kStep);
  const auto& mesh = object->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  bool moved = false;
  // The plane starts flat at y = 0, so one corner clearly off zero proves that the waves ran.
  for (const Vector3& v : mesh->Vertices()) moved = moved || std::fabs(v.y) > 1e-3f;
  EXPECT_TRUE(moved);
}

// The surface keeps each grid point's ring part and each face's edges from
// frame to frame; what it draws must still be the wave formula itself and the
// faces' own normals, at any time and over any mesh.
struct SurfaceCase {
  const char* name;
  Vector3 origin;
  float frequency, height, length;
  float seconds;  // game time reached before the check
};

class WaterSurfaceCacheTest : public scenetest::EngineTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(WaterSurfaceCacheTest, DrawsTheWaveFormulaAndEachFacesOwnNormal) {
  const SurfaceCase& c = GetParam();
  // Long frames, so late game times come in a few steps.
  engine::Time::SetMaximumDeltaTime(60.0f);
  // Raised together with the maximum frame time, so that a 30 second frame is neither cut short
  // nor split into a great many fixed steps.
  engine::Time::SetFixedDeltaTime(30.0f);
  GameObject* object = GameObject::Create("Sea");
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Plane(30.0f, 12.0f, 13, 5));
  object->AddComponent<engine::MeshRenderer>();
  auto* water = object->AddComponent<Water>();
  // All wave settings are in place before the first step, so start-up builds its caches from them.
  water->waveOrigin = c.origin;
  water->waveFrequency = c.frequency;
  water->waveHeight = c.height;
  water->waveLength = c.length;
  engine::Runtime::Step(0.02f);
  // For 61.3 seconds the steps are 0.02, 30, 30 and 1.28. The margin of 0.001 keeps the loop from
  // chasing a rounding remainder with tiny steps.
  while (engine::Time::GameTimeAsDouble() + 1e-3 < c.seconds) {
    engine::Runtime::Step(std::min(30.0f, c.seconds - engine::Time::GameTime()));
  }
  const double t = engine::Time::GameTime();
  const auto& mesh = object->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  const auto& vertices = mesh->Vertices();
  const auto& normals = mesh->Normals();
  ASSERT_EQ(normals.size(), vertices.size());
  const double twoPi = 2.0 * 3.14159265358979323846;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& v = vertices[i];
    // The distance is taken from the resting plane at y = 0, so dy is the origin's own height.
    // Using the raised v.y would make the wave depend on itself.
    const double dx = v.x - c.origin.x, dy = c.origin.y, dz = v.z - c.origin.z;
    // Whole waves are removed before scaling to an angle, which leaves the sine unchanged and
    // keeps the number small. The division requires every case in the table to have a length above
    // zero.
    const double ring = std::fmod(std::sqrt(dx * dx + dy * dy + dz * dz), c.length) / c.length * twoPi;
    const double expected = c.height * std::sin(c.frequency * t * twoPi + ring);
    // The wave's angle is a float: late in the game it is good to a few
    // parts in ten million of itself.
    const double angle = c.frequency * t * twoPi;
    // The allowance grows with the angle. At 600.5 seconds with frequency 0.9 the angle is about
    // 3396, so a height of 0.3 allows roughly 0.0003, while the case at 0.02 seconds stays at
    // about 0.00002.
    ASSERT_NEAR(v.y, expected, 2e-5 + std::fabs(c.height) * angle * 3e-7) << "vertex " << i << " at t " << t;
    // The component's own vertices must match the mesh it hands over, to the last bit.
    ASSERT_EQ(v.y, water->baseVertices[i].y);
  }
  // Three vertices at a time, since the flattened mesh stores each face's corners in a row.
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vector3 face =
        Vector3::Cross(vertices[i + 1] - vertices[i], vertices[i + 2] - vertices[i]).Normalized();
    for (std::size_t k = 0; k < 3; ++k) {
      // Compared exactly, so the component has to take the edges from the same corner and in the
      // same order as the cross product above. Swapping them would flip the normal.
      ASSERT_EQ(normals[i + k].x, face.x) << "corner " << i + k;
      ASSERT_EQ(normals[i + k].y, face.y) << "corner " << i + k;
      ASSERT_EQ(normals[i + k].z, face.z) << "corner " << i + k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Water, WaterSurfaceCacheTest,
    ::testing::Values(SurfaceCase{"DefaultsAtTheStart", {2.0f, 0.0f, 2.0f}, 0.53f, 0.48f, 0.71f, 0.02f},
                      SurfaceCase{"TheStagesSwellAMinuteIn", {0.0f, 0.0f, 30.0f}, 0.22f, 0.45f, 9.0f, 61.3f},
                      SurfaceCase{"TurnedOverUnderneath", {0.0f, 0.0f, 30.0f}, 0.22f, -0.45f, 9.0f, 7.77f},
                      SurfaceCase{"AnOriginAboveTheSeaTenMinutesIn", {-3.0f, 1.5f, 0.5f}, 0.9f, 0.3f, 1.7f, 600.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterComponentTest, AFaceTooSmallToNormaliseGetsAZeroNormal) {
  // Two faces: a real one and one whose corners all sit on one point.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 3.0f}});
  // The second face names vertex 3 three times. Its corners rise together, so its edges stay zero
  // and its cross product has no length to divide by.
  mesh->SetTriangles({0, 1, 2, 3, 3, 3});
  GameObject* object = MakeSurface("Sea", mesh);
  object->AddComponent<Water>();
  for (int frame = 0; frame < 3; ++frame) engine::Runtime::Step(kStep);
  const auto& normals = object->GetComponent<engine::MeshFilter>()->GetSharedMesh()->Normals();
  // Two faces with three corners each; entries 3 to 5 belong to the collapsed face.
  ASSERT_EQ(normals.size(), 6u);
  EXPECT_GT(normals[0].Magnitude(), 0.99f);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(normals[i].SqrMagnitude(), 0.0f) << "corner " << i;
}

// --- Waves drawn by the water shaders -----------------------------------------------

// Surfaces drawn with a water shader keep their mesh still: what moves is the
// clock on each surface's own material.
TEST_F(WaterComponentTest, WithAWaterShaderTheMeshStaysStillAndEachMaterialCarriesItsOwnWaves) {
  // Has to come before the material is created, as Material::Create looks the shader up by name.
  Water::RegisterShaders();
  auto asset = engine::Material::Create(Water::kSurfaceShader);
  ASSERT_NE(asset, nullptr);
  auto plane = engine::ProceduralMesh::Plane(4.0f, 4.0f, 4, 4);
  struct Surface {
    GameObject* object;
    Water* water;
  };
  std::vector<Surface> surfaces;
  // Both surfaces share one mesh and one material, and differ in their origin. A value written to
  // the shared material would show up on the wrong surface.
  for (const Vector3& origin : {Vector3(2.0f, 0.0f, 2.0f), Vector3(-3.0f, 0.5f, 1.0f)}) {
    GameObject* object = MakeSurface("Sea", plane);
    object->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(asset);
    auto* water = object->AddComponent<Water>();
    water->waveOrigin = origin;
    surfaces.push_back({object, water});
  }
  engine::Runtime::Step(kStep);
  const auto& mesh = surfaces[0].object->GetComponent<engine::MeshFilter>()->GetSharedMesh();
  // Read after start-up, so the set-up of the mesh is not counted; from here on any write would
  // change it.
  const std::uint64_t version = mesh->Version();
  const std::vector<Vector3> still = mesh->Vertices();
  std::vector<engine::Vector4> lastClock(surfaces.size());
  for (int frame = 0; frame < 4; ++frame) {
    engine::Runtime::Step(kStep);
    // Computed in double from the double clock, as the time part of the wave angle alone. The ring
    // part is not included, because it differs from point to point.
    const double angle = 0.53 * engine::Time::GameTimeAsDouble() * 2.0 * 3.14159265358979323846;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      const Water* water = surfaces[i].water;
      engine::Material* own = surfaces[i].object->GetComponent<engine::MeshRenderer>()->GetSharedMaterial().get();
      ASSERT_NE(own, asset.get()) << "the asset is shared: each surface waves on a copy";
      const engine::Vector4 clock = own->GetVector(Water::kWaveClockProperty);
      // Sine and cosine are both sent: by the addition formula sin(a + ring) = sin(a) * cos(ring)
      // + cos(a) * sin(ring), they are enough to raise any point without sending the time itself.
      EXPECT_NEAR(clock.x, std::sin(angle), 1e-5);
      EXPECT_NEAR(clock.y, std::cos(angle), 1e-5);
      EXPECT_EQ(clock.z, water->waveHeight);
      EXPECT_EQ(clock.w, 1.0f) << "fed: the back end raises this surface";
      EXPECT_NE(clock.x, lastClock[i].x) << "the clock moves every frame";
      lastClock[i] = clock;
      // The origin takes x, y and z, and the wave length travels in w.
      const engine::Vector4 origin = own->GetVector(Water::kWaveOriginProperty);
      EXPECT_EQ(Vector3(origin.x, origin.y, origin.z), water->waveOrigin);
      EXPECT_EQ(origin.w, water->waveLength);
    }
  }
  EXPECT_EQ(mesh->Version(), version) << "nothing is written into the mesh";
  EXPECT_EQ(mesh->Vertices(), still);
  EXPECT_FALSE(mesh->IsDynamic());
  // The asset itself keeps still water, unfed: other meshes drawn with it keep their shape.
  EXPECT_EQ(asset->GetVector(Water::kWaveClockProperty).z, 0.0f);
  EXPECT_EQ(asset->GetVector(Water::kWaveClockProperty).w, 0.0f);
}

// The mesh's box is what culling reads: it must hold every height a wave
// reaches, wherever the corners are raised, and follow the wave as it changes.
struct CoverCase {
  const char* name;
  bool waterShader;
  float height, length;
  // Some cases go higher and others lower, so the box has to shrink as well as grow.
  float laterHeight;  // set in play after a few frames
};

class WaterBoundsTest : public WaterComponentTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(WaterBoundsTest, TheMeshBoxHoldsTheHighestWave) {
  const CoverCase& c = GetParam();
  Water::RegisterShaders();
  GameObject* object = MakeSurface("Sea", engine::ProceduralMesh::Plane(6.0f, 4.0f, 6, 4));
  // Without this material the surface falls back to moving its vertices on the CPU, so one test
  // body covers both paths.
  if (c.waterShader) {
    object->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(Water::kUndersideShader));
  }
  // Shifts the box in world space while the mesh's own box must stay centred on zero.
  object->GetTransform()->SetPosition(Vector3(10.0f, -2.0f, 3.0f));
  auto* water = object->AddComponent<Water>();
  water->waveHeight = c.height;
  water->waveLength = c.length;
  const auto check = [&](float height) {
    const auto& mesh = object->GetComponent<engine::MeshFilter>()->GetSharedMesh();
    const engine::Bounds& box = mesh->GetBounds();
    // A negative height turns the wave over but reaches just as far, hence the absolute value.
    // With no wave length the surface is flat and the reach is zero, however high the setting.
    const float reach = c.length > 0.0f ? std::fabs(height) : 0.0f;
    EXPECT_NEAR(box.center.y, 0.0f, 1e-6f);
    EXPECT_NEAR(box.extents.y, reach, 1e-6f);
    // Half of the plane's 6 by 4 size: the waves move points up and down and never sideways.
    EXPECT_NEAR(box.extents.x, 3.0f, 1e-5f);
    EXPECT_NEAR(box.extents.z, 2.0f, 1e-5f);
    // Moved on the CPU, every corner lies inside it.
    for (const Vector3& v : mesh->Vertices()) {
      ASSERT_LE(std::fabs(v.y - box.center.y), box.extents.y + 1e-6f);
    }
    // The object is neither scaled nor turned, so the world box is the mesh's box moved by its
    // position, centred at y = -2.
    const engine::Bounds world = object->GetComponent<engine::MeshRenderer>()->GetBounds();
    EXPECT_NEAR(world.center.y, -2.0f, 1e-5f);
    EXPECT_NEAR(world.extents.y, reach, 1e-5f);
  };
  for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step(kStep);
  check(c.height);
  // Changed in play, so a box computed once at start-up would fail the second check.
  water->waveHeight = c.laterHeight;
  for (int frame = 0; frame < 2; ++frame) engine::Runtime::Step(kStep);
  check(c.laterHeight);
}

INSTANTIATE_TEST_SUITE_P(Water, WaterBoundsTest,
                         ::testing::Values(CoverCase{"RaisedByTheWaterShader", true, 0.45f, 9.0f, 1.2f},
                                           CoverCase{"TurnedOverUnderneath", true, -0.45f, 9.0f, -0.2f},
                                           CoverCase{"MovedOnTheCpu", false, 0.48f, 0.71f, 2.0f},
                                           CoverCase{"FlatWithoutAWaveLength", true, 0.48f, 0.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Caustics ---------------------------------------------------------------------

struct OffsetCase {
  float t, horizontal, vertical;
  // Each axis is simply speed times time and is not wrapped: 4 seconds at 0.25 gives 1.0, not 0,
  // and a negative speed gives a negative offset.
  engine::Vector2 expected;
};

class CausticsOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(CausticsOffsetTest, ComesFromTheClock) {
  const OffsetCase& c = GetParam();
  const engine::Vector2 offset = ScrollUV_Caustics::OffsetAt(c.t, c.horizontal, c.vertical);
  EXPECT_NEAR(offset.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(offset.y, c.expected.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Caustics, CausticsOffsetTest,
                         ::testing::Values(OffsetCase{0.0f, 0.25f, 0.25f, {0.0f, 0.0f}},
                                           OffsetCase{1.0f, 0.25f, 0.25f, {0.25f, 0.25f}},
                                           OffsetCase{4.0f, 0.25f, -0.1f, {1.0f, -0.4f}},
                                           OffsetCase{10.0f, 0.0f, 0.05f, {0.0f, 0.5f}}));

class CausticsComponentTest : public scenetest::EngineTest {};

TEST_F(CausticsComponentTest, SlidesItsOwnMaterialWithTheClockAndTheTriggerPausesIt) {
  GameObject* object = GameObject::Create("Caustics");
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Plane());
  auto shared = engine::Material::Create("Unlit/Texture");
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
  auto* caustics = object->AddComponent<ScrollUV_Caustics>();
  for (int frame = 0; frame < 50; ++frame) engine::Runtime::Step(kStep);
  // The renderer's own copy of the material, which is the one that slides.
  engine::Material* own = object->GetComponent<engine::MeshRenderer>()->GetMaterial();
  const float t = engine::Time::GameTime();
  // Allows the offset to lag the clock by 0.05 seconds, or two and a half steps.
  EXPECT_NEAR(own->MainTextureOffset().x, 0.25f * t, 0.25f * 0.05f);
  // The asset itself never moves: other objects drawn with it stay still.
  EXPECT_EQ(shared->MainTextureOffset().x, 0.0f);

  // The trigger is a toggle: this call pauses the scroll and the next one resumes it.
  caustics->DoActivateTrigger();
  const engine::Vector2 paused = own->MainTextureOffset();
  for (int frame = 0; frame < 50; ++frame) engine::Runtime::Step(kStep);
  EXPECT_EQ(own->MainTextureOffset().x, paused.x);
  // The second trigger goes through the object by name, which shows that the method can be reached
  // by message; the result is true when something received it.
  EXPECT_TRUE(object->SendMessage("DoActivateTrigger"));
  for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step(kStep);
  // On again, it jumps to where the clock says, not on from where it stopped.
  EXPECT_NEAR(own->MainTextureOffset().x, 0.25f * engine::Time::GameTime(), 0.25f * 0.05f);
  // It paused near 0.25 after one second. By now about 2.1 seconds have passed, so the clock gives
  // about 0.525, whereas carrying on from the pause would reach just 0.275.
  EXPECT_GT(own->MainTextureOffset().x, paused.x + 0.2f);
}

TEST_F(CausticsComponentTest, WithoutARendererSwitchesItselfOff) {
  auto* caustics = GameObject::Create("Caustics")->AddComponent<ScrollUV_Caustics>();
  // The missing renderer is noticed at start-up, so one step is enough for the component to
  // disable itself.
  engine::Runtime::Step(kStep);
  EXPECT_FALSE(caustics->Enabled());
}

}  // namespace
