#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Font;
class Material;
class RectTransform;
class Texture;
class Texture2D;

// The scene data of a Graphic, copied whole with it.
struct GraphicSettings {
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  Color tint_ = Color::White();
};

// The base of everything a canvas draws: a coloured mesh in the element's
// rectangle. The mesh is rebuilt when marked dirty (and when the rectangle's
// size changes): the graphic fills the vertex list, then every enabled mesh
// effect on the object modifies it, in component order. The colour is baked
// into the vertex colours; the tint of CrossFadeColor is not (mesh effects
// never see it) and is multiplied in when the canvas draws.
class Graphic : public Behaviour, protected GraphicSettings {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);
  ~Graphic() override;

  Color GetColor() const { return color_; }
  void SetColor(const Color& color);
  // Whether pointer ray casts can hit the graphic.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool raycastTarget) { raycastTarget_ = raycastTarget; }
  // Null draws with the canvas's default UI material.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);

  // The texture the mesh samples; none for plain colour.
  virtual const Texture2D* MainTexture() const { return nullptr; }
  virtual const Texture* MainRenderTexture() const { return nullptr; }
  virtual const Font* AtlasFont() const { return nullptr; }

  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetLayoutDirty();
  void SetAllDirty();
  bool VerticesDirty() const { return verticesDirty_; }

  // Raised when the graphic is marked dirty (mesh effects and layout listen).
  // Each callback stays until its subscription ends.
  Subscription RegisterDirtyVerticesCallback(std::function<void()> callback);
  Subscription RegisterDirtyMaterialCallback(std::function<void()> callback);
  Subscription RegisterDirtyLayoutCallback(std::function<void()> callback);

  // Rebuilds the mesh now if it is dirty.
  void Rebuild();
  // Builds the mesh with every enabled mesh effect applied, on an active
  // object or not, so that its buffers have the room a build in view will
  // need, and no more; a hidden HUD does it while it is made. The mesh stays
  // dirty: the next rebuild makes it as usual.
  void BuildForRoom();
  // The mesh as last built, in the element's own space.
  const VertexHelper& BuiltMesh() const { return mesh_; }
  // Grows at every rebuild.
  std::uint64_t MeshVersion() const { return meshVersion_; }

  RectTransform* GetRectTransform() const;
  // The nearest canvas above (or on) the graphic's object, or null.
  Canvas* GetCanvas() const;
  // Position in its canvas's drawing order as of the last canvas update
  // (higher draws later, on top); -1 when it was not drawn.
  int Depth() const { return depth_; }

  // Whether the screen point (through the canvas's camera, null for an
  // overlay canvas) falls inside the graphic's rectangle.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  // Fades the tint to color over duration seconds (0: at once); unscaled
  // time when ignoreTimeScale. Without useAlpha the tint's alpha stays.
  void CrossFadeColor(const Color& color, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color Tint() const { return tint_; }

  // Sizes the element to its content (sprite or texture); plain graphics do nothing.
  virtual void SetNativeSize() {}

  void OnEnable() override;
  void OnDisable() override;

  // For the canvas: advances the tint fade, checks the rectangle for a size change.
  void CanvasUpdate(float scaledDelta, float unscaledDelta);
  void SetDepth(int depth) { depth_ = depth; }
  // For the canvas: the root canvas that drew the graphic in its last walk,
  // told when the graphic stops being drawn (it may be unlinked by then).
  void SetDrawingCanvas(Canvas* canvas);

 protected:
  // Fills the vertex list; the plain graphic draws its rectangle in its colour.
  virtual void OnPopulateMesh(VertexHelper& vertices);
  // Runs when the rectangle's size changed since the last rebuild.
  virtual void OnRectTransformDimensionsChange() { SetVerticesDirty(); }

 private:
  bool verticesDirty_ = true;
  VertexHelper mesh_;
  std::uint64_t meshVersion_ = 0;
  Vector2 builtSize_;
  int depth_ = -1;
  ObjectRef<Canvas> drawingCanvas_;
  Action<> dirtyVertices_;
  Action<> dirtyMaterial_;
  Action<> dirtyLayout_;

  Color tweenFrom_ = Color::White();
  Color tweenTo_ = Color::White();
  float tweenDuration_ = 0.0f;
  float tweenElapsed_ = 0.0f;
  bool tweenUnscaled_ = true;
  bool tweening_ = false;
};

}  // namespace engine
