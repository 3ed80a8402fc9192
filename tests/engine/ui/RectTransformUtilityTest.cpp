/*
 * Checks the conversions between screen points, world points, an element's local space and canvas
 * positions. Elements on the overlay canvas are converted with a null camera, and there world
 * positions are screen pixels, while the world-space canvas needs its camera. The expected numbers
 * follow from a 1080 x 2340 screen with 1.5 pixels to a canvas unit, so the canvas centre is at
 * pixel (540, 1170). The probe tests move a helper element about and read its position, so the
 * probe's state changes as they run.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using RectTransformUtilityTest = uitest::UiTest;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

struct LocalPointCase {
  Vector2 canvasPoint;  // from the canvas centre
  // Measured from the element's pivot along its own, possibly turned, axes.
  Vector2 local;
  bool inside;
};

class ScreenToLocalTest : public uitest::UiTest, public ::testing::WithParamInterface<LocalPointCase> {};

TEST_P(ScreenToLocalTest, OverlayElementSeesScreenPointsInItsOwnSpace) {
  // 200 x 100 at (100, 200) from the centre, pivot bottom-left, turned a quarter anticlockwise.
  RectTransform* rect = Element("Target", nullptr, {100, 200}, {200, 100});
  // The anchored position belongs to the pivot, so this puts the bottom-left corner at (100, 200),
  // and the rotation then turns the element about that corner.
  rect->SetPivot({0, 0});
  rect->SetLocalEulerAngles({0, 0, 90});
  const LocalPointCase& c = GetParam();
  Vector2 local;
  // The conversion works on the element's whole plane, so it has to succeed even for the points
  // that lie outside the rectangle.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, Screen(c.canvasPoint),
                                                                       nullptr, local));
  // The canvas point (60, 350) is 40 to the left of the pivot and 150 above it, which the turned
  // element sees as (150, 40).
  ExpectNear(local, c.local);
  // The pivot corner itself counts as inside. The point with local x = 220 is outside because the
  // element is 200 wide.
  EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rect, Screen(c.canvasPoint), nullptr),
            c.inside);
}

// Turned anticlockwise, the element's x axis points up the canvas and its y axis left.
INSTANTIATE_TEST_SUITE_P(Points, ScreenToLocalTest,
                         ::testing::Values(LocalPointCase{{100, 200}, {0, 0}, true},
                                           LocalPointCase{{100, 250}, {50, 0}, true},
                                           LocalPointCase{{60, 350}, {150, 40}, true},
                                           LocalPointCase{{150, 250}, {50, -50}, false},
                                           LocalPointCase{{100, 420}, {220, 0}, false}));

TEST_F(RectTransformUtilityTest, WorldSpaceCanvasConvertsThroughItsCamera) {
  auto* eye = GameObject::Create("Camera");
  // The canvas is given no camera of its own, so it finds this one by its tag, as the last check
  // shows.
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<Camera>();
  eye->GetTransform()->SetPosition({0, 0, -10});

  auto* worldObject = GameObject::Create<RectTransform>("World");
  auto* world = worldObject->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  RectTransform* panel = world->GetRectTransform();
  panel->SetSizeDelta({8, 8});
  Canvas::ForceUpdateCanvases();

  const Vector2 centre = RectTransformUtility::WorldToScreenPoint(camera, Vector3(0, 0, 0));
  ExpectNear(centre, {540, 1170}, "the canvas's centre is in the middle of the screen");
  // A round trip: the panel is unscaled and centred on the origin, so the local point found from
  // the screen must equal the x and y of the world point.
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, Vector3(2, 3, 0));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, screen, camera, local));
  ExpectNear(local, {2, 3});
  Vector3 hit;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*panel, screen, camera, hit));
  EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, screen, camera));
  // The panel is 8 wide, so its right edge is at x = 4 and a point at 4.5 falls outside.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(
      *panel, RectTransformUtility::WorldToScreenPoint(camera, Vector3(4.5f, 0, 0)), camera));
  EXPECT_EQ(world->EventCamera(), camera) << "world-space canvases default to the main camera";
}

TEST_F(RectTransformUtilityTest, RayAlongThePlaneMissesIt) {
  RectTransform* edgeOn = Element("EdgeOn", nullptr, {0, 0}, {100, 100});
  // A quarter turn about y leaves the plane parallel to the viewing ray. There is no single point
  // where they meet, so both calls must return false.
  edgeOn->SetLocalEulerAngles({0, 90, 0});
  Vector2 local;
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*edgeOn, Screen({0, 0}), nullptr, local));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*edgeOn, Screen({0, 0}), nullptr));
}

// A probe anchored at the canvas centre turns screen and world points into
// positions relative to that centre, and back.
class ProbeTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    probe = Element("Probe", nullptr, {0, 0}, {10, 10});
  }
  RectTransform* probe = nullptr;
};

TEST_F(ProbeTest, ScreenPointsBecomeCanvasPositionsFromTheCentre) {
  // The screen's top-right pixel corner is (540, 1170) from the centre, and dividing by 1.5 gives
  // (360, 780).
  ExpectNear(RectTransformUtility::WorldToCanvasPosition(*probe, {1080, 2340, 0}), {360, 780});
  ExpectNear(RectTransformUtility::WorldToCanvasPosition(*probe, {540, 1170, 0}), {0, 0});
  ExpectNear(RectTransformUtility::WorldToCanvasPosition(*probe, {0, 0, 0}), {-360, -780});
  // This works by moving the probe to the canvas position and reading where it is in the world, so
  // the probe stays there afterwards.
  const Vector3 world = RectTransformUtility::CanvasToWorldPosition(*probe, {-360, -780});
  EXPECT_NEAR(world.x, 0.0f, 1e-3f);
  EXPECT_NEAR(world.y, 0.0f, 1e-3f);
  ExpectNear(probe->AnchoredPosition(), {-360, -780}, "the probe keeps the last position");
  // (810 - 540) / 1.5 = 180 and (585 - 1170) / 1.5 = -390; the next check goes the same way back.
  ExpectNear(RectTransformUtility::ScreenToCanvasPosition(*probe, {810, 585}, nullptr), {180, -390});
  ExpectNear(RectTransformUtility::CanvasToScreenPosition(*probe, {180, -390}, nullptr), {810, 585});
}

TEST_F(ProbeTest, WorldPointsGoThroughTheCameraToTheCanvas) {
  auto* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<Camera>();
  eye->GetTransform()->SetPosition({0, 0, -10});
  const Vector3 worldPoint(1, 2, 0);
  const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  // The camera's screen point is passed on as a world point, which works because the overlay
  // canvas lies in pixel coordinates.
  const Vector2 canvasPosition = RectTransformUtility::WorldToCanvasPosition(*probe, screen);
  ExpectNear(canvasPosition, {(screen.x - 540.0f) / 1.5f, (screen.y - 1170.0f) / 1.5f});
}

TEST_F(ProbeTest, NestedElementMeasuredOnItsCanvasMatchesAnElementPlacedDirectly) {
  RectTransform* panel = Element("Panel", nullptr, {-100, 300}, {600, 400});
  panel->SetLocalScale({0.5f, 0.5f, 1});
  auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetCellSize({100, 100});
  RectTransform* cell = nullptr;
  // The loop leaves the last cell in the variable: Cell4, in the second column of the second row.
  for (int i = 0; i < 5; ++i) cell = Element("Cell" + std::to_string(i), panel, {0, 0}, {10, 10});
  RectTransform* inner = Element("Inner", cell, {7, -3}, {4, 4});
  // The grid must have placed its cells before the measurement, or the inner element would still
  // be where its cell was created.
  Canvas::ForceUpdateCanvases();

  // Measured the way the common canvas does it: the probe moves under the
  // element's canvas, takes its world position, reads its anchored position.
  probe->SetParent(inner->GetGameObject()->GetComponentInParent<Canvas>()->GetRectTransform(), true);
  // Set after the change of parent, so that the anchored position read next is relative to the
  // canvas. The panel's half scale counts for the cell and the inner offset alike: (-100, 300) +
  // 0.5 x (-150, 50) + 0.5 x (7, -3) = (-171.5, 323.5).
  probe->SetPosition(inner->Position());
  const Vector2 measured = probe->AnchoredPosition();
  probe->SetParent(CanvasRect(), true);

  // An element put directly on the canvas at the measured position must land on the same world
  // point as the nested one.
  RectTransform* direct = Element("Direct", nullptr, measured, {4, 4});
  ExpectNear(direct->Position().ToVector2(), inner->Position().ToVector2());
  EXPECT_EQ(probe->Parent(), CanvasRect());
}

}  // namespace
}  // namespace engine
