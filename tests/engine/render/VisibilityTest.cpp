#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DisplayService.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "support/CameraBoxTest.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

class FixedDisplay : public DisplayService {
 public:
  int Width() const override { return 800; }
  int Height() const override { return 600; }
};

// Writes down the visibility calls its object gets.
class VisibilityLog : public ComponentClone<VisibilityLog> {
 public:
  void OnBecameVisible() override { calls.emplace_back("visible"); }
  void OnBecameInvisible() override { calls.emplace_back("invisible"); }
  std::vector<std::string> calls;
};

std::shared_ptr<Mesh> UnitCube() {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  mesh->RecalculateBounds();
  return mesh;
}

class VisibilityTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::SetDisplay(std::make_shared<FixedDisplay>());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
  }

  VisibilityLog* MakeCube(const Vector3& position, int layer = 0) {
    return MakeSilentCube(position, layer)->GetGameObject()->AddComponent<VisibilityLog>();
  }
  // A cube whose object does not listen for visibility calls.
  MeshRenderer* MakeSilentCube(const Vector3& position, int layer = 0) {
    GameObject* object = GameObject::Create("Cube");
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
    renderer = object->AddComponent<MeshRenderer>();
    return renderer;
  }
  void Frame() { Runtime::Step(1.0f / 30.0f); }

  Camera* camera = nullptr;
  MeshRenderer* renderer = nullptr;
};

using Calls = std::vector<std::string>;

struct StartCase {
  const char* name;
  Vector3 position;
  int layer;
  Calls expected;
};

class VisibilityStartTest : public VisibilityTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(VisibilityStartTest, ReportsTheFirstStateOnceThenOnlyChanges) {
  const auto& c = GetParam();
  camera->SetCullingMask(~(1 << 8));
  VisibilityLog* log = MakeCube(c.position, c.layer);
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(log->calls, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Placements, VisibilityStartTest,
                         ::testing::Values(StartCase{"in view", {0, 0, 0}, 0, {"visible"}},
                                           StartCase{"beside the view", {50, 0, 0}, 0, {"invisible"}},
                                           StartCase{"behind the camera", {0, 0, -20}, 0, {"invisible"}},
                                           StartCase{"past the far plane", {0, 0, 2000}, 0, {"invisible"}},
                                           StartCase{"edge overlaps the view", {8.0f, 0, 0}, 0, {"visible"}},
                                           StartCase{"layer the camera skips", {0, 0, 0}, 8, {"invisible"}}));

TEST_F(VisibilityTest, MovingOutAndBackReportsEachChange) {
  VisibilityLog* log = MakeCube({0, 0, 0});
  Frame();
  renderer->GetTransform()->SetPosition({100, 0, 0});
  Frame();
  Frame();
  renderer->GetTransform()->SetPosition({0, 1, 0});
  Frame();
  EXPECT_EQ(log->calls, (Calls{"visible", "invisible", "visible"}));
  EXPECT_TRUE(renderer->IsVisible());
}

TEST_F(VisibilityTest, ReEnablingReportsAgain) {
  VisibilityLog* log = MakeCube({0, 0, 0});
  Frame();
  renderer->SetEnabled(false);
  Frame();
  EXPECT_FALSE(renderer->IsVisible());
  renderer->SetEnabled(true);
  Frame();
  EXPECT_EQ(log->calls, (Calls{"visible", "visible"}));
}

TEST_F(VisibilityTest, NoCameraMeansInvisible) {
  camera->SetEnabled(false);
  VisibilityLog* log = MakeCube({0, 0, 0});
  Frame();
  camera->SetEnabled(true);
  Frame();
  EXPECT_EQ(log->calls, (Calls{"invisible", "visible"}));
}

TEST_F(VisibilityTest, OrthographicViewCullsByItsBox) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(2.0f);
  VisibilityLog* inside = MakeCube({0, 2.4f, 0});
  VisibilityLog* outside = MakeCube({0, 2.6f, 0});
  Frame();
  EXPECT_EQ(inside->calls, (Calls{"visible"}));
  EXPECT_EQ(outside->calls, (Calls{"invisible"}));
}

TEST_F(VisibilityTest, WorldBoundsFollowTheTransform) {
  MakeCube({3, 0, 0});
  renderer->GetTransform()->SetLocalScale({2, 4, 1});
  const Bounds bounds = renderer->GetBounds();
  EXPECT_NEAR(bounds.center.x, 3.0f, 1e-6f);
  EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-6f);
  EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-6f);
  renderer->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
  EXPECT_NEAR(renderer->GetBounds().extents.x, 2.0f, 1e-5f);
}

