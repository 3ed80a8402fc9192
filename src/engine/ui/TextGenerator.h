#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/UIVertex.h"

namespace engine {

// Lays a string out in a rectangle with a font's metrics: line breaks, best
// fit, alignment and one quad per character. Every character of the string,
// white space and line breaks included, gets a quad of four vertices in the
// order top-left, top-right, bottom-right, bottom-left, so vertex 4k belongs
// to character k; spaces get a flat quad across their advance on the
// baseline, line breaks a flat quad of no width where the line ends.
// Characters on lines that vertical truncation drops get no quad, nor do the
// tags of rich text. Buffers are reused between calls.
class TextGenerator {
 public:
  struct Line {
    int startCharIdx = 0;  // first character of the line (index among the laid-out characters)
    int endCharIdx = 0;    // one past the last, the line break included
    float width = 0.0f;    // without trailing white space
    float topY = 0.0f;     // top of the line box, in the text's local units
    float height = 0.0f;
  };

  // Lays the text out; false (and nothing) without a font or without any character.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& Verts() const { return verts_; }
  int VertexCount() const { return static_cast<int>(verts_.size()); }
  // Number of characters that got a quad.
  int CharacterCountVisible() const { return static_cast<int>(verts_.size() / 4); }
  const std::vector<Line>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The size the layout used: the font size, or the one best fit chose.
  int FontSizeUsedForBestFit() const { return sizeUsed_; }
  // Bounds of the drawn glyph quads in local units.
  Rect RectExtents() const { return extents_; }

  // Width of the widest line with no wrapping, at the font size (no best fit).
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  // Height of all lines wrapped at the settings' width, at the font size, nothing truncated.
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

 private:
  struct Char {
    char32_t code = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
  };

  void Parse(std::string_view text, const TextGenerationSettings& settings);
  bool ParseTag(std::string_view text, std::size_t& offset, std::vector<FontStyle>& styles,
                std::vector<Color32>& colors) const;
  // Breaks chars_ into lines_ at the size; maxWidth < 0 means no wrapping.
  void BreakLines(const Font& font, int size, float maxWidth);
  float LineBoxHeight(const Font& font, int size, FontStyle style) const;
  float BlockHeight(int lineCount, float lineHeight, float lineSpacing) const;
  bool Fits(const Font& font, int size, const TextGenerationSettings& settings);
  void RequestGlyphs(Font& font, int size);

  std::vector<Char> chars_;
  std::vector<int> advances_;
  std::vector<Line> lines_;
  std::vector<UIVertex> verts_;
  std::string requestBuffers_[4];
  std::vector<FontStyle> styleStack_;
  std::vector<Color32> colorStack_;
  int sizeUsed_ = 0;
  Rect extents_;
};

}  // namespace engine
