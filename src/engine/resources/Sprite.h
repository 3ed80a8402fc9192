#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A named picture cut out of a texture: where it lies on the texture, the
// point it turns and scales about, and the border kept unstretched when it
// is drawn sliced.
class Sprite {
 public:
  // Pixels on the texture, origin at the texture's bottom-left corner.
  struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
  };
  // Pixels kept unstretched on each side.
  struct Border {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
  };

  // The pivot is a fraction of the rect: (0, 0) bottom-left, (0.5, 0.5) the centre.
  Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
         Border border);
  // Centred pivot, no border.
  Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect);

  const std::string& Name() const { return name_; }
  // May be null for a sprite without a picture.
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
  const Rect& PixelRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }
  const Border& GetBorder() const { return border_; }

 private:
  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  Border border_;
};

}  // namespace engine
