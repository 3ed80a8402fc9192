/*
 * Checks the camera's conversions between world, screen and viewport space, and how cameras are
 * found, ordered and copied. Each conversion test builds a camera at a known place on a fixed 800
 * by 600 display, so expected positions can be worked out by hand. Points are sent forward and
 * back, turned into rays, or compared with the raw matrices. The later tests cover the state
 * cameras share: the main camera, the list of all cameras and the render callbacks.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/platform/DisplayService.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

// Pins the screen to a 4:3 shape with its centre at (400, 300), the numbers the expected values
// rest on.
class FixedDisplay : public DisplayService {
 public:
  int Width() const override { return 800; }
  int Height() const override { return 600; }
};

class CameraTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before a test makes its cameras, so their aspect and pixel sizes come from the fixed
    // display.
    Platform::SetDisplay(std::make_shared<FixedDisplay>());
  }

  // A camera at (0, 0, -10) looking along +z.
  Camera* MakeCamera(bool orthographic, const char* name = "Camera") {
    // Both the field of view and the orthographic size are set whatever the projection, so each
    // test starts from the same settings in either mode.
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetFieldOfView(60.0f);
    camera->SetOrthographicSize(5.0f);
    return camera;
  }
};

// Checks each axis on its own, so a failure shows which one is off; the label tells several calls
// in one test apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct RoundTripCase {
  bool orthographic;
  Vector3 world;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

// The z of a screen or viewport point holds its distance ahead of the camera, and this is what
// lets the inverse find one point instead of a whole line. Turning about all three axes makes a
// swapped axis or a wrong rotation order show up.
TEST_P(CameraRoundTripTest, ScreenAndViewportComeBackToTheSamePoint) {
  const auto& c = GetParam();
  Camera* camera = MakeCamera(c.orthographic);
  camera->GetTransform()->SetRotation(Quaternion::Euler(10, 25, 5));
  const Vector3 screen = camera->WorldToScreenPoint(c.world);
  ExpectNear(camera->ScreenToWorldPoint(screen), c.world, 1e-3f, "screen");
  const Vector3 viewport = camera->WorldToViewportPoint(c.world);
  ExpectNear(camera->ViewportToWorldPoint(viewport), c.world, 1e-3f, "viewport");
  // The x and y units differ between the two spaces, but the depth must be the same.
  EXPECT_NEAR(screen.z, viewport.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTripTest,
                         ::testing::Values(RoundTripCase{false, {0, 0, 0}}, RoundTripCase{false, {3, -2, 5}},
                                           RoundTripCase{false, {-7, 4, 30}}, RoundTripCase{true, {0, 0, 0}},
                                           RoundTripCase{true, {3, -2, 5}}, RoundTripCase{true, {-7, 4, 30}}));

// The camera stands at z = -10, so the origin is 10 ahead and a point at z = 5 is 15 ahead. Both
// projections must agree, as points on the view axis do not shift with distance.
TEST_F(CameraTest, APointAheadLandsOnTheScreenCentreAtItsDistance) {
  for (const bool orthographic : {false, true}) {
    Camera* camera = MakeCamera(orthographic);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {400, 300, 10}, 1e-3f, "centre");
    ExpectNear(camera->ScreenToWorldPoint({400, 300, 10}), {0, 0, 0}, 1e-4f, "back");
    ExpectNear(camera->WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 15}, 1e-5f, "viewport");
  }
}

// The camera is not rotated, so one unit up or right in the world must raise y above 300 or x
// above 400.
TEST_F(CameraTest, ScreenYRunsUpFromTheBottomLeft) {
  Camera* camera = MakeCamera(false);
  const Vector3 up = camera->WorldToScreenPoint({0, 1, 0});
  const Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
  EXPECT_GT(up.y, 300.0f);
  EXPECT_GT(right.x, 400.0f);
}

// Holds a screen point, with its depth in z, and the world point it must give at the stated size.
struct OrthoCase {
  float size;
  Vector3 screen;
  Vector3 world;
};

class CameraOrthoSizeTest : public CameraTest, public ::testing::WithParamInterface<OrthoCase> {};

// Size is half the view height; the width follows the 4:3 screen.
TEST_P(CameraOrthoSizeTest, SizeIsHalfTheViewHeight) {
  const auto& c = GetParam();
  Camera* camera = MakeCamera(true);
  camera->SetOrthographicSize(c.size);
  ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3f, "screen to world");
}

// With size 5 the half width is 5 * 4/3, about 6.67, so the top right corner at depth 10 gives
// (6.67, 5, 0). At depth 2 the world z is -10 + 2 = -8. With size 2, x = 600 lies halfway from the
// centre to the right edge, giving half of 2 * 4/3.
INSTANTIATE_TEST_SUITE_P(Sizes, CameraOrthoSizeTest,
                         ::testing::Values(OrthoCase{5, {800, 600, 10}, {5 * 4.0f / 3.0f, 5, 0}},
                                           OrthoCase{5, {0, 0, 2}, {-5 * 4.0f / 3.0f, -5, -8}},
                                           OrthoCase{2, {400, 600, 10}, {0, 2, 0}},
                                           OrthoCase{2, {600, 300, 10}, {4.0f / 3.0f, 0, 0}}));

TEST_F(CameraTest, PerspectiveViewHeightFollowsTheFieldOfView) {
  Camera* camera = MakeCamera(false);
  // At distance 10 with 60 degrees the half height is 10 * tan(30).
  const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  // Viewport y = 1 is the top edge, so the result is the half height itself, about 5.77.
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 1.0f, 10}), {0, halfHeight, 0}, 1e-4f, "top");
  EXPECT_NEAR(camera->Aspect(), 800.0f / 600.0f, 1e-6f);
}

struct RayCase {
  bool orthographic;
  Vector3 screen;
};

class CameraRayTest : public CameraTest, public ::testing::WithParamInterface<RayCase> {};

// Projects a point further along the ray back to the screen: it must land on the pixel the ray was
// made from, whatever its distance.
TEST_P(CameraRayTest, RayPassesThroughTheScreenPoint) {
  const auto& c = GetParam();
  Camera* camera = MakeCamera(c.orthographic);
  camera->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
  const Ray ray = camera->ScreenPointToRay(c.screen);
  // The ray starts on the near plane.
  EXPECT_NEAR(camera->WorldToViewportPoint(ray.Origin()).z, camera->NearClipPlane(), 1e-4f);
  const Vector3 far = ray.GetPoint(20.0f);
  const Vector3 screen = camera->WorldToScreenPoint(far);
  EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
  // Orthographic rays all run parallel to the view direction, while perspective rays spread out
  // and match it only at the centre.
  if (c.orthographic) ExpectNear(ray.Direction(), camera->GetTransform()->Forward(), 1e-5f, "forward");
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRayTest,
                         ::testing::Values(RayCase{false, {400, 300, 0}}, RayCase{false, {0, 0, 0}},
                                           RayCase{false, {700, 120, 0}}, RayCase{true, {400, 300, 0}},
                                           RayCase{true, {700, 120, 0}}));

TEST_F(CameraTest, CentreRayLooksForward) {
  Camera* camera = MakeCamera(false);
  const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(ray.Direction(), {0, 0, 1}, 1e-6f, "direction");
  // The near plane is 0.3 ahead of the camera, so the ray starts at z = -9.7 rather than at the
  // camera itself.
  ExpectNear(ray.Origin(), {0, 0, -10 + 0.3f}, 1e-5f, "origin");
}

// Repeats the viewport conversion by hand: dividing by w gives -1 to 1 across the view, and (v +
// 1) * 0.5 moves that to 0 to 1, so 0 becomes 0.5.
TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  for (const bool orthographic : {false, true}) {
    Camera* camera = MakeCamera(orthographic);
    camera->GetTransform()->SetRotation(Quaternion::Euler(15, -40, 0));
    const Vector3 world(2, 1, 6);
    // Applied from right to left: world to camera space first, then the projection.
    const Vector4 clip = camera->ProjectionMatrix() * (camera->WorldToCameraMatrix() * Vector4(world, 1.0f));
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
    // Camera space looks down -z, so the depth is minus its z.
    EXPECT_NEAR(-camera->WorldToCameraMatrix().MultiplyPoint3x4(world).z, viewport.z, 1e-4f);
  }
}

TEST_F(CameraTest, ViewportRectMapsToItsPartOfTheScreen) {
  Camera* camera = MakeCamera(false);
  // The right half of the screen starts at 0.5 * 800 = 400 and is 400 wide, so the aspect falls to
  // 400 / 600 and the centre moves to x = 400 + 200 = 600.
  camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
  const Rect pixels = camera->PixelRect();
  EXPECT_FLOAT_EQ(pixels.x, 400);
  EXPECT_FLOAT_EQ(pixels.width, 400);
  EXPECT_NEAR(camera->Aspect(), 400.0f / 600.0f, 1e-6f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {600, 300, 10}, 1e-3f, "centre of the right half");
}

// Disabling the component and deactivating its object must both take a camera out of the search
// and out of the full list. The untagged camera stays listed but is never chosen as main.
TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  Camera* plain = MakeCamera(false, "Plain");
  Camera* first = MakeCamera(false, "First");
  Camera* second = MakeCamera(false, "Second");
  first->GetGameObject()->SetTag("MainCamera");
  second->GetGameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  second->GetGameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // Stops the test on a wrong size, because front() on an empty vector is undefined.
  ASSERT_EQ(Camera::AllCameras().size(), 1u);
  EXPECT_EQ(Camera::AllCameras().front(), plain);
}

TEST_F(CameraTest, DepthTextureRequestsCombine) {
  Camera* camera = MakeCamera(false);
  camera->SetDepthTextureMode(DepthTextureMode::DepthNormals);
  // Adds a flag to the mode read back, so one effect's request does not drop another's.
  camera->SetDepthTextureMode(camera->GetDepthTextureMode() | DepthTextureMode::Depth);
  EXPECT_TRUE(HasFlag(camera->GetDepthTextureMode(), DepthTextureMode::Depth));
  EXPECT_TRUE(HasFlag(camera->GetDepthTextureMode(), DepthTextureMode::DepthNormals));
  // None has no bits, so it must never count as set; a plain (value & flag) == flag test would
  // return true here.
  EXPECT_FALSE(HasFlag(DepthTextureMode::None, DepthTextureMode::None));
}

// A per-camera fog switch: off while its camera renders, back after, so the
// next camera in the same frame sees the scene's own setting.
TEST_F(CameraTest, RenderCallbacksWrapEachCameraInDepthOrder) {
  // Made first but given the higher depth, so drawing in creation order would fail the test.
  Camera* late = MakeCamera(false, "Late");
  late->SetDepth(1.0f);
  Camera* early = MakeCamera(false, "Early");
  early->SetDepth(-1.0f);
  RenderSettings::SetFog(true);
  bool saved = false;
  // The callbacks capture locals by reference, so those must outlive the frame rendered below.
  early->onPreRender += [&](Camera&) {
    saved = RenderSettings::Fog();
    RenderSettings::SetFog(false);
  };
  early->onPostRender += [&](Camera&) { RenderSettings::SetFog(saved); };
  std::vector<std::pair<std::string, bool>> drawn;
  RenderModule::SetCameraRenderer(
      [&](Camera& camera) { drawn.emplace_back(camera.GetGameObject()->Name(), RenderSettings::Fog()); });
  RenderModule::RenderFrame();
  // Removes the renderer, which would otherwise keep a reference to the local list after the test
  // ends.
  RenderModule::SetCameraRenderer(nullptr);
  // Early is drawn with fog off and Late with it on again, which proves that the post callback
  // runs before the next camera starts.
  const std::vector<std::pair<std::string, bool>> expected{{"Early", false}, {"Late", true}};
  EXPECT_EQ(drawn, expected);
  EXPECT_TRUE(RenderSettings::Fog());
}

TEST_F(CameraTest, CopyTakesSettingsButNoCallbacks) {
  Camera* camera = MakeCamera(true);
  camera->SetBackgroundColor(Color::Red());
  int calls = 0;
  camera->onPreRender += [&](Camera&) { ++calls; };
  GameObject* copy = Instantiate(*camera->GetGameObject());
  Camera* copied = copy->GetComponent<Camera>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->Orthographic());
  EXPECT_EQ(copied->BackgroundColor(), Color::Red());
  // Fires the copy's event directly, without a frame; a copied callback would raise the original's
  // counter.
  copied->FirePreRender();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Camera::AllCameras().size(), 2u);
}

}  // namespace
