#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/ComponentClone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Font;

// The scene data of a Text, copied whole with it.
struct TextSettings {
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  bool richText_ = false;
};

// A label drawn from a font's atlas: one quad per character (see
// TextGenerator for the vertex order and what white space and line breaks
// get), laid out in the element's rectangle with alignment, line spacing,
// wrapping, truncation and best fit. Rich text tags (<b>, <i>, <color=...>)
// are read only when rich text is on; it is off by default. A new text uses
// the engine's default font. When its font's atlas is rebuilt the text marks
// everything dirty, which also raises its material-dirty callbacks.
class Text : public ComponentClone<Text, Graphic>, public ILayoutElement, protected TextSettings {
 public:
  Text();
  Text(const Text& other);
  ~Text() override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool bestFit);
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size);
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size);
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool richText);

  // The layout of the last mesh rebuild.
  const TextGenerator& CachedTextGenerator() const { return generator_; }
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

  const Font* AtlasFont() const override { return font_.get(); }
  // The font's atlas.
  const Texture2D* MainTexture() const override;

  float PreferredWidth() const override;
  float PreferredHeight() const override;
  float MinWidth() const override { return 0.0f; }
  float MinHeight() const override { return 0.0f; }

  // The font's atlas changed: every texture coordinate is stale.
  void FontTextureChanged();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
  void OnRectTransformDimensionsChange() override;

 private:
  void Changed();

  TextGenerator generator_;
  mutable TextGenerator layoutGenerator_;
  Subscription rebuiltListener_;
};

}  // namespace engine
