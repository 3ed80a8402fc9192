/*
 * Keeps a list of the enabled cameras and converts points between world, viewport and screen
 * space. Enabling a camera lists it and disabling or destroying it unlists it, so lookup by tag
 * and draw order see just the listed ones. The conversions meet in viewport space, where 0 to 1
 * spans the camera's pixel rectangle, and z carries the distance along the camera's forward axis
 * through every step. Screen conversions and the default aspect read the display size on each
 * call, so a resize takes effect without any notification.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/ReusedBuffer.h"
#include "engine/core/StableInsertionSort.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
  // Never destroyed: a camera freed while the program exits still unlists itself.
  alignas(std::vector<Camera*>) static unsigned char storage[sizeof(std::vector<Camera*>)];
  // The initialiser runs on the first call, so the list is ready however early a camera asks for
  // it.
  static auto* const cameras = ::new (static_cast<void*>(storage)) std::vector<Camera*>();
  return *cameras;
}

// Below this distance a point counts as on the camera's plane, where a
// perspective projection has no finite answer.
constexpr float kMinDepth = 1e-7f;

}  // namespace

// Copying does not list the new camera here; that happens in its own OnEnable.
Camera::Camera(const Camera& other) : ComponentClone<Camera>(other), CameraSettings(other) {}

// Finds nothing to erase when OnDisable has already run; otherwise it stops the list from keeping
// a dangling pointer.
Camera::~Camera() {
  auto& cameras = Registry();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// With several tagged cameras the one enabled earliest wins. Null when no listed camera has the
// tag.
Camera* Camera::Main() {
  for (Camera* camera : Registry()) {
    if (camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

// This is the live list, so enabling or disabling a camera while iterating over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

// Sorts a copy, leaving the registry in enabling order. Lower depths come first and ties keep that
// order: A, B and C with depths 0, -1 and 0 come out as B, A, C.
void Camera::CamerasInDrawOrder(std::vector<Camera*>& out) {
  CopyIntoReusedBuffer(out, Registry());
  StableInsertionSort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

void Camera::OnEnable() {
  RenderModule::Ensure();
  auto& cameras = Registry();
  // Keeps one entry per camera, so it is not drawn twice. A camera enabled again after OnDisable
  // goes to the end.
  if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
  auto& cameras = Registry();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Warning("Camera.SetFieldOfView: not a number, keeping " + std::to_string(fieldOfView_));
    return;
  }
  // The bounds keep the tangent of the half angle positive and finite, which the viewport
  // conversions multiply and divide by.
  fieldOfView_ = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

// An aspect set by hand wins; otherwise it follows the pixel rectangle, with 1 for a rectangle of
// no height.
float Camera::Aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Rect pixels = PixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
    Log::Warning("Camera.SetAspect: the aspect must be above 0");
    return;
  }
  aspect_ = aspect;
}

Rect Camera::PixelRect() const {
  const DisplayService& display = Platform::Display();
  const auto width = static_cast<float>(display.Width());
  const auto height = static_cast<float>(display.Height());
  // The normalised rect is clipped to the screen, as the viewport cannot reach past it.
  const float xMin = Mathf::Clamp01(rect_.x);
  const float yMin = Mathf::Clamp01(rect_.y);
  const float xMax = Mathf::Clamp01(rect_.x + rect_.width);
  const float yMax = Mathf::Clamp01(rect_.y + rect_.height);
  // Edges are clamped separately, so an overhanging rectangle shrinks instead of shifting: x -0.25
  // with width 1 on a 1920 pixel screen gives x 0 and width 1440. Max turns a negative width into
  // an empty rectangle.
  return {xMin * width, yMin * height, Mathf::Max(0.0f, xMax - xMin) * width,
          Mathf::Max(0.0f, yMax - yMin) * height};
}

int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

Matrix4x4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    // The orthographic size is half the visible height: size 5 at aspect 2 shows 20 by 10 units.
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_,
                            farClipPlane_);
  }
  return Matrix4x4::Perspective(fieldOfView_, Aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  // Scale(1, 1, -1) turns our +z-forward camera into the OpenGL view space.
  return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * CameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
  const Transform* transform = GetTransform();
  if (!transform) return Matrix4x4::Identity();
  // The transform's scale is left out, so scaling the object does not distort the view.
  return Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One());
}

// With a 90 degree field of view and aspect 1, a point 5 right and 10 ahead has half extents of 10
// and lands at x 0.5 + 5 / 20 = 0.75. At 10 behind, the same offset gives 0.25.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* transform = GetTransform();
  if (!transform) return {};
  const Vector3 local =
      Quaternion::Inverse(transform->Rotation()) * (world - transform->Position());
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  if (orthographic_) {
    halfHeight = orthographicSize_;
    halfWidth = orthographicSize_ * Aspect();
  } else {
    // Keeps the sign of the depth so points behind the camera mirror, as the
    // projection does; points on the camera's plane get the smallest depth.
    const float depth = Mathf::Abs(local.z) < kMinDepth ? kMinDepth : local.z;
    halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f) * depth;
    halfWidth = halfHeight * Aspect();
  }
  // A zero orthographic size would divide by zero here; the centre is returned instead.
  if (halfWidth == 0.0f || halfHeight == 0.0f) return {0.5f, 0.5f, local.z};
  return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes WorldToViewportPoint, reading z as the distance ahead: x 0.75 at z 10 in the example
// there gives (1.5 - 1) * 10 = 5 to the right. In perspective, z 0 yields the camera's own
// position for any x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform* transform = GetTransform();
  if (!transform) return {};
  float halfWidth = 0.0f;
  float halfHeight = 0.0f;
  if (orthographic_) {
    halfHeight = orthographicSize_;
  } else {
    halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f) * viewport.z;
  }
  halfWidth = halfHeight * Aspect();
  const Vector3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                      viewport.z);
  return transform->Position() + transform->Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect pixels = PixelRect();
  // An empty rectangle maps to 0 rather than dividing by zero.
  const float x = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
  const float y = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
  return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect pixels = PixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Transform* transform = GetTransform();
  if (!transform) return {};
  // The ray starts on the near plane, not at the camera, so nothing nearer than that plane is hit.
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
  // Orthographic rays are parallel; only their origin varies with the viewport point.
  if (orthographic_) return Ray(origin, transform->Forward());
  // Measured at unit distance, so a near plane at 0 still gives the direction.
  const Vector3 direction = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - transform->Position();
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::AddImageEffect(ImageEffect* effect) {
  if (!effect) return;
  // Adding an effect twice leaves it at its first position.
  if (std::find(imageEffects_.begin(), imageEffects_.end(), effect) != imageEffects_.end()) return;
  imageEffects_.push_back(effect);
}

void Camera::RemoveImageEffect(ImageEffect* effect) {
  imageEffects_.erase(std::remove(imageEffects_.begin(), imageEffects_.end(), effect),
                      imageEffects_.end());
}

}  // namespace engine
