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
class Transform;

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
//
// A canvas walks its tree only when what it draws may have changed there (a
// graphic, canvas group, mask or nested canvas enabled or disabled, a group's
// alpha, an element linked under a parent or moved among its siblings); in
// other frames it brings the graphics it drew up to date, and rewrites in
// place the triangles of those that only moved, changed colour or rebuilt a
// mesh of the same size.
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

  // Something that decides which graphics the canvases on and above the
  // transform draw, in what order, how faded or how clipped changed there:
  // their next update walks their trees.
  static void MarkTreeChanged(const Transform* at);

  // For the UI pass: places a screen-space root on the screen.
  void UpdateRootPlacement();
  // For the UI pass: places a root and, when it was enabled or became a root
  // since the last pass, its whole tree of rectangles.
  void UpdateRootLayout();
  // For the UI pass: the canvas is no root in this pass.
  void MarkNotRoot() { laidOutAsRoot_ = false; }
  // Whether the canvas was laid out as a root in this pass.
  bool LaidOutAsRoot() const { return laidOutAsRoot_; }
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
    // Read between walks: a graphic freed without telling the canvas reads
    // as gone rather than as freed memory.
    ObjectRef<Graphic> live;
    std::uint64_t meshVersion = 0;
    Matrix4x4 toCanvas;
    // The graphic's transform stamp toCanvas was last worked out at; 0 before.
    std::uint64_t transformStamp = 0;
    Color tint;
    float alpha = 1.0f;
    const Texture2D* texture = nullptr;
    const Texture* renderTexture = nullptr;
    const Font* font = nullptr;
    const Material* material = nullptr;
    bool hasClip = false;
    Rect clip;
    // The innermost mask clipping the graphic (an index into masks_), or -1.
    int mask = -1;
    // Where the graphic's triangles are in the draw list, and the mesh's
    // counts they were written from.
    std::uint32_t firstVertex = 0;
    std::uint32_t firstIndex = 0;
    std::size_t meshVertices = 0;
    std::size_t meshIndices = 0;
    // Compares what is drawn, not where it was written.
    bool operator==(const Drawn& other) const;
  };

  // A mask met in the last walk: its area, cut by the masks above it.
  struct Mask {
    const RectTransform* rect = nullptr;
    int parent = -1;
    Rect clip;
  };

  void Collect(RectTransform& rect, float alpha, int mask, const Matrix4x4& canvasFromWorld,
               float scaledDelta, float unscaledDelta);
  // The mask's area in the canvas, cut by the clip above it when there is one.
  static Rect MaskArea(const RectTransform& rect, const Matrix4x4& canvasFromWorld, const Rect* above);
  // Walks the tree and rebuilds the draw list when what it found differs.
  void WalkTree(const Matrix4x4& canvasFromWorld, const Matrix4x4& worldFromCanvas, float scaledDelta,
                float unscaledDelta);
  // Brings the graphics of the last walk up to date; false when the tree
  // must be walked instead.
  bool RefreshDrawn(const Matrix4x4& canvasFromWorld, const Matrix4x4& worldFromCanvas, float scaledDelta,
                    float unscaledDelta);
  void RebuildDrawList(const Matrix4x4& worldFromCanvas);
  void AppendGraphic(Drawn& drawn, const Matrix4x4& worldFromCanvas);
  // Rewrites the triangles of an unclipped graphic whose mesh kept its size;
  // its indices only when the mesh was rebuilt.
  void RewriteGraphic(const Drawn& drawn, const Matrix4x4& worldFromCanvas, bool meshChanged);

  std::uint64_t enableOrder_ = 0;

  CanvasDrawList drawList_;
  std::vector<Drawn> drawn_;
  std::vector<Drawn> previous_;
  std::vector<Mask> masks_;
  // An entry of drawn_ to rewrite in place in this update.
  struct Rewrite {
    std::size_t drawn;
    bool mesh;
  };
  std::vector<Rewrite> rewrites_;
  Matrix4x4 previousWorldFromCanvas_;
  // The inverse of the canvas's matrix, kept while the matrix stays.
  Matrix4x4 canvasFromWorld_;
  Matrix4x4 canvasFromWorldOf_;
  bool hasCanvasFromWorld_ = false;
  bool forceRebuild_ = true;
  bool treeChanged_ = true;
  bool laidOutAsRoot_ = false;
};

}  // namespace engine
