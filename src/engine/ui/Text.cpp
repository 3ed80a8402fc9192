/*
 * Holds a label's settings and turns them into quads and preferred sizes through two text
 * generators. Setters mark the vertices dirty, and the layout too when the preferred size can
 * change; the work itself happens later, in OnPopulateMesh and the Preferred methods. Both build
 * their input with GetGenerationSettings, so drawing and measuring see the same font, size, style
 * and wrapping.
 */
#include "engine/ui/Text.h"

#include <array>

#include "engine/resources/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { font_ = Font::GetDefault(); }

// The generators and the font listener are left out, so the copy starts without a subscription and
// makes its own, bound to itself, in OnEnable.
Text::Text(const Text& other) : ComponentClone<Text, Graphic>(other), ILayoutElement(other), TextSettings(other) {}

Text::~Text() = default;

void Text::Changed() {
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  // A different font also means a different atlas texture, so vertices and layout alone are not
  // enough.
  SetAllDirty();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  // Alignment moves the quads but takes no part in the preferred width or height, so the layout
  // stays valid.
  SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  horizontalOverflow_ = mode;
  Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  verticalOverflow_ = mode;
  Changed();
}

void Text::SetResizeTextForBestFit(bool bestFit) {
  bestFit_ = bestFit;
  Changed();
}

void Text::SetResizeTextMinSize(int size) {
  minSize_ = size;
  Changed();
}

void Text::SetResizeTextMaxSize(int size) {
  maxSize_ = size;
  Changed();
}

void Text::SetSupportRichText(bool richText) {
  richText_ = richText;
  Changed();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings settings;
  settings.font = font_.get();
  settings.color = color_;
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = richText_;
  settings.fontStyle = fontStyle_;
  settings.textAnchor = alignment_;
  settings.resizeTextForBestFit = bestFit_;
  settings.resizeTextMinSize = minSize_;
  settings.resizeTextMaxSize = maxSize_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.generationExtents = extents;
  const RectTransform* rect = GetRectTransform();
  // Without a rect transform the pivot falls back to the centre.
  settings.pivot = rect != nullptr ? rect->Pivot() : Vector2(0.5f, 0.5f);
  return settings;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
  vertices.Clear();
  const RectTransform* rect = GetRectTransform();
  if (font_ == nullptr || rect == nullptr) return;
  generator_.Populate(text_, GetGenerationSettings(rect->GetRect().Size()));
  const std::vector<UIVertex>& verts = generator_.Verts();
  // Four vertices make one quad of two triangles, six indices: 8 vertices reserve 12 indices.
  vertices.Reserve(static_cast<int>(verts.size()), static_cast<int>(verts.size() / 4 * 6));
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    vertices.AddUIVertexQuad(std::span<const UIVertex, 4>(&verts[i], 4));
  }
}

void Text::OnRectTransformDimensionsChange() {
  SetVerticesDirty();
  // The preferred height depends on the width the text wraps at.
  SetLayoutDirty();
}

float Text::PreferredWidth() const {
  if (font_ == nullptr) return 0.0f;
  // Measured with layoutGenerator_, so the drawn layout that CachedTextGenerator exposes is not
  // overwritten. The zero extents do no harm: the width is taken without wrapping.
  return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2()));
}

float Text::PreferredHeight() const {
  if (font_ == nullptr) return 0.0f;
  const RectTransform* rect = GetRectTransform();
  // Only the width matters here, as the limit for wrapping; the height is what is being asked for.
  const Vector2 extents(rect != nullptr ? rect->GetRect().width : 0.0f, 0.0f);
  return layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings(extents));
}

const Texture2D* Text::MainTexture() const {
  return font_ != nullptr ? font_->AtlasTexture().get() : nullptr;
}

void Text::FontTextureChanged() { SetAllDirty(); }

void Text::OnEnable() {
  Graphic::OnEnable();
  // Kept until the text is destroyed: a HUD that shows and hides its texts
  // every few frames would otherwise reallocate the font's listener list each time.
  if (!rebuiltListener_) {
    // One subscription hears about every font's rebuild, so the callback compares the font with
    // the one in use at that moment. SetFont therefore needs no new subscription.
    rebuiltListener_ = Font::textureRebuilt.Subscribe([this](Font& font) {
      // A disabled text rebuilds when it is enabled again.
      if (&font == font_.get() && IsActiveAndEnabled()) FontTextureChanged();
    });
  }
}

void Text::OnDisable() { Graphic::OnDisable(); }

}  // namespace engine
