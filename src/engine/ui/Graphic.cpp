/*
 * Builds a UI element's mesh lazily and fades its tint. Changing the colour or the rectangle's
 * size marks the vertices dirty and notifies subscribers; the next Rebuild fills the mesh, passes
 * it through the mesh effects and raises the version. Layout changes go to LayoutRebuilder
 * instead, and material changes only reach subscribers. CanvasUpdate compares the rectangle with
 * the size stored by the last Rebuild, so a resize is picked up by the Rebuild that follows it.
 * The tint lives outside the mesh, so fading it never causes a rebuild.
 */
#include "engine/ui/Graphic.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Copies the base and the settings only. Mesh, subscribers, depth and any running fade start from
// their defaults, so the copy begins dirty and keeps the tint as it stood at that moment.
Graphic::Graphic(const Graphic& other) : Behaviour(other), GraphicSettings(other) {}

Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& color) {
  if (color.r == color_.r && color.g == color_.g && color.b == color_.b && color.a == color_.a) {
    return;
  }
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material == material_) return;
  material_ = std::move(material);
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  dirtyVertices_.Invoke();
}

void Graphic::SetMaterialDirty() { dirtyMaterial_.Invoke(); }

void Graphic::SetLayoutDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
  dirtyLayout_.Invoke();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

Subscription Graphic::RegisterDirtyVerticesCallback(std::function<void()> callback) {
  return dirtyVertices_.Subscribe(std::move(callback));
}

Subscription Graphic::RegisterDirtyMaterialCallback(std::function<void()> callback) {
  return dirtyMaterial_.Subscribe(std::move(callback));
}

Subscription Graphic::RegisterDirtyLayoutCallback(std::function<void()> callback) {
  return dirtyLayout_.Subscribe(std::move(callback));
}

RectTransform* Graphic::GetRectTransform() const {
  return RectTransform::Of(GetTransform());
}

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Rebuild() {
  if (!verticesDirty_) return;
  // Cleared first: an effect that marks the graphic dirty asks for the next rebuild.
  verticesDirty_ = false;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  // Rebuilds run one at a time on the main thread, so one list serves them all.
  static std::vector<BaseMeshEffect*> effects;
  GetComponents(effects);
  for (BaseMeshEffect* effect : effects) {
    if (effect->IsActiveAndEnabled()) effect->ModifyMesh(mesh_);
  }
  // Drops the component pointers but keeps the list's capacity, so later rebuilds need not
  // allocate again.
  effects.clear();
  // CanvasUpdate measures against this size; until it is stored, a resized rectangle is reported
  // again on every update.
  if (const RectTransform* rect = GetRectTransform()) builtSize_ = rect->GetRect().Size();
  ++meshVersion_;
}

void Graphic::BuildForRoom() {
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  static std::vector<BaseMeshEffect*> effects;
  GetComponents(effects);
  for (BaseMeshEffect* effect : effects) {
    // Tests the effect's own switch rather than IsActiveAndEnabled, because the object may be
    // inactive while room is being made.
    if (effect->Enabled()) effect->ModifyMeshForRoom(mesh_);
  }
  effects.clear();
  // Grown a vertex at a time, the buffers would keep up to twice this room
  // for good; this is the largest the graphic is built.
  mesh_.ShrinkToFit();
  verticesDirty_ = true;
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  const Rect r = rect->GetRect();
  const Color32 color(color_);
  vertices.AddVert(Vector3(r.XMin(), r.YMin(), 0.0f), color, Vector2(0.0f, 0.0f));
  vertices.AddVert(Vector3(r.XMin(), r.YMax(), 0.0f), color, Vector2(0.0f, 1.0f));
  vertices.AddVert(Vector3(r.XMax(), r.YMax(), 0.0f), color, Vector2(1.0f, 1.0f));
  vertices.AddVert(Vector3(r.XMax(), r.YMin(), 0.0f), color, Vector2(1.0f, 0.0f));
  // Both triangles share the diagonal from corner 0 (bottom left) to corner 2 (top right).
  vertices.AddTriangle(0, 1, 2);
  vertices.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  const RectTransform* rect = GetRectTransform();
  return rect != nullptr &&
         RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

void Graphic::CrossFadeColor(const Color& color, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
  Color target = color;
  if (!useAlpha) target.a = tint_.a;
  // A positive duration is also what keeps the division in CanvasUpdate valid, so zero must never
  // start a fade.
  if (duration <= 0.0f || !IsActiveAndEnabled()) {
    tint_ = target;
    tweening_ = false;
    return;
  }
  tweenFrom_ = tint_;
  tweenTo_ = target;
  tweenDuration_ = duration;
  tweenElapsed_ = 0.0f;
  tweenUnscaled_ = ignoreTimeScale;
  tweening_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Starting from the current tint makes red, green and blue stand still, so this replaces a
  // colour fade in progress and freezes its colour where it is.
  Color target = tint_;
  target.a = alpha;
  CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::CanvasUpdate(float scaledDelta, float unscaledDelta) {
  if (tweening_) {
    tweenElapsed_ += tweenUnscaled_ ? unscaledDelta : scaledDelta;
    // With 0.1 s elapsed of 0.4 s, t is 0.25; a long frame that overshoots clamps to 1 and lands
    // exactly on the target.
    const float t = Mathf::Clamp01(tweenElapsed_ / tweenDuration_);
    tint_ = Color::Lerp(tweenFrom_, tweenTo_, t);
    if (t >= 1.0f) tweening_ = false;
  }
  if (const RectTransform* rect = GetRectTransform()) {
    const Vector2 size = rect->GetRect().Size();
    if (size.x != builtSize_.x || size.y != builtSize_.y) OnRectTransformDimensionsChange();
  }
}

void Graphic::SetDrawingCanvas(Canvas* canvas) {
  if (drawingCanvas_.Get() != canvas) drawingCanvas_ = canvas;
}

void Graphic::OnEnable() {
  SetAllDirty();
  Canvas::MarkTreeChanged(GetTransform());
}

void Graphic::OnDisable() {
  // A fade cut off here leaves the tint at its last value and does not resume on enabling.
  tweening_ = false;
  SetLayoutDirty();
  Canvas::MarkTreeChanged(GetTransform());
  Canvas::MarkTreeChanged(drawingCanvas_.Get() != nullptr ? drawingCanvas_->GetTransform() : nullptr);
}

}  // namespace engine
