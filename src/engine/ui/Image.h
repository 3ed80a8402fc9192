#pragma once

#include <memory>

#include "engine/scene/ComponentClone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Sprite;

// A sprite (or, without one, a plain rectangle) drawn in the element's
// rectangle and tinted by the graphic colour: stretched (Simple), with its
// border kept unstretched (Sliced), or partly drawn (Filled) along a
// direction or round a centre, as far as fillAmount says.
//
// Filled radial images sweep in the rectangle's normalised square, so a
// quarter of Radial360 always ends on a diagonal. Fill origins:
//   Horizontal: 0 left, 1 right.      Vertical: 0 bottom, 1 top.
//   Radial90 (round a corner): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (round an edge's middle): 0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (round the centre, starting towards): 0 bottom, 1 right, 2 top, 3 left.
class Image : public ComponentClone<Image, Graphic>, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  // Null draws the plain rectangle.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type GetType() const { return type_; }
  void SetType(Type type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  // Stored held to 0..1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Sliced: whether the middle patch is drawn.
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fillCenter);
  // Simple and Filled: draw the sprite at its own aspect ratio inside the rectangle.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserveAspect);

  const Texture2D* MainTexture() const override;
  // Sizes the element to the sprite's pixel size (the anchors close on their minimum).
  void SetNativeSize() override;

  float PreferredWidth() const override;
  float PreferredHeight() const override;
  float MinWidth() const override { return 0.0f; }
  float MinHeight() const override { return 0.0f; }

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;

 private:
  void PopulateSimple(VertexHelper& vertices, const Rect& rect) const;
  void PopulateSliced(VertexHelper& vertices, const Rect& rect) const;
  void PopulateFilled(VertexHelper& vertices, const Rect& rect) const;
  void PopulateRadial(VertexHelper& vertices, const Rect& rect, Rect uv) const;
  // The sprite's rectangle on its texture in 0..1, or the whole texture without one.
  Rect OuterUV() const;
  Rect AspectFitted(const Rect& rect) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