// The renderer keeps its filter between frames; each change of the object's
// components must show in the bounds of the next ask.
TEST_F(VisibilityTest, BoundsFollowTheFilterThroughComponentChanges) {
  GameObject* object = GameObject::Create("Crate");
  object->GetTransform()->SetPosition({2, 0, 0});
  auto* alone = object->AddComponent<MeshRenderer>();
  EXPECT_EQ(alone->GetBounds().extents, Vector3::Zero());

  auto big = std::make_shared<Mesh>();
  big->SetVertices({{-3, -3, -3}, {3, 3, 3}});
  big->RecalculateBounds();
  MeshFilter* filter = object->AddComponent<MeshFilter>();
  filter->SetSharedMesh(UnitCube());
  EXPECT_NEAR(alone->GetBounds().extents.x, 0.5f, 1e-6f);

  Destroy(filter);
  EXPECT_EQ(alone->GetBounds().extents, Vector3::Zero()) << "a filter destroyed this frame";
  Frame();
  EXPECT_EQ(alone->GetBounds().extents, Vector3::Zero()) << "after the filter is freed";

  object->AddComponent<MeshFilter>()->SetSharedMesh(big);
  EXPECT_NEAR(alone->GetBounds().extents.x, 3.0f, 1e-6f) << "a new filter";
  EXPECT_NEAR(alone->GetBounds().center.x, 2.0f, 1e-6f);

  // A copy finds its own filter, not the original's.
  GameObject* copy = Instantiate(*object);
  copy->GetComponent<MeshFilter>()->SetSharedMesh(UnitCube());
  EXPECT_NEAR(copy->GetComponent<MeshRenderer>()->GetBounds().extents.x, 0.5f, 1e-6f);
  EXPECT_NEAR(alone->GetBounds().extents.x, 3.0f, 1e-6f);
}

TEST_F(VisibilityTest, SkinnedRendererUsesItsLocalBounds) {
  GameObject* object = GameObject::Create("Shark");
  object->GetTransform()->SetPosition({0, 30, 0});
  auto* skinned = object->AddComponent<SkinnedMeshRenderer>();
  auto* log = object->AddComponent<VisibilityLog>();
  skinned->SetSharedMesh(UnitCube());
  Frame();
  // Bounds big enough to reach into the view.
  skinned->SetLocalBounds(Bounds({0, -30, 0}, {1, 1, 1}));
  Frame();
  EXPECT_EQ(log->calls, (Calls{"invisible", "visible"}));
}

// The culling pass leaves a renderer nobody listens to for IsVisible to work
// out: it must answer for the views of the last pass all the same.
TEST_F(VisibilityTest, ARendererNobodyListensToIsWorkedOutWhenAsked) {
  MeshRenderer* silent = MakeSilentCube({0, 0, 0});
  EXPECT_FALSE(silent->IsVisible()) << "before any pass";
  Frame();
  EXPECT_TRUE(silent->IsVisible());

  // The pass itself computes no bounds for it, however it moves.
  const std::uint64_t before = Renderer::WorldBoundsComputed();
  for (float x : {0.5f, 1.0f, 100.0f}) {
    silent->GetTransform()->SetPosition({x, 0, 0});
    Frame();
  }
  EXPECT_EQ(Renderer::WorldBoundsComputed(), before);
  EXPECT_FALSE(silent->IsVisible()) << "moved out of view";

  silent->GetTransform()->SetPosition({0, 0, 0});
  Frame();
  // The camera turning away after the pass changes nothing until the next one.
  camera->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_TRUE(silent->IsVisible());
  Frame();
  EXPECT_FALSE(silent->IsVisible());
  camera->GetTransform()->SetRotation(Quaternion::Identity());
  Frame();
  EXPECT_TRUE(silent->IsVisible());

  camera->SetCullingMask(~(1 << silent->GetGameObject()->Layer()));
  Frame();
  EXPECT_FALSE(silent->IsVisible()) << "a layer the camera skips";
  camera->SetCullingMask(~0);
  Frame();
  silent->SetEnabled(false);
  EXPECT_FALSE(silent->IsVisible()) << "disabled";
}

// A listener that joins an object whose renderer the pass left alone hears
// the state first, as after an enable, then only its changes.
struct JoinCase {
  const char* name;
  Vector3 atJoin;
  Vector3 next;
  Calls expected;
};

