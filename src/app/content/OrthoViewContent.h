#pragma once

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class GoldInfo;
class MainUI;
class OrthoView;

// Builds the overlay view over the menus and the camera the menus draw
// through, in one shared space: the view's cameras, the menus' camera and
// the view itself stand so that a menu element's world position is the point
// of the view drawn over it. Back to front: the world camera, the view's
// lower camera (bubbles, light rays, the dimming blind), the menus, the
// view's upper camera (the counter's coin, flying coins, the reveal), then
// the overlay canvases (HUD, common dialogs).
class OrthoViewContent {
 public:
  // Half the height of the shared view in world units: the 720 x 1280 menu
  // reference is 7.2 x 12.8 units on a 9:16 screen.
  static constexpr float kOrthographicSize = 6.4f;
  static constexpr float kCameraDistance = 10.0f;
  static constexpr float kLowerDepth = 10.0f;
  static constexpr float kMenuDepth = 20.0f;
  static constexpr float kUpperDepth = 30.0f;

  OrthoViewContent() = delete;

  // The view at the origin of the scene, in its reset state and hidden until
  // a screen shows it.
  static OrthoView* Build();
  // The culling mask of a world camera: everything but the view's layers.
  static int WorldCameraMask();
  // Puts the menus' canvas on a camera of its own between the view's two.
  static engine::Camera* BuildMenuCamera(MainUI& mainUI);
};
