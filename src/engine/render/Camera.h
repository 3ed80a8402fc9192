#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/DepthTextureMode.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

class ImageEffect;

// The scene data of a Camera, copied whole with it.
struct CameraSettings {
  static constexpr int EverythingMask = ~0;

  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float aspect_ = 0.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  int cullingMask_ = EverythingMask;
  float depth_ = 0.0f;
  DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

// A view into the scene: its projection, what it clears to, which layers it
// sees and where its image lands on the screen. Game code converts between
// world, viewport and screen points through it; the back end draws through it.
//
// Conventions: the camera looks along its transform's +z. Viewport points run
// 0..1 from the bottom-left of the camera's rect, screen points are pixels from
// the bottom-left of the screen (Platform::Display size); the z of both is the
// distance along the camera's forward axis. ProjectionMatrix and
// WorldToCameraMatrix follow the OpenGL convention the back end draws with:
// camera space looks down -z and clip z runs -1..1.
class Camera : public ComponentClone<Camera>, protected CameraSettings {
 public:
  static constexpr int EverythingMask = CameraSettings::EverythingMask;

  Camera() = default;
  // A copy takes the settings only: no callbacks, no image effects.
  Camera(const Camera& other);
  ~Camera() override;

  // The first enabled camera, in enable order, whose object is tagged
  // "MainCamera"; null when there is none.
  static Camera* Main();
  // The enabled cameras on active objects, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();
  // AllCameras ordered by Depth (stable), the order they draw in.
  static void CamerasInDrawOrder(std::vector<Camera*>& out);

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical field of view in degrees, held to 0.00001..179.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height: the pixel rect's unless one was set.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspect_ = 0.0f; }
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }

  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  // One bit per layer (1 << layer); the camera sees objects whose bit is set.
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ & (1 << layer)) != 0; }
  // Cameras draw in increasing depth; a later one draws over an earlier one.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  DepthTextureMode GetDepthTextureMode() const { return depthTextureMode_; }
  void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }

  // The part of the screen the camera draws into, in 0..1 of the screen.
  Rect GetRect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  Matrix4x4 ProjectionMatrix() const;
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 CameraToWorldMatrix() const;

  // z of the result is the distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // z of the argument is the distance in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // Starts on the near plane; along the line of sight through the point for a
  // perspective camera, along the camera's forward for an orthographic one.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // Raised just before and just after the camera draws (also in headless
  // frames, which draw nothing): a component switches scene state for this
  // camera alone and puts it back.
  Action<Camera&> onPreRender;
  Action<Camera&> onPostRender;

  // Effects run in the order added; one already in the chain is not added twice.
  void AddImageEffect(ImageEffect* effect);
  void RemoveImageEffect(ImageEffect* effect);
  const std::vector<ImageEffect*>& ImageEffects() const { return imageEffects_; }

  // For the back ends' frame: raises onPreRender or onPostRender.
  void FirePreRender() { onPreRender.Invoke(*this); }
  void FirePostRender() { onPostRender.Invoke(*this); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ImageEffect*> imageEffects_;
};

}  // namespace engine
