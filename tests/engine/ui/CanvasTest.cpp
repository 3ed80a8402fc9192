/*
 * Checks how a canvas relates to its root, to a camera and to copies of its elements. The fixture
 * supplies a root canvas, an event system and the Screen helper, which turns canvas units into
 * screen pixels. The camera test builds its elements first, forces a canvas update so that their
 * layout exists, then compares positions, raycast hits and draw order with numbers worked out by
 * hand.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using CanvasTest = uitest::UiTest;

TEST_F(CanvasTest, NestedCanvasesBelongToTheirRoot) {
  RectTransform* inner = Element("Inner", nullptr, {0, 0}, {10, 10});
  auto* nested = inner->GetGameObject()->AddComponent<Canvas>();
  EXPECT_TRUE(canvas->IsRootCanvas());
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_EQ(nested->RootCanvas(), canvas);
  EXPECT_EQ(nested->EventCamera(), nullptr);
  EXPECT_TRUE(nested->IsScreenSpace());
}

TEST_F(CanvasTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
  auto* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<Camera>();
  eye->GetTransform()->SetPosition({1, 2, 3});
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(10);
  RectTransform* button = Element("Button", nullptr, {100, -200}, {80, 40});
  button->GetGameObject()->AddComponent<Image>();
  Canvas::ForceUpdateCanvases();

  // The camera stands at z = 3 and the plane lies 10 in front of it: 3 + 10 = 13.
  EXPECT_NEAR(CanvasRect()->Position().z, 13.0f, 1e-4f);
  // 720 units across 1080 pixels is a scale of 1.5, which the Screen helper's results below rely
  // on.
  EXPECT_FLOAT_EQ(CanvasRect()->GetRect().width, 720.0f) << "still scaled to the reference";
  const auto corners = CanvasRect()->GetWorldCorners();
  const Vector2 bottomLeft = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const Vector2 topRight = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  EXPECT_NEAR(bottomLeft.x, 0.0f, 0.05f);
  EXPECT_NEAR(bottomLeft.y, 0.0f, 0.05f);
  EXPECT_NEAR(topRight.x, 1080.0f, 0.05f);
  EXPECT_NEAR(topRight.y, 2340.0f, 0.05f);
  // An element shows where it would on an overlay canvas, and takes the pointer there.
  const Vector2 shown = RectTransformUtility::WorldToScreenPoint(camera, button->Position());
  EXPECT_NEAR(shown.x, Screen({100, -200}).x, 0.05f);
  EXPECT_NEAR(shown.y, Screen({100, -200}).y, 0.05f);
  PointerEventData data(events);
  // Ten units right of and above the button's centre, inside its half size of 40 x 20, so a ray
  // off the centre is covered too.
  data.position = Screen({110, -190});
  std::vector<RaycastResult> hits;
  events->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, button->GetGameObject());
  EXPECT_NEAR(hits[0].distance, 10.0f, 1e-3f);

  std::vector<Canvas*> drawn;
  Canvas::RootCanvasesInDrawOrder(camera, drawn);
  EXPECT_EQ(drawn, (std::vector<Canvas*>{canvas}));
  // The vector still holds the canvas from the call before, so this also requires the function to
  // drop old entries.
  Canvas::RootCanvasesInDrawOrder(nullptr, drawn);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(CanvasTest, CopiesOfAButtonTintTheirOwnGraphic) {
  RectTransform* rect = Element("Template", nullptr, {0, 0}, {100, 100});
  auto* image = rect->GetGameObject()->AddComponent<Image>();
  auto* button = rect->GetGameObject()->AddComponent<Button>();
  ASSERT_EQ(button->TargetGraphic(), image);
  GameObject* copy = Instantiate(*rect->GetGameObject(), CanvasRect());
  auto* copiedButton = copy->GetComponent<Button>();
  // A pointer copied as it stands would leave the new button tinting the template's image.
  EXPECT_EQ(copiedButton->TargetGraphic(), copy->GetComponent<Image>());
  EXPECT_EQ(copiedButton->onClick.ListenerCount(), 0);
  EXPECT_NE(copy->GetTransform(), rect) << "a copy has its own rect transform";
  EXPECT_NE(dynamic_cast<RectTransform*>(copy->GetTransform()), nullptr);
}

}  // namespace
}  // namespace engine
