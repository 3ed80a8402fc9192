/*
 * Turns the tree of UI objects under a canvas into one draw list of world-space vertices, indices
 * and batches, and places screen-space roots over the screen or in front of their camera.
 * UpdateGeometry first tries RefreshDrawn, which asks the graphics recorded by the last walk what
 * has changed and patches their vertices in place where it can. WalkTree collects the tree afresh
 * when it was marked changed, when a rebuild is forced or when the refresh gives up. Both routes
 * share drawn_, masks_ and drawList_, and after either one drawn_ describes what drawList_ holds.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/StableInsertionSort.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// In canvas units: a vertex at most this far outside a mask still counts as inside, so its
// triangle is copied uncut.
constexpr float kClipSlack = 1e-3f;

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  // Compares bytes, not values: 0 and -0 count as different, which costs at most some needless
  // work, while a matrix holding NaN still equals its copy and so doesn't look changed at every
  // update.
  return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Rects that don't meet give an empty rect, not a negative size: x ranges 0 to 10 and 20 to 30
// give xMin 20 and xMax max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
  const float xMin = std::max(a.XMin(), b.XMin());
  const float yMin = std::max(a.YMin(), b.YMin());
  const float xMax = std::max(xMin, std::min(a.XMax(), b.XMax()));
  const float yMax = std::max(yMin, std::min(a.YMax(), b.YMax()));
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Rounds to the nearest step and clamps, so a factor above 1 can't wrap around: 200 * 1.5 = 300
// becomes 255.
std::uint8_t Scale(std::uint8_t channel, float factor) {
  return static_cast<std::uint8_t>(
      Mathf::Clamp(Mathf::RoundToInt(static_cast<float>(channel) * factor), 0, 255));
}

// A mesh vertex's colour times the tint, its alpha times the canvas groups'
// alpha as well.
struct Tinted {
  Color tint;
  float alpha;
  // Must stay declared after alpha: members are initialised in declaration order, and the
  // initialiser of plain reads alpha.
  bool plain;
  Tinted(const Color& tint, float groupAlpha)
      : tint(tint), alpha(groupAlpha * tint.a),
        plain(tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && alpha == 1.0f) {}
  Color32 operator()(Color32 c) const {
    if (plain) return c;
    return Color32(Scale(c.r, tint.r), Scale(c.g, tint.g), Scale(c.b, tint.b), Scale(c.a, alpha));
  }
};

// Writes an unclipped mesh into room made for it, its first vertex at base;
// the indices too unless indexOut is null.
void WriteUnclipped(const VertexHelper& mesh, const Matrix4x4& toWorld, const Tinted& colorOf, std::uint32_t base,
                    CanvasDrawList::Vertex* vertexOut, std::uint32_t* indexOut) {
  // MultiplyPoint3x4 written out, its sums in the same order (so the same
  // results): the matrix is read once for the whole mesh, not per vertex.
  const float m00 = toWorld(0, 0), m01 = toWorld(0, 1), m02 = toWorld(0, 2), m03 = toWorld(0, 3);
  const float m10 = toWorld(1, 0), m11 = toWorld(1, 1), m12 = toWorld(1, 2), m13 = toWorld(1, 3);
  const float m20 = toWorld(2, 0), m21 = toWorld(2, 1), m22 = toWorld(2, 2), m23 = toWorld(2, 3);
  for (const UIVertex& v : mesh.Vertices()) {
    const Vector3& p = v.position;
    *vertexOut++ = {Vector3(m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                            m20 * p.x + m21 * p.y + m22 * p.z + m23),
                    colorOf(v.color), v.uv0};
  }
  if (indexOut == nullptr) return;
  // Mesh indices count from the mesh's own first vertex, so base shifts them to its place in the
  // list: index 2 with base 40 becomes 42.
  for (int index : mesh.Indices()) *indexOut++ = base + static_cast<std::uint32_t>(index);
}

// A vertex while a triangle is clipped: positions in canvas space.
struct ClipVertex {
  Vector3 position;
  // Channels stay floats on the 0 to 255 scale, so that several cuts in a row round only once,
  // when the vertex is written.
  Vector4 color;
  Vector2 uv;
};

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.position + (b.position - a.position) * t,
          Vector4(a.color.x + (b.color.x - a.color.x) * t, a.color.y + (b.color.y - a.color.y) * t,
                  a.color.z + (b.color.z - a.color.z) * t, a.color.w + (b.color.w - a.color.w) * t),
          a.uv + (b.uv - a.uv) * t};
}

// Clips the polygon to one side of an axis-aligned line: keeps the points
// whose coordinate on axis, times sign, is at most limit times sign.
int ClipAgainst(const ClipVertex* in, int count, ClipVertex* out, int axis, float limit, float sign) {
  int written = 0;
  // Takes each edge from a to b, the last one wrapping to the first point. An empty polygon never
  // enters the loop, so the modulo never sees a count of 0.
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    const float da = (a.position[axis] - limit) * sign;
    const float db = (b.position[axis] - limit) * sign;
    if (da <= 0.0f) out[written++] = a;
    // The strict comparisons add no second point where a corner lies on the line, and keep da - db
    // from being 0. With limit 10 and sign 1, an edge from 4 to 16 has da = -6 and db = 6, so t =
    // 0.5 and the new point lies at 10.
    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out[written++] = Mix(a, b, da / (da - db));
  }
  return written;
}

}  // namespace

// Compares what decides a graphic's part of the draw list; its places in the list are left out,
// since WalkTree copies those over after a match. The id is compared beside the address because a
// new graphic may be allocated where a destroyed one stood.
bool Canvas::Drawn::operator==(const Drawn& other) const {
  return graphic == other.graphic && graphicId == other.graphicId && meshVersion == other.meshVersion &&
         SameMatrix(toCanvas, other.toCanvas) && SameColor(tint, other.tint) &&
         alpha == other.alpha && texture == other.texture &&
         renderTexture == other.renderTexture && font == other.font &&
         material == other.material && hasClip == other.hasClip &&
         (!hasClip || clip == other.clip);
}

// Copies the two bases only; the members that Canvas itself declares take their initial values, so
// the copy doesn't take over the other's recorded graphics.
Canvas::Canvas(const Canvas& other) : ComponentClone<Canvas>(other), CanvasSettings(other) {}

Canvas::~Canvas() = default;

// Goes on past the nearest canvas, because Collect also descends through enabled nested canvases:
// a change under one shows in the lists of those above it too. A null start marks nothing.
void Canvas::MarkTreeChanged(const Transform* at) {
  for (const Transform* t = at; t != nullptr; t = t->Parent()) {
    const RectTransform* rect = t->AsRectTransform();
    if (rect == nullptr) continue;
    if (Canvas* canvas = rect->Parts().canvas) canvas->treeChanged_ = true;
  }
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  // Makes the next UpdateGeometry walk the tree and rebuild the list even if no graphic has
  // changed.
  forceRebuild_ = true;
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  forceRebuild_ = true;
}

void Canvas::SetScaleFactor(float scale) {
  // Written as a negated comparison so that NaN is refused as well. UpdateRootPlacement divides by
  // this factor, so 0 must never get in.
  if (!(scale > 0.0f) || !std::isfinite(scale)) {
    Log::Warning("Canvas scale factor must be above 0; keeping " + std::to_string(scaleFactor_));
    return;
  }
  scaleFactor_ = scale;
}

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

// Keeps climbing after a match, so the topmost enabled canvas wins and disabled ones are passed
// over. With A over B over C and B disabled, C's root is A; with only A disabled, it is B. With
// none enabled above, a canvas is its own root, even while disabled itself.
Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  const Transform* t = GetTransform();
  for (t = t != nullptr ? t->Parent() : nullptr; t != nullptr; t = t->Parent()) {
    Canvas* above = t->GetGameObject()->GetComponent<Canvas>();
    if (above != nullptr && above->Enabled()) root = above;
  }
  return root;
}

bool Canvas::IsScreenSpace() const {
  const Canvas* root = RootCanvas();
  // The root's mode decides; a nested canvas's own mode has no effect here.
  return root->renderMode_ != RenderMode::WorldSpace;
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = RootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      // May be null when no camera is set; UpdateRootPlacement and RootCanvasesInDrawOrder then
      // treat the canvas like an overlay as well.
      return root->worldCamera_.Get();
    case RenderMode::WorldSpace:
      return root->worldCamera_ ? root->worldCamera_.Get() : Camera::Main();
  }
  return nullptr;
}

// Passes zero for both deltas, so an extra update within a frame hands on no elapsed time.
void Canvas::ForceUpdateCanvases() { UISystem::Get().UpdateCanvases(0.0f, 0.0f); }

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return UISystem::Get().Canvases(); }

void Canvas::RootCanvasesInDrawOrder(const Camera* camera, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : ActiveCanvases()) {
    if (!canvas->IsRootCanvas()) continue;
    const RenderMode mode = canvas->renderMode_;
    const Camera* own = canvas->worldCamera_.Get();
    bool drawn = false;
    // A null camera asks for the canvases drawn straight to the screen, which include camera
    // canvases that have no camera, so that these don't vanish.
    if (camera == nullptr) {
      drawn = mode == RenderMode::ScreenSpaceOverlay ||
              (mode == RenderMode::ScreenSpaceCamera && own == nullptr);
    } else if (mode == RenderMode::ScreenSpaceCamera) {
      drawn = own == camera;
    } else if (mode == RenderMode::WorldSpace) {
      drawn = camera->SeesLayer(canvas->GetGameObject()->Layer());
    }
    if (drawn) out.push_back(canvas);
  }
  const auto before = [](const Canvas* a, const Canvas* b) {
    // Ties go by enabling: canvases with (sorting order, enable order) of (0, 5), (0, 2) and (-1,
    // 9) come out as (-1, 9), (0, 2), (0, 5).
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->enableOrder_ < b->enableOrder_;
  };
  // Renderers ask every frame.
  StableInsertionSort(out.begin(), out.end(), before);
}

void Canvas::Awake() {
  // Placement, geometry and layout all do nothing without a RectTransform, so a plain transform is
  // replaced here.
  if (GetRectTransform() == nullptr) GetGameObject()->ConvertTransform<RectTransform>();
}

void Canvas::OnEnable() {
  // Taken anew at each enabling, as it breaks ties between canvases of equal sorting order.
  enableOrder_ = UISystem::Get().NextEnableOrder();
  UISystem::Get().AddCanvas(*this);
  forceRebuild_ = true;
  treeChanged_ = true;
  // Another root may have placed the tree in the meantime, so the next UpdateRootLayout has to
  // force a full layout.
  laidOutAsRoot_ = false;
  // A nested canvas hides or shows its subtree in the canvases above.
  if (const Transform* transform = GetTransform()) MarkTreeChanged(transform->Parent());
  // A scaled canvas is measured by what wakes with it, before any UI pass.
  if (GetComponent<CanvasScaler>() != nullptr) ApplyScreenPlacement();
}

void Canvas::ApplyScreenPlacement() {
  if (!IsRootCanvas() || !IsScreenSpace()) return;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsActiveAndEnabled()) {
    // Runs before UpdateRootPlacement, so that a scale factor set by the scaler already counts in
    // this placement.
    scaler->Handle();
  }
  UpdateRootPlacement();
  // Leaves laidOutAsRoot_ alone, so the first UpdateRootLayout after enabling still forces a
  // layout of its own.
  if (RectTransform* rect = GetRectTransform()) rect->ForceUpdateRectTransforms();
}

void Canvas::OnDisable() {
  UISystem::Get().RemoveCanvas(*this);
  drawList_.Clear();
  // Emptying the list is a change of its content too, so the version has to move with it.
  ++drawList_.version;
  drawn_.clear();
  previous_.clear();
  masks_.clear();
  treeChanged_ = true;
  laidOutAsRoot_ = false;
  if (const Transform* transform = GetTransform()) MarkTreeChanged(transform->Parent());
}

void Canvas::UpdateRootLayout() {
  UpdateRootPlacement();
  // The placement is checked on every call, but the whole tree is forced through layout only on
  // the first one after enabling.
  if (laidOutAsRoot_) return;
  laidOutAsRoot_ = true;
  // Until now the tree was placed by a root above, or by nobody.
  if (RectTransform* rect = GetRectTransform()) {
    rect->ForceUpdateRectTransforms();
    ++UISystem::Get().CurrentPass().placedTrees;
  }
}

void Canvas::UpdateRootPlacement() {
  if (renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
  DisplayService& display = Platform::Display();
  const float width = static_cast<float>(camera != nullptr ? camera->PixelWidth() : display.Width());
  const float height = static_cast<float>(camera != nullptr ? camera->PixelHeight() : display.Height());
  const float scale = scaleFactor_;
  // The size is divided by the scale and the transform multiplies it back: on a 1920 by 1080
  // screen with scale 2 the rect is 960 by 540 units and still covers the screen.
  const Vector2 size(width / scale, height / scale);

  Vector3 position(width * 0.5f, height * 0.5f, 0.0f);
  Quaternion rotation = Quaternion::Identity();
  Vector3 localScale(scale, scale, 1.0f);
  if (camera != nullptr) {
    const Transform* eye = camera->GetTransform();
    const float distance = planeDistance_;
    // World height the camera sees at the plane: fixed for an orthographic camera, growing with
    // distance for a perspective one. A 60 degree view at distance 100 gives 2 * 100 * tan(30
    // degrees), about 115.5.
    const float worldHeight =
        camera->Orthographic()
            ? 2.0f * camera->OrthographicSize()
            : 2.0f * distance * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
    // World size of one canvas unit. With a world height of 10, 1080 pixels and scale 2 it is
    // about 0.0185, so a rect 540 units high spans 10 again. A height of 0 would divide by zero,
    // hence the fallback to 1.
    const float unit = height > 0.0f ? worldHeight / height * scale : 1.0f;
    position = eye->Position() + eye->Forward() * distance;
    rotation = eye->Rotation();
    localScale = Vector3(unit, unit, unit);
  }
  // Written only when they differ, so a still screen costs no re-layout.
  if (rect->AnchorMin().x != 0.0f || rect->AnchorMin().y != 0.0f) rect->SetAnchorMin({0, 0});
  // With both anchors in one point the size delta is the rect's whole size, and the centred pivot
  // makes its position the middle of the screen.
  if (rect->AnchorMax().x != 0.0f || rect->AnchorMax().y != 0.0f) rect->SetAnchorMax({0, 0});
  if (rect->Pivot().x != 0.5f || rect->Pivot().y != 0.5f) rect->SetPivot({0.5f, 0.5f});
  const Vector2 delta = rect->SizeDelta();
  if (delta.x != size.x || delta.y != size.y) rect->SetSizeDelta(size);
  const Vector3 scaleNow = rect->LocalScale();
  if (scaleNow.x != localScale.x || scaleNow.y != localScale.y || scaleNow.z != localScale.z) {
    rect->SetLocalScale(localScale);
  }
  const Quaternion rotationNow = rect->Rotation();
  if (rotationNow.x != rotation.x || rotationNow.y != rotation.y || rotationNow.z != rotation.z ||
      rotationNow.w != rotation.w) {
    rect->SetRotation(rotation);
  }
  // Read and written last, since the changes of anchors, pivot and size above may have moved the
  // rect.
  const Vector3 positionNow = rect->Position();
  if (positionNow.x != position.x || positionNow.y != position.y || positionNow.z != position.z) {
    rect->SetPosition(position);
  }
}

void Canvas::UpdateGeometry(float scaledDelta, float unscaledDelta) {
  RectTransform* root = GetRectTransform();
  if (root == nullptr) return;
  const Matrix4x4 worldFromCanvas = root->LocalToWorldMatrix();
  // The inverse is cached together with the matrix it belongs to, and asked for again only when
  // that matrix differs.
  if (!hasCanvasFromWorld_ || !SameMatrix(worldFromCanvas, canvasFromWorldOf_)) {
    canvasFromWorld_ = root->WorldToLocalMatrix();
    canvasFromWorldOf_ = worldFromCanvas;
    hasCanvasFromWorld_ = true;
  }
  const Matrix4x4& canvasFromWorld = canvasFromWorld_;
  // The flags are tested first, because a refresh trusts the recorded list to match the tree. A
  // refresh that returns false has not updated any graphic, so the walk below doesn't hand out the
  // deltas twice.
  if (!forceRebuild_ && !treeChanged_ &&
      RefreshDrawn(canvasFromWorld, worldFromCanvas, scaledDelta, unscaledDelta)) {
    return;
  }
  WalkTree(canvasFromWorld, worldFromCanvas, scaledDelta, unscaledDelta);
}

void Canvas::WalkTree(const Matrix4x4& canvasFromWorld, const Matrix4x4& worldFromCanvas, float scaledDelta,
                      float unscaledDelta) {
  // Marks made while the tree is walked (a rebuild enabling a part) are
  // taken in by the next update.
  treeChanged_ = false;
  ++UISystem::Get().CurrentPass().walkedCanvases;
  // Keeps the last list for the comparison below and lets both vectors reuse their storage.
  drawn_.swap(previous_);
  drawn_.clear();
  masks_.clear();
  // Starts with full alpha and with -1, meaning no mask.
  Collect(*GetRectTransform(), 1.0f, -1, canvasFromWorld, scaledDelta, unscaledDelta);
  if (!forceRebuild_ && drawn_ == previous_ && SameMatrix(worldFromCanvas, previousWorldFromCanvas_)) {
    // The same list: the places written last time still hold.
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      // Collect doesn't fill these in, and RefreshDrawn and RewriteGraphic need them later to
      // patch the graphic in place.
      drawn_[i].firstVertex = previous_[i].firstVertex;
      drawn_[i].firstIndex = previous_[i].firstIndex;
      drawn_[i].meshVertices = previous_[i].meshVertices;
      drawn_[i].meshIndices = previous_[i].meshIndices;
    }
    return;
  }
  forceRebuild_ = false;
  // The list holds world-space vertices, so it is valid only for the canvas matrix it was built
  // with.
  previousWorldFromCanvas_ = worldFromCanvas;
  RebuildDrawList(worldFromCanvas);
}

// Group alphas, enabled flags and child order are not read here; a change of these reaches the
// list only through a walk, which treeChanged_ asks for.
bool Canvas::RefreshDrawn(const Matrix4x4& canvasFromWorld, const Matrix4x4& worldFromCanvas, float scaledDelta,
                          float unscaledDelta) {
  // A mask that moved or changed size clips differently: only a walk cuts
  // the triangles again.
  for (Mask& mask : masks_) {
    // A parent mask comes before its children in masks_, so its stored clip has already been found
    // up to date when a child is measured against it.
    const Rect* above = mask.parent >= 0 ? &masks_[static_cast<std::size_t>(mask.parent)].clip : nullptr;
    if (!(MaskArea(*mask.rect, canvasFromWorld, above) == mask.clip)) return false;
  }
  // A pass of its own, before any graphic is updated: giving up halfway through the loop below
  // would make the walk update the earlier graphics a second time with the same deltas.
  for (const Drawn& drawn : drawn_) {
    if (drawn.live.Get() == nullptr) return false;
  }
  bool rebuild = !SameMatrix(worldFromCanvas, previousWorldFromCanvas_);
  rewrites_.clear();
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    Drawn& drawn = drawn_[i];
    Graphic* graphic = drawn.live.Get();
    graphic->CanvasUpdate(scaledDelta, unscaledDelta);
    graphic->Rebuild();
    // Read after Rebuild, so that a mesh built just now is noticed in this same update.
    const std::uint64_t meshVersion = graphic->MeshVersion();
    // The stamp moves with the placement of the graphic and of every
    // ancestor, the canvas's root included.
    const Transform* transform = graphic->GetTransform();
    const std::uint64_t stamp = transform->ChangeStamp();
    bool moved = stamp != drawn.transformStamp;
    if (moved) {
      const Matrix4x4 toCanvas = canvasFromWorld * transform->LocalToWorldMatrix();
      drawn.transformStamp = stamp;
      // When the whole canvas moves, the stamp changes but the place within the canvas may not;
      // the rebuild flag set above already covers that case.
      if (SameMatrix(toCanvas, drawn.toCanvas)) {
        moved = false;
      } else {
        drawn.toCanvas = toCanvas;
      }
    }
    const Color tint = graphic->Tint();
    const Texture2D* texture = graphic->MainTexture();
    const Texture* renderTexture = graphic->MainRenderTexture();
    const Font* font = graphic->AtlasFont();
    const Material* material = graphic->GetMaterial().get();
    const bool meshChanged = meshVersion != drawn.meshVersion;
    if (!meshChanged && !moved && SameColor(tint, drawn.tint) && texture == drawn.texture &&
        renderTexture == drawn.renderTexture && font == drawn.font && material == drawn.material) {
      continue;
    }
    const VertexHelper& mesh = graphic->BuiltMesh();
    // Clipped triangles, another texture or material (which may split or
    // join batches) or a mesh of another size change the list's layout.
    const bool inPlace = !drawn.hasClip && texture == drawn.texture && renderTexture == drawn.renderTexture &&
                         font == drawn.font && material == drawn.material &&
                         mesh.Vertices().size() == drawn.meshVertices && mesh.Indices().size() == drawn.meshIndices;
    // Recorded whether the graphic is patched or the list rebuilt, so that the entry again
    // describes what the list will hold at the end of this call.
    drawn.meshVersion = meshVersion;
    drawn.tint = tint;
    drawn.texture = texture;
    drawn.renderTexture = renderTexture;
    drawn.font = font;
    drawn.material = material;
    if (inPlace) {
      // Put off until all graphics have been seen: if a later one needs a rebuild, that writes
      // this one too and the patch is dropped.
      rewrites_.push_back(Rewrite{i, meshChanged});
    } else {
      rebuild = true;
    }
  }
  // UpdateGeometry comes here only with forceRebuild_ off, so if it is on now, it was set while
  // the graphics were updating.
  if (rebuild || forceRebuild_) {
    forceRebuild_ = false;
    previousWorldFromCanvas_ = worldFromCanvas;
    RebuildDrawList(worldFromCanvas);
  } else if (!rewrites_.empty()) {
    for (const Rewrite& rewrite : rewrites_) RewriteGraphic(drawn_[rewrite.drawn], worldFromCanvas, rewrite.mesh);
    ++drawList_.version;
    UISystem::Get().CurrentPass().rewrittenGraphics += static_cast<int>(rewrites_.size());
  }
  return true;
}

void Canvas::ReserveForEveryGraphic() {
  std::vector<Graphic*> graphics;
  // The true includes inactive objects, so room is made for graphics that may be shown later. Only
  // capacity changes, not the lists' contents.
  GetGameObject()->GetComponentsInChildren(graphics, true);
  std::size_t vertices = 0;
  std::size_t indices = 0;
  for (const Graphic* graphic : graphics) {
    vertices += static_cast<std::size_t>(graphic->BuiltMesh().CurrentVertCount());
    indices += static_cast<std::size_t>(graphic->BuiltMesh().CurrentIndexCount());
  }
  const std::size_t count = std::max(graphics.size(), drawn_.size());
  drawn_.reserve(count);
  previous_.reserve(count);
  rewrites_.reserve(count);
  // One batch per graphic is the upper bound, since AppendGraphic opens at most one for each.
  drawList_.batches.reserve(std::max(count, drawList_.batches.size()));
  drawList_.vertices.reserve(std::max(vertices, drawList_.vertices.size()));
  drawList_.indices.reserve(std::max(indices, drawList_.indices.size()));
}

// Gives the axis-aligned box around the mask in canvas space, so a rotated mask clips to more than
// its own shape: a 100 by 100 square turned by 45 degrees gives a box of about 141 by 141. A
// nested mask is cut down to the one above it.
Rect Canvas::MaskArea(const RectTransform& rect, const Matrix4x4& canvasFromWorld, const Rect* above) {
  const std::array<Vector3, 4> corners = rect.GetWorldCorners();
  float xMin = Mathf::Infinity, yMin = Mathf::Infinity;
  float xMax = Mathf::NegativeInfinity, yMax = Mathf::NegativeInfinity;
  for (const Vector3& corner : corners) {
    const Vector3 local = canvasFromWorld.MultiplyPoint3x4(corner);
    xMin = std::min(xMin, local.x), xMax = std::max(xMax, local.x);
    yMin = std::min(yMin, local.y), yMax = std::max(yMax, local.y);
  }
  const Rect area = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
  return above != nullptr ? Intersect(*above, area) : area;
}

// Visits an object before its children, so drawn_ ends up in drawing order, parents beneath
// children. Alpha and mask are passed by value, so what one branch sets doesn't leak into its
// siblings.
void Canvas::Collect(RectTransform& rect, float alpha, int mask, const Matrix4x4& canvasFromWorld,
                     float scaledDelta, float unscaledDelta) {
  GameObject* object = rect.GetGameObject();
  if (!object->ActiveInHierarchy()) return;
  const RectTransform::UiParts& parts = rect.Parts();
  // A disabled nested canvas hides its subtree.
  if (object != GetGameObject() && parts.canvas != nullptr && !parts.canvas->Enabled()) return;
  if (const CanvasGroup* group = parts.group; group != nullptr && group->Enabled()) {
    // Nested groups multiply, 0.5 inside 0.5 giving 0.25; a group that ignores its parents starts
    // again from its own alpha.
    alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
  }
  if (parts.mask != nullptr && parts.mask->Enabled()) {
    const Rect* above = mask >= 0 ? &masks_[static_cast<std::size_t>(mask)].clip : nullptr;
    Mask entry;
    entry.rect = &rect;
    entry.parent = mask;
    entry.clip = MaskArea(rect, canvasFromWorld, above);
    // An index, not a pointer, because masks_ may move its storage as it grows. Being set before
    // the graphic is recorded, the mask also clips the graphic on its own object.
    mask = static_cast<int>(masks_.size());
    masks_.push_back(entry);
  }
  if (Graphic* graphic = parts.graphic; graphic != nullptr && graphic->Enabled()) {
    graphic->CanvasUpdate(scaledDelta, unscaledDelta);
    graphic->Rebuild();
    graphic->SetDrawingCanvas(this);
    Drawn drawn;
    drawn.graphic = graphic;
    drawn.graphicId = graphic->InstanceId();
    drawn.live = graphic;
    drawn.meshVersion = graphic->MeshVersion();
    drawn.toCanvas = canvasFromWorld * graphic->GetTransform()->LocalToWorldMatrix();
    drawn.tint = graphic->Tint();
    drawn.alpha = alpha;
    drawn.texture = graphic->MainTexture();
    drawn.renderTexture = graphic->MainRenderTexture();
    drawn.font = graphic->AtlasFont();
    drawn.material = graphic->GetMaterial().get();
    drawn.mask = mask;
    drawn.hasClip = mask >= 0;
    if (drawn.hasClip) drawn.clip = masks_[static_cast<std::size_t>(mask)].clip;
    // The depth is the index the entry is about to get, so it has to be set before the push.
    graphic->SetDepth(static_cast<int>(drawn_.size()));
    drawn_.push_back(std::move(drawn));
  }
  for (int i = 0, n = rect.ChildCount(); i < n; ++i) {
    // A child without a RectTransform is skipped together with everything below it.
    if (auto* child = RectTransform::Of(rect.GetChild(i))) {
      Collect(*child, alpha, mask, canvasFromWorld, scaledDelta, unscaledDelta);
    }
  }
}

void Canvas::RebuildDrawList(const Matrix4x4& worldFromCanvas) {
  ++UISystem::Get().CurrentPass().rebuiltLists;
  drawList_.Clear();
  for (Drawn& drawn : drawn_) AppendGraphic(drawn, worldFromCanvas);
  ++drawList_.version;
}

void Canvas::AppendGraphic(Drawn& drawn, const Matrix4x4& worldFromCanvas) {
  const VertexHelper& mesh = drawn.graphic->BuiltMesh();
  // The places and sizes are recorded before the early return, so that an empty mesh that later
  // gains content is seen as a change of size.
  drawn.firstVertex = static_cast<std::uint32_t>(drawList_.vertices.size());
  drawn.firstIndex = static_cast<std::uint32_t>(drawList_.indices.size());
  drawn.meshVertices = mesh.Vertices().size();
  drawn.meshIndices = mesh.Indices().size();
  if (mesh.CurrentIndexCount() == 0) return;
  std::vector<CanvasDrawList::Batch>& batches = drawList_.batches;
  // Only the last batch can be joined; adding to an earlier one would draw this graphic beneath
  // those that came between.
  const bool joins = !batches.empty() && batches.back().texture == drawn.texture &&
                     batches.back().renderTexture == drawn.renderTexture &&
                     batches.back().font == drawn.font && batches.back().material == drawn.material &&
                     batches.back().hasClip == drawn.hasClip &&
                     (!drawn.hasClip || batches.back().clipRect == drawn.clip);
  if (!joins) {
    CanvasDrawList::Batch batch;
    batch.texture = drawn.texture;
    batch.renderTexture = drawn.renderTexture;
    batch.font = drawn.font;
    batch.material = drawn.material;
    batch.firstIndex = static_cast<int>(drawList_.indices.size());
    batch.hasClip = drawn.hasClip;
    batch.clipRect = drawn.clip;
    batches.push_back(batch);
  }
  // Taken after the push, which may have moved the batches.
  CanvasDrawList::Batch& batch = batches.back();
  const std::size_t before = drawList_.indices.size();
  const Tinted colorOf(drawn.tint, drawn.alpha);
  const std::vector<UIVertex>& vertices = mesh.Vertices();
  const std::vector<int>& indices = mesh.Indices();

  if (!drawn.hasClip) {
    const auto start = static_cast<std::uint32_t>(drawList_.vertices.size());
    // Both vectors grow before their data pointers are taken, since growing may move the storage.
    drawList_.vertices.resize(drawList_.vertices.size() + vertices.size());
    drawList_.indices.resize(drawList_.indices.size() + indices.size());
    WriteUnclipped(mesh, worldFromCanvas * drawn.toCanvas, colorOf, start, drawList_.vertices.data() + start,
                   drawList_.indices.data() + before);
  } else {
    const Rect& clip = drawn.clip;
    // Indices left over after the last full group of three are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
      // A convex polygon gains at most one corner per cut, so a triangle cut four times has at
      // most 7.
      std::array<ClipVertex, 9> a{};
      std::array<ClipVertex, 9> b{};
      bool inside = true;
      for (int k = 0; k < 3; ++k) {
        const UIVertex& v = vertices[static_cast<std::size_t>(indices[t + static_cast<std::size_t>(k)])];
        // Tinted before the cuts, so that new corners blend final colours.
        const Color32 c = colorOf(v.color);
        a[static_cast<std::size_t>(k)] = {drawn.toCanvas.MultiplyPoint3x4(v.position),
                                          Vector4(c.r, c.g, c.b, c.a), v.uv0};
        const Vector3& p = a[static_cast<std::size_t>(k)].position;
        // The slack keeps rounding in the mask's corners from clipping what it only touches.
        inside = inside && p.x >= clip.XMin() - kClipSlack && p.x <= clip.XMax() + kClipSlack &&
                 p.y >= clip.YMin() - kClipSlack && p.y <= clip.YMax() + kClipSlack;
      }
      int count = 3;
      if (!inside) {
        // The cuts swap the buffers each time, and their even number leaves the result in a, where
        // the code below reads it; an uncut triangle is there already. A sign of -1 keeps what
        // lies above the limit.
        count = ClipAgainst(a.data(), count, b.data(), 0, clip.XMin(), -1.0f);
        count = ClipAgainst(b.data(), count, a.data(), 0, clip.XMax(), 1.0f);
        count = ClipAgainst(a.data(), count, b.data(), 1, clip.YMin(), -1.0f);
        count = ClipAgainst(b.data(), count, a.data(), 1, clip.YMax(), 1.0f);
      }
      // A triangle wholly outside the mask has lost all its corners by now.
      if (count < 3) continue;
      const auto start = static_cast<std::uint32_t>(drawList_.vertices.size());
      for (int k = 0; k < count; ++k) {
        const ClipVertex& v = a[static_cast<std::size_t>(k)];
        const auto byte = [](float f) {
          return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(f), 0, 255));
        };
        drawList_.vertices.push_back({worldFromCanvas.MultiplyPoint3x4(v.position),
                                      Color32(byte(v.color.x), byte(v.color.y), byte(v.color.z),
                                              byte(v.color.w)),
                                      v.uv});
      }
      // A fan around the first corner, which fits because a clipped triangle stays convex: five
      // corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
      for (int k = 1; k + 1 < count; ++k) {
        drawList_.indices.push_back(start);
        drawList_.indices.push_back(start + static_cast<std::uint32_t>(k));
        drawList_.indices.push_back(start + static_cast<std::uint32_t>(k + 1));
      }
    }
  }
  batch.indexCount += static_cast<int>(drawList_.indices.size() - before);
}

// Meant for unclipped graphics whose mesh kept its vertex and index counts, as RefreshDrawn
// checks; otherwise the writes would run into the next graphic's part.
void Canvas::RewriteGraphic(const Drawn& drawn, const Matrix4x4& worldFromCanvas, bool meshChanged) {
  const VertexHelper& mesh = drawn.graphic->BuiltMesh();
  // Must match the test in AppendGraphic, which writes no vertices for a mesh without indices.
  if (mesh.CurrentIndexCount() == 0) return;
  // The same mesh at the same place in the list has the same indices.
  WriteUnclipped(mesh, worldFromCanvas * drawn.toCanvas, Tinted(drawn.tint, drawn.alpha), drawn.firstVertex,
                 drawList_.vertices.data() + drawn.firstVertex,
                 meshChanged ? drawList_.indices.data() + drawn.firstIndex : nullptr);
}

}  // namespace engine