class VisibilityJoinTest : public VisibilityTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(VisibilityJoinTest, ALateListenerHearsTheStateFirst) {
  const JoinCase& c = GetParam();
  MeshRenderer* silent = MakeSilentCube(c.atJoin);
  Frame();
  auto* log = silent->GetGameObject()->AddComponent<VisibilityLog>();
  Frame();
  silent->GetTransform()->SetPosition(c.next);
  Frame();
  Frame();
  EXPECT_EQ(log->calls, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Joins, VisibilityJoinTest,
                         ::testing::Values(JoinCase{"stays in view", {0, 0, 0}, {0, 1, 0}, {"visible"}},
                                           JoinCase{"stays out of view", {100, 0, 0}, {90, 0, 0}, {"invisible"}},
                                           JoinCase{"then leaves the view", {0, 0, 0}, {100, 0, 0},
                                                    {"visible", "invisible"}},
                                           JoinCase{"then comes into view", {100, 0, 0}, {0, 0, 0},
                                                    {"invisible", "visible"}}),
                         [](const ::testing::TestParamInfo<JoinCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// A cube under a holder, in view, and a change that takes it out of view,
// mostly through the chain above it: the culling pass keeps world bounds
// between frames and must see each change in the next frame.
struct BoundsChangeCase {
  const char* name;
  std::function<void(GameObject& holder, GameObject& cube, GameObject& far)> change;
};

class VisibilityCacheTest : public VisibilityTest, public ::testing::WithParamInterface<BoundsChangeCase> {};

TEST_P(VisibilityCacheTest, TheNextFrameSeesTheChangeAndAStillRendererIsNotRecomputed) {
  const BoundsChangeCase& c = GetParam();
  GameObject* holder = GameObject::Create("Holder");
  GameObject* far = GameObject::Create("Far");
  far->GetTransform()->SetPosition({100, 0, 0});
  VisibilityLog* log = MakeCube({7, 0, 0});
  GameObject* cube = log->GetGameObject();
  cube->GetTransform()->SetParent(holder->GetTransform(), true);
  Frame();
  ASSERT_EQ(log->calls, (Calls{"visible"}));

  const std::uint64_t before = Renderer::WorldBoundsComputed();
  Frame();
  Frame();
  EXPECT_EQ(Renderer::WorldBoundsComputed(), before) << c.name;

  c.change(*holder, *cube, *far);
  Frame();
  EXPECT_EQ(log->calls, (Calls{"visible", "invisible"})) << c.name;
  EXPECT_GT(Renderer::WorldBoundsComputed(), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VisibilityCacheTest,
    ::testing::Values(
        BoundsChangeCase{"holder moved",
                         [](GameObject& holder, GameObject&, GameObject&) {
                           holder.GetTransform()->SetPosition({100, 0, 0});
                         }},
        BoundsChangeCase{"reparented",
                         [](GameObject&, GameObject& cube, GameObject& far) {
                           cube.GetTransform()->SetParent(far.GetTransform(), false);
                         }},
        BoundsChangeCase{"holder rescaled",
                         [](GameObject& holder, GameObject&, GameObject&) {
                           holder.GetTransform()->SetLocalScale({20, 1, 1});
                         }},
        BoundsChangeCase{"holder turned",
                         [](GameObject& holder, GameObject&, GameObject&) {
                           holder.GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
                         }},
        BoundsChangeCase{"holder activated after a move",
                         [](GameObject& holder, GameObject&, GameObject&) {
                           holder.SetActive(false);
                           Runtime::Step(1.0f / 30.0f);
                           holder.GetTransform()->SetPosition({100, 0, 0});
                           Runtime::Step(1.0f / 30.0f);
                           holder.SetActive(true);
                         }},
        BoundsChangeCase{"mesh bounds changed", [](GameObject&, GameObject& cube, GameObject&) {
                           cube.GetComponent<MeshFilter>()->GetSharedMesh()->SetBounds(
                               Bounds({100, 0, 0}, {1, 1, 1}));
                         }}));

// A listener three levels down a chain of turned, unevenly scaled holders,
// swept across the edges of the view: the pass settles most frames without
// world bounds, and each frame's answer must be the one the renderer's own
// box gives against the camera's planes.
struct SweepCase {
  const char* name;
  Vector3 from;
  Vector3 to;
  Vector3 cameraEuler;
  // The cube's place below the middle holder, and its mesh's box.
  Vector3 arm;
  Bounds box;
  // The cube turns on itself under its uneven scale, as an animated bone does.
  bool spins = false;
};

// A long arm along the stretched axis swings the box as far out as it can;
// a wide box at the holder's origin reaches out by its own size.
constexpr Vector3 kArm{0.0f, 2.0f, 0.0f};
const Bounds kSmallBox({0.4f, 0, 0}, {2, 2, 2});
const Bounds kWideBox({0, 0, 0}, {8, 2, 2});

class VisibilitySweepTest : public VisibilityTest, public ::testing::WithParamInterface<SweepCase> {
 protected:
  // The box test on the renderer where it is, against the camera as it is.
  bool BoxSeen(const Renderer& r) const { return scenetest::BoxSeenBy(*camera, r.GetBounds()); }
};

TEST_P(VisibilitySweepTest, EachFrameAgreesWithTheRenderersOwnBox) {
  const SweepCase& c = GetParam();
  camera->GetTransform()->SetRotation(Quaternion::Euler(c.cameraEuler));
  GameObject* top = GameObject::Create("Top");
  top->GetTransform()->SetLocalScale({2.0f, 0.5f, 1.0f});
  top->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 30));
  GameObject* middle = GameObject::Create("Middle", top->GetTransform());
  middle->GetTransform()->SetLocalPosition({0.7f, 0.2f, 0.0f});
  middle->GetTransform()->SetLocalScale({1.0f, 3.0f, 1.0f});
  VisibilityLog* log = MakeCube({0, 0, 0});
  Transform* cube = log->GetTransform();
  cube->SetParent(middle->GetTransform(), false);
  cube->SetLocalPosition(c.arm);
  cube->SetLocalScale({0.5f, 0.5f, 2.0f});
  log->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh()->SetBounds(c.box);

  constexpr int kSteps = 400;
  int changes = 0;
  bool last = false;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    top->GetTransform()->SetPosition(Vector3::Lerp(c.from, c.to, t));
    // The middle keeps turning, as a swimming body does under its model.
    middle->GetTransform()->SetLocalRotation(Quaternion::Euler(37.0f * i, 23.0f * i, 11.0f * i));
    if (c.spins) cube->SetLocalRotation(Quaternion::Euler(-19.0f * i, 29.0f * i, 43.0f * i));
    Frame();
    ASSERT_FALSE(log->calls.empty());
    const bool reported = log->calls.back() == "visible";
    ASSERT_EQ(reported, BoxSeen(*renderer)) << c.name << " at step " << i;
    if (i > 0 && reported != last) ++changes;
    last = reported;
  }
  EXPECT_GE(changes, 1) << c.name << ": the sweep must cross an edge";
}

INSTANTIATE_TEST_SUITE_P(Edges, VisibilitySweepTest,
                         ::testing::Values(
                             SweepCase{"across the side", {0, 0, 0}, {20, 0, 0}, {0, 0, 0}, kArm, kSmallBox},
                             SweepCase{"across the top", {0, 0, 5}, {0, 15, 5}, {0, 0, 0}, kArm, kSmallBox},
                             SweepCase{"through the near plane", {0, 0, 2}, {0, 0, -14}, {0, 0, 0}, kArm, kSmallBox},
                             SweepCase{"past the far plane", {0, 0, 975}, {0, 0, 1000}, {0, 0, 0}, kArm, kSmallBox},
                             SweepCase{"across a turned view", {-20, 3, 0}, {20, -3, 0}, {10, 25, 5}, kArm, kSmallBox},
                             SweepCase{"wide box across the side", {0, 0, 0}, {40, 0, 0}, {0, 0, 0}, {}, kWideBox},
                             SweepCase{"wide box past the far plane", {0, 0, 960}, {0, 0, 1040}, {0, 0, 0}, {},
                                       kWideBox},
                             SweepCase{"spinning box across the side", {0, 0, 0}, {20, 0, 0}, {0, 0, 0}, kArm,
                                       kSmallBox, true},
                             SweepCase{"spinning wide box across a turned view", {-40, 3, 0}, {40, -3, 0},
                                       {10, 25, 5}, {}, kWideBox, true},
                             SweepCase{"spinning wide box through the near plane", {0, 0, 2}, {0, 0, -30},
                                       {0, 0, 0}, {}, kWideBox, true}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

// The box test on the renderer where it is, against the camera as it is.
bool BoxSeenBy(const Camera& camera, const Renderer& renderer) {
  return scenetest::BoxSeenBy(camera, renderer.GetBounds());
}

// Where the quick test's reach is as tight as it gets: an orthographic view
// (side planes straight along an axis), holders that scale evenly, and a box
// stretched by its own scale and turned so that its half diagonal lies along
// the axis the sweep crosses. Fine steps across that edge must each answer
// as the box does, so a reach shorter than the box's real one would show.
struct TightCase {
  const char* name;
  Vector3 axis;
};

class TightReachTest : public VisibilityTest, public ::testing::WithParamInterface<TightCase> {};

TEST_P(TightReachTest, FineStepsAcrossAnEdgeAgreeWithTheBox) {
  const Vector3 axis = GetParam().axis;
  camera->SetOrthographic(true);
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform()->SetLocalScale(Vector3::One() * 2.0f);
  GameObject* model = GameObject::Create("Model", holder->GetTransform());
  model->GetTransform()->SetLocalScale(Vector3::One() * 1.5f);
  VisibilityLog* log = MakeCube({0, 0, 0});
  Transform* box = log->GetTransform();
  box->SetParent(model->GetTransform(), false);
  box->SetLocalPosition(Vector3::Zero());
  const Vector3 stretch(0.5f, 0.5f, 3.0f);
  box->SetLocalScale(stretch);
  const Bounds local = log->GetGameObject()->GetComponent<MeshFilter>()->GetSharedMesh()->GetBounds();
  box->SetLocalRotation(Quaternion::FromToRotation(Vector3::Scale(stretch, local.extents), axis));

  // Well inside to well outside the edge on that axis, a hair at a time.
  constexpr int kSteps = 6000;
  int changes = 0;
  bool last = true;
  for (int i = 0; i <= kSteps; ++i) {
    holder->GetTransform()->SetPosition(axis * (12.0f * static_cast<float>(i) / kSteps));
    Frame();
    ASSERT_FALSE(log->calls.empty());
    const bool reported = log->calls.back() == "visible";
    ASSERT_EQ(reported, BoxSeenBy(*camera, *renderer)) << GetParam().name << " at step " << i;
    if (reported != last) ++changes;
    last = reported;
  }
  EXPECT_EQ(changes, 1) << "the sweep must leave the view once";
}

INSTANTIATE_TEST_SUITE_P(Edges, TightReachTest,
                         ::testing::Values(TightCase{"Side", Vector3(1, 0, 0)}, TightCase{"Top", Vector3(0, 1, 0)},
                                           TightCase{"OtherSide", Vector3(-1, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box four levels down (Root > Top > Holder > Model > box) just outside
// the view, whose world box reaches in once the holders above the quick
// test's anchor scale it up: the pass must see the change the frame it
// happens, whichever of them changes.
struct HolderCase {
  const char* name;
  void (*change)(Transform& root, Transform& top, Transform& holder, Transform& bigger);
};

class HolderScaleTest : public VisibilityTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(HolderScaleTest, AScaleAboveTheAnchorShowsAtOnce) {
  camera->SetOrthographic(true);
  Transform* root = GameObject::Create("Root")->GetTransform();
  Transform* top = GameObject::Create("Top", root)->GetTransform();
  Transform* holder = GameObject::Create("Holder", top)->GetTransform();
  Transform* model = GameObject::Create("Model", holder)->GetTransform();
  Transform* bigger = GameObject::Create("Bigger")->GetTransform();
  bigger->SetLocalScale(Vector3::One() * 4.0f);
  VisibilityLog* log = MakeCube({0, 0, 0});
  log->GetTransform()->SetParent(model, false);
  log->GetTransform()->SetLocalPosition(Vector3::Zero());
  // Just outside the right edge of the view while nothing scales.
  const float edge = 5.0f * 800.0f / 600.0f;
  root->SetPosition(Vector3(edge + 1.0f, 0.0f, 0.0f));
  bigger->SetPosition(root->Position());
  for (int i = 0; i < 3; ++i) {
    Frame();
    ASSERT_EQ(log->calls.back(), "invisible");
    ASSERT_FALSE(BoxSeenBy(*camera, *renderer));
  }
  GetParam().change(*root, *top, *holder, *bigger);
  Frame();
  ASSERT_TRUE(BoxSeenBy(*camera, *renderer)) << "the change must bring the box into view";
  EXPECT_EQ(log->calls.back(), "visible");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HolderScaleTest,
    ::testing::Values(
        HolderCase{"TopScaled", [](Transform&, Transform& top, Transform&, Transform&) { top.SetLocalScale({4, 1, 1}); }},
        HolderCase{"RootScaled",
                   [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalScale({4, 4, 4}); }},
        HolderCase{"HolderMovedUnderABiggerParent",
                   [](Transform&, Transform&, Transform& holder, Transform& bigger) {
                     holder.SetParent(&bigger, false);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
