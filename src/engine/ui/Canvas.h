#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/RenderMode.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

// The scene data of a Canvas, copied whole with it.
struct CanvasSettings {
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  ObjectRef<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
};

// The root of a UI tree: it places its rectangle on the screen (overlay: one
// canvas unit is scaleFactor screen pixels and the world position of an
// element is its screen pixel; camera: the same rectangle set up in front of
// a camera) or leaves it in the scene (world space, drawn by the cameras),
// and it keeps the draw list of its graphics in hierarchy order (later
// siblings on top). A disabled canvas draws nothing and receives no pointer
// events. Root canvases sort among each other by sortingOrder (higher on
// top); overlay canvases draw after every camera, camera and world-space
// canvases with the camera that draws them. A canvas below another canvas is
// part of the root canvas's list (its own sorting order is not used).
class Canvas : public ComponentClone<Canvas>, protected CanvasSettings {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera a camera-space canvas stands in front of, and the camera
  // world-space canvases take pointer rays through (Camera::Main when none).
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  // Distance of a camera-space canvas in front of its camera.
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Screen pixels per canvas unit of a screen-space root (a canvas scaler sets it).
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float scale);

  bool IsRootCanvas() const;
  // The outermost enabled canvas this one belongs to (itself for a root).
  Canvas* RootCanvas() const;
  RectTransform* GetRectTransform() const;
  // The camera pointer rays and conversions go through: null for an overlay
  // canvas (and a camera canvas without a camera).
  Camera* EventCamera() const;
  // Screen-space canvases are placed on the screen; world-space ones are not.
  bool IsScreenSpace() const;

  // The draw list as of the last canvas update.
  const CanvasDrawList& DrawList() const { return drawList_; }

  // Brings layout, meshes and draw lists of every canvas up to date now.
  static void ForceUpdateCanvases();
  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& ActiveCanvases();
  // Root canvases in drawing order (sorting order, then enable order): with a
  // null camera the overlay canvases (and camera canvases without a camera),
  // drawn after every camera; otherwise the canvases that camera draws.
  static void RootCanvasesInDrawOrder(const Camera* camera, std::vector<Canvas*>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // For the UI pass: places a screen-space root on the screen.
  void UpdateRootPlacement();
  // A root's canvas scaler (when enabled), its placement and its rectangles
  // now, as the next UI pass would do them.
  void ApplyScreenPlacement();
  // For the UI pass: updates the graphics of the tree, rebuilds dirty meshes
  // and rebuilds the draw list when something drawn changed.
  void UpdateGeometry(float scaledDelta, float unscaledDelta);
  // Makes room in the canvas's lists for every graphic under it at once,
  // shown or hidden, at the size of the mesh each last built: parts built
  // up front and shown later then grow no list.
  void ReserveForEveryGraphic();

 private:
  // What one graphic contributed to the last draw list.
  struct Drawn {
    const Graphic* graphic = nullptr;
    // The id as well: a new graphic may take a freed one's address.
    std::uint64_t graphicId = 0;
    std::uint64_t meshVersion = 0;
    Matrix4x4 toCanvas;
    Color tint;
    float alpha = 1.0f;
    const Texture2D* texture = nullptr;
    const Texture* renderTexture = nullptr;
    const Font* font = nullptr;
    const Material* material = nullptr;
    bool hasClip = false;
    Rect clip;
    bool operator==(const Drawn& other) const;
  };

  void Collect(RectTransform& rect, float alpha, bool hasClip, const Rect& clip,
               const Matrix4x4& canvasFromWorld, float scaledDelta, float unscaledDelta);
  void RebuildDrawList(const Matrix4x4& worldFromCanvas);
  void AppendGraphic(const Drawn& drawn, const Matrix4x4& worldFromCanvas);

  std::uint64_t enableOrder_ = 0;

  CanvasDrawList drawList_;
  std::vector<Drawn> drawn_;
  std::vector<Drawn> previous_;
  Matrix4x4 previousWorldFromCanvas_;
  bool forceRebuild_ = true;
};

}  // namespace engine
