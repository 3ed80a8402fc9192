#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

// Text placed in the 3D scene (the gold amount on an opened gift box), drawn
// by the MeshRenderer on the same object.
class TextMesh : public ComponentClone<TextMesh, Component> {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // In points; 0 means the font's own size. Negative sizes are raised to 0.
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
  TextAnchor Anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

 private:
  std::string text_;
  Color color_ = Color::White();
  int fontSize_ = 0;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  std::shared_ptr<Font> font_;
};

}  // namespace engine
