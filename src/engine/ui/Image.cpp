/*
 * Builds the vertices and triangles that draw a sprite in its element's rectangle. OnPopulateMesh
 * clears the buffer, fetches the rectangle and hands it to a builder chosen by type;
 * PopulateFilled passes on to PopulateRadial for a partly filled radial image. The builders take
 * the sprite's texture area from OuterUV, and a fill cuts position and texture in the same
 * proportions, so the visible part of the picture stays in place. The setters build nothing
 * themselves: they store a value and mark the graphic dirty.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/StableInsertionSort.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Adds the quad of a position rectangle with the matching texture rectangle.
void AddQuad(VertexHelper& vertices, const Rect& position, const Rect& uv, Color32 color) {
  // Indices count from the vertices already held, so quads can be added one after another. The
  // corners go bottom-left, top-left, top-right, bottom-right, and the two triangles share the
  // diagonal between the first and third.
  const int start = vertices.CurrentVertCount();
  vertices.AddVert(Vector3(position.XMin(), position.YMin(), 0.0f), color, Vector2(uv.XMin(), uv.YMin()));
  vertices.AddVert(Vector3(position.XMin(), position.YMax(), 0.0f), color, Vector2(uv.XMin(), uv.YMax()));
  vertices.AddVert(Vector3(position.XMax(), position.YMax(), 0.0f), color, Vector2(uv.XMax(), uv.YMax()));
  vertices.AddVert(Vector3(position.XMax(), position.YMin(), 0.0f), color, Vector2(uv.XMax(), uv.YMin()));
  vertices.AddTriangle(start, start + 1, start + 2);
  vertices.AddTriangle(start + 2, start + 3, start);
}

// Where the ray from centre at the angle leaves the unit square.
Vector2 SquareExit(Vector2 centre, float radians) {
  // Each side the ray heads towards gives a distance along it, and the smallest one is the exit.
  // From (0.5, 0.5) at 0 degrees just the right side counts: the distance is 0.5 and the exit (1,
  // 0.5).
  const Vector2 d(std::cos(radians), std::sin(radians));
  float best = Mathf::Infinity;
  const auto consider = [&best](float t) {
    // The lower bound drops a side the centre already lies on, which would give distance 0 and end
    // the ray where it starts.
    if (t > 1e-6f && t < best) best = t;
  };
  if (d.x > 1e-7f) consider((1.0f - centre.x) / d.x);
  if (d.x < -1e-7f) consider(-centre.x / d.x);
  if (d.y > 1e-7f) consider((1.0f - centre.y) / d.y);
  if (d.y < -1e-7f) consider(-centre.y / d.y);
  if (best == Mathf::Infinity) return centre;
  const Vector2 exit = centre + d * best;
  // Rounding can put the exit slightly outside the square, which would sample beyond the sprite's
  // texture area.
  return {Mathf::Clamp01(exit.x), Mathf::Clamp01(exit.y)};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  // A new sprite can change the texture and the preferred size as well as the mesh, so more than
  // the vertices is marked.
  SetAllDirty();
}

void Image::SetType(Type type) {
  type_ = type;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // NaN has to go first: it equals nothing, so it would pass the unchanged test below, and later
  // both the empty and the full test in PopulateFilled.
  const float clamped = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  SetVerticesDirty();
}

void Image::SetFillCenter(bool fillCenter) {
  fillCenter_ = fillCenter;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserveAspect) {
  preserveAspect_ = preserveAspect;
  SetVerticesDirty();
}

const Texture2D* Image::MainTexture() const {
  // The raw pointer carries no ownership; the sprite's shared pointer is what holds the texture.
  return sprite_ != nullptr ? sprite_->Texture().get() : nullptr;
}

Rect Image::OuterUV() const {
  if (sprite_ == nullptr || sprite_->Texture() == nullptr) return Rect(0.0f, 0.0f, 1.0f, 1.0f);
  const Texture2D& texture = *sprite_->Texture();
  // At least 1, so a texture without a size can't cause a division by zero. A 64 by 32 sprite at
  // (32, 0) on a 128 by 128 texture gives x 0.25, y 0, width 0.5 and height 0.25.
  const float w = static_cast<float>(std::max(1, texture.Width()));
  const float h = static_cast<float>(std::max(1, texture.Height()));
  const Sprite::Rect& r = sprite_->PixelRect();
  return Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

float Image::PreferredWidth() const {
  return sprite_ != nullptr ? sprite_->PixelRect().width : 0.0f;
}

float Image::PreferredHeight() const {
  return sprite_ != nullptr ? sprite_->PixelRect().height : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr || sprite_ == nullptr) return;
  // The anchors are closed first because the size delta is the element's whole size when both
  // anchors are at one point.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta({sprite_->PixelRect().width, sprite_->PixelRect().height});
  SetAllDirty();
}

Rect Image::AspectFitted(const Rect& rect) const {
  if (!preserveAspect_ || sprite_ == nullptr) return rect;
  const float spriteW = sprite_->PixelRect().width;
  const float spriteH = sprite_->PixelRect().height;
  // Both ratios divide by a height, and the branches below use the ratios again, so an empty
  // sprite or rectangle is returned unfitted.
  if (spriteW <= 0.0f || spriteH <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
  const float spriteRatio = spriteW / spriteH;
  const float rectRatio = rect.width / rect.height;
  const RectTransform* transform = GetRectTransform();
  const Vector2 pivot = transform != nullptr ? transform->Pivot() : Vector2(0.5f, 0.5f);
  Rect fitted = rect;
  // The sprite shrinks along one axis and keeps its place at the element's pivot.
  if (spriteRatio > rectRatio) {
    // A 2:1 sprite in a 100 by 100 rectangle becomes 100 by 50; with pivot y at 0.5 it starts 25
    // up, with 0 at the bottom edge.
    fitted.height = rect.width / spriteRatio;
    fitted.y = rect.y + (rect.height - fitted.height) * pivot.y;
  } else {
    fitted.width = rect.height * spriteRatio;
    fitted.x = rect.x + (rect.width - fitted.width) * pivot.x;
  }
  return fitted;
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
  // Cleared before the transform is checked, so an element without one ends up with an empty mesh
  // and not its previous one.
  vertices.Clear();
  const RectTransform* transform = GetRectTransform();
  if (transform == nullptr) return;
  const Rect rect = transform->GetRect();
  switch (type_) {
    // PopulateSliced reads sprite_ without a null check, so a missing sprite, or one without
    // borders, is drawn as a simple quad here. The rectangle goes on unfitted: preserve aspect has
    // no effect on this type.
    case Type::Sliced:
      if (sprite_ != nullptr) {
        const Sprite::Border& b = sprite_->GetBorder();
        if (b.left > 0.0f || b.right > 0.0f || b.top > 0.0f || b.bottom > 0.0f) {
          PopulateSliced(vertices, rect);
          return;
        }
      }
      PopulateSimple(vertices, rect);
      return;
    case Type::Filled:
      PopulateFilled(vertices, AspectFitted(rect));
      return;
    case Type::Simple:
      PopulateSimple(vertices, AspectFitted(rect));
      return;
  }
}

void Image::PopulateSimple(VertexHelper& vertices, const Rect& rect) const {
  AddQuad(vertices, rect, OuterUV(), Color32(color_));
}

void Image::PopulateSliced(VertexHelper& vertices, const Rect& rect) const {
  const Sprite::Border& border = sprite_->GetBorder();
  const Rect uv = OuterUV();
  const Sprite::Rect& pixels = sprite_->PixelRect();
  float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
  // Borders wider than the rectangle shrink in proportion so they still meet.
  if (left + right > rect.width && left + right > 0.0f) {
    // Borders of 30 and 10 in a rectangle 20 wide are scaled by 0.5 to 15 and 5, which leaves the
    // middle column no width.
    const float scale = rect.width / (left + right);
    left *= scale;
    right *= scale;
  }
  if (bottom + top > rect.height && bottom + top > 0.0f) {
    const float scale = rect.height / (bottom + top);
    bottom *= scale;
    top *= scale;
  }
  // Four cut lines on each axis bound the three columns and three rows of patches.
  const std::array<float, 4> xs = {rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
  const std::array<float, 4> ys = {rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
  const float pw = pixels.width > 0.0f ? pixels.width : 1.0f;
  const float ph = pixels.height > 0.0f ? pixels.height : 1.0f;
  // The texture is cut at the sprite's own borders, not the shrunken ones, so a squeezed border
  // shows its whole picture at a smaller size instead of a cropped part.
  const std::array<float, 4> us = {uv.XMin(), uv.XMin() + uv.width * border.left / pw,
                                   uv.XMax() - uv.width * border.right / pw, uv.XMax()};
  const std::array<float, 4> vs = {uv.YMin(), uv.YMin() + uv.height * border.bottom / ph,
                                   uv.YMax() - uv.height * border.top / ph, uv.YMax()};
  const Color32 color(color_);
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      if (!fillCenter_ && column == 1 && row == 1) continue;
      const Rect position = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
      // A border of zero, or borders that have shrunk until they meet, leave patches without area;
      // these are skipped.
      if (position.width <= 0.0f || position.height <= 0.0f) continue;
      AddQuad(vertices, position, Rect::MinMaxRect(us[column], vs[row], us[column + 1], vs[row + 1]),
              color);
    }
  }
}

void Image::PopulateFilled(VertexHelper& vertices, const Rect& rect) const {
  if (fillAmount_ <= 0.0f) return;
  const Rect uv = OuterUV();
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect position = rect;
    Rect texture = uv;
    if (fillMethod_ == FillMethod::Horizontal) {
      position.width = rect.width * fillAmount_;
      texture.width = uv.width * fillAmount_;
      // Filling from the far side moves the start of both position and texture by the hidden part.
      // A rectangle from x 0 to 100 filled to 0.25 covers 75 to 100 and shows the last quarter of
      // the picture.
      if (fillOrigin_ == 1) {
        position.x = rect.XMax() - position.width;
        texture.x = uv.XMax() - texture.width;
      }
    } else {
      position.height = rect.height * fillAmount_;
      texture.height = uv.height * fillAmount_;
      if (fillOrigin_ == 1) {
        position.y = rect.YMax() - position.height;
        texture.y = uv.YMax() - texture.height;
      }
    }
    AddQuad(vertices, position, texture, Color32(color_));
    return;
  }
  // A full radial image is just the quad, whatever its origin, so PopulateRadial sees amounts
  // strictly between 0 and 1.
  if (fillAmount_ >= 1.0f) {
    AddQuad(vertices, rect, uv, Color32(color_));
    return;
  }
  PopulateRadial(vertices, rect, uv);
}

// Draws the filled sector as a fan of triangles round the centre. Take Radial360 from the bottom,
// clockwise, at 0.25: the start is -90 degrees and the sweep 90. The first ray leaves at (0.5, 0),
// the corner (0, 0) lies 45 degrees along, and the last ray leaves at (0, 0.5). Those three points
// and the centre make two triangles, which cover the bottom-left quarter.
void Image::PopulateRadial(VertexHelper& vertices, const Rect& rect, Rect uv) const {
  // Centre, first direction and sweep in the rectangle's normalised square.
  Vector2 centre(0.5f, 0.5f);
  float startDegrees = 0.0f;
  float sweepDegrees = 360.0f;
  // The remainder of a negative number can be negative, so it is shifted and taken again: -1
  // becomes 3 and 5 becomes 1. The result indexes the four-entry tables below.
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  // Angles grow counter-clockwise, so a clockwise sweep runs towards smaller ones.
  const float turn = fillClockwise_ ? -1.0f : 1.0f;
  if (fillMethod_ == FillMethod::Radial360) {
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    startDegrees = kStart[origin];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static constexpr Vector2 kCentre[] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    static constexpr float kInward[] = {90.0f, 0.0f, -90.0f, 180.0f};
    centre = kCentre[origin];
    sweepDegrees = 180.0f;
    // The table points from the edge's middle straight into the square, and the sweep starts half
    // its width before that. Origin 0 clockwise starts at 90 + 90 = 180 degrees and, when full,
    // ends at 0.
    startDegrees = kInward[origin] - turn * 90.0f;
  } else {
    static constexpr Vector2 kCentre[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    static constexpr float kDiagonal[] = {45.0f, -45.0f, -135.0f, 135.0f};
    centre = kCentre[origin];
    sweepDegrees = 90.0f;
    // The same centring with half of 90 degrees: origin 0 clockwise starts at 90, up the left
    // side, and sweeps towards 0, along the bottom.
    startDegrees = kDiagonal[origin] - turn * 45.0f;
  }
  const float filled = sweepDegrees * fillAmount_;

  // The outline of the filled sector: where the first and last rays leave the
  // square, and the square's corners the sweep passes on the way.
  struct Point {
    float along;
    Vector2 at;
  };
  // Room for the two ray ends and all four corners.
  std::array<Point, 6> outline{};
  int count = 0;
  outline[count++] = {0.0f, SquareExit(centre, startDegrees * Mathf::Deg2Rad)};
  static constexpr Vector2 kCorners[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  // The table's order isn't the order of the sweep, so a corner is stored with its angle along the
  // sweep for the sort below.
  for (const Vector2& corner : kCorners) {
    const Vector2 toCorner = corner - centre;
    // For Radial90 one corner is the centre itself and has no direction.
    if (toCorner.SqrMagnitude() < 1e-8f) continue;
    const float degrees = std::atan2(toCorner.y, toCorner.x) * Mathf::Rad2Deg;
    // Wrapped into one positive turn, so the comparison with filled works for both sweep
    // directions.
    const float along = Mathf::Repeat((degrees - startDegrees) * turn, 360.0f);
    // A corner that falls on a ray's end is already in the outline; the small margin keeps it from
    // being added again.
    if (along > 1e-4f && along < filled - 1e-4f) outline[count++] = {along, corner};
  }
  // At most four corners after the first (GCC 12's std::sort unrolling trips
  // its own bounds check on so short an array).
  StableInsertionSort(outline.begin() + 1, outline.begin() + count,
                      [](const Point& a, const Point& b) { return a.along < b.along; });
  outline[count++] = {filled, SquareExit(centre, (startDegrees + turn * filled) * Mathf::Deg2Rad)};

  const Color32 color(color_);
  // Uses the same fractions for position and texture, so the picture is stretched over the
  // rectangle just as in the full quad.
  const auto place = [&](Vector2 n) {
    vertices.AddVert(Vector3(rect.x + rect.width * n.x, rect.y + rect.height * n.y, 0.0f), color,
                     Vector2(uv.x + uv.width * n.x, uv.y + uv.height * n.y));
  };
  // The centre takes index first and outline point i takes first + 1 + i, so count points give
  // count - 1 triangles.
  const int first = vertices.CurrentVertCount();
  place(centre);
  for (int i = 0; i < count; ++i) place(outline[static_cast<std::size_t>(i)].at);
  for (int i = 0; i + 1 < count; ++i) {
    // Wound the same way as the quads whatever the sweep direction.
    if (fillClockwise_) {
      vertices.AddTriangle(first, first + 1 + i, first + 2 + i);
    } else {
      vertices.AddTriangle(first, first + 2 + i, first + 1 + i);
    }
  }
}

}  // namespace engine
