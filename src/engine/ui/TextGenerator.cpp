/*
 * Lays out a UTF-8 string as one textured quad per character. Parse decodes the text into chars_,
 * each with its style and colour; BreakLines measures them into advances_ and splits them into
 * lines_; Populate then picks a size, places the lines and writes verts_. The preferred-size
 * methods run the same first two steps and stop there. These buffers are shared by the methods, so
 * each call replaces the characters and lines of the one before, and BreakLines must follow a
 * Parse of the same text.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Room for rounding when a line's width or the block's height is compared to
// the rectangle, so text that fits exactly is not wrapped or dropped.
constexpr float kFitSlack = 0.001f;

// The blanks a line may break after. Other blanks, such as control characters, are trimmed at a
// line's end but offer no break; a no-break space (0xA0) is in neither set and counts as an
// ordinary character.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
bool IsBlank(char32_t c) { return c <= U' ' || c == 0x7F || c == 0x3000; }

bool HasBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool HasItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
FontStyle Compose(bool bold, bool italic) {
  if (bold && italic) return FontStyle::BoldAndItalic;
  if (bold) return FontStyle::Bold;
  if (italic) return FontStyle::Italic;
  return FontStyle::Normal;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts an optionally quoted value: # with six or eight hex digits, or a name from the table in
// exactly that lower-case spelling. On failure out is left untouched.
bool ParseColor(std::string_view value, Color32& out) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value[0] == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return false;
    // Six digits leave the alpha at 255: #FF8000 gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); i += 2) {
      const int high = HexDigit(value[i]);
      const int low = HexDigit(value[i + 1]);
      if (high < 0 || low < 0) return false;
      bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  struct Named {
    std::string_view name;
    Color32 color;
  };
  static constexpr Named kNames[] = {
      {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}},
      {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},
      {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
      {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
      {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
      {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},
  };
  for (const Named& named : kNames) {
    if (named.name == value) {
      out = named.color;
      return true;
    }
  }
  return false;
}

}  // namespace

// Reads the tag that starts at offset, which must point at a '<'. On success offset moves past the
// '>'; on failure offset and both stacks are unchanged, so Parse keeps the '<' as an ordinary
// character.
bool TextGenerator::ParseTag(std::string_view text, std::size_t& offset,
                             std::vector<FontStyle>& styles, std::vector<Color32>& colors) const {
  const std::size_t close = text.find('>', offset + 1);
  if (close == std::string_view::npos) return false;
  const std::string_view tag = text.substr(offset + 1, close - offset - 1);
  const FontStyle current = styles.back();
  if (tag == "b" || tag == "i") {
    // The new style adds to the enclosing one: b inside i pushes BoldAndItalic, and closing it
    // brings Italic back.
    const bool bold = HasBold(current) || tag == "b";
    const bool italic = HasItalic(current) || tag == "i";
    styles.push_back(Compose(bold, italic));
  } else if (tag == "/b" || tag == "/i") {
    // The bottom entry is the text's own style and is never popped, so a stray closing tag is
    // swallowed and back() stays valid.
    if (styles.size() > 1) styles.pop_back();
  } else if (tag.substr(0, 6) == "color=") {
    Color32 color;
    if (!ParseColor(tag.substr(6), color)) return false;
    colors.push_back(color);
  } else if (tag == "/color") {
    if (colors.size() > 1) colors.pop_back();
  } else {
    return false;
  }
  offset = close + 1;
  return true;
}

void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& settings) {
  chars_.clear();
  const Color32 baseColor(settings.color);
  if (!settings.richText) {
    for (std::size_t offset = 0; offset < text.size();) {
      chars_.push_back(Char{Utf8::Next(text, offset), settings.fontStyle, baseColor});
    }
    return;
  }
  styleStack_.assign(1, settings.fontStyle);
  colorStack_.assign(1, baseColor);
  for (std::size_t offset = 0; offset < text.size();) {
    if (text[offset] == '<' && ParseTag(text, offset, styleStack_, colorStack_)) continue;
    chars_.push_back(Char{Utf8::Next(text, offset), styleStack_.back(), colorStack_.back()});
  }
}

// Splits chars_ into consecutive lines that together cover every character, with endCharIdx one
// past the last. A negative maxWidth turns wrapping off, leaving only line feeds to end a line.
void TextGenerator::BreakLines(const Font& font, int size, float maxWidth) {
  lines_.clear();
  advances_.resize(chars_.size());
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    advances_[i] = font.Advance(chars_[i].code, size, chars_[i].style);
  }
  // Trailing blanks stay in the line's range but not in its width, so they do not push centred or
  // right-aligned text sideways.
  const auto finish = [this](int start, int end) {
    int trimmed = end;
    while (trimmed > start && IsBlank(chars_[static_cast<std::size_t>(trimmed - 1)].code)) --trimmed;
    float width = 0.0f;
    for (int i = start; i < trimmed; ++i) width += static_cast<float>(advances_[static_cast<std::size_t>(i)]);
    Line line;
    line.startCharIdx = start;
    line.endCharIdx = end;
    line.width = width;
    lines_.push_back(line);
  };
  if (chars_.empty()) return;
  const bool wrap = maxWidth >= 0.0f;
  int lineStart = 0;
  int breakAfter = -1;  // first character after the last space of this line
  float pen = 0.0f;
  const int count = static_cast<int>(chars_.size());
  for (int i = 0; i < count; ++i) {
    const char32_t code = chars_[static_cast<std::size_t>(i)].code;
    const float advance = static_cast<float>(advances_[static_cast<std::size_t>(i)]);
    // The line feed belongs to the line it ends. After a final one the closing call adds an empty
    // line: "a\n" gives the ranges 0 to 2 and 2 to 2.
    if (code == U'\n') {
      finish(lineStart, i + 1);
      lineStart = i + 1;
      breakAfter = -1;
      pen = 0.0f;
      continue;
    }
    if (IsBlank(code)) {
      // White space hangs past the edge rather than starting a line.
      pen += advance;
      if (IsBreakingSpace(code)) breakAfter = i + 1;
      continue;
    }
    // Requiring i > lineStart puts at least one character on each line, so a rectangle narrower
    // than a glyph still makes progress.
    if (wrap && i > lineStart && pen + advance > maxWidth + kFitSlack) {
      // Breaks after the last space, or in mid-word when the line has none. With "ab cd", advances
      // of 10 and a width of 40, the d would reach 50, so the first line takes "ab " with width 20
      // and the second starts at c.
      const int breakAt = breakAfter > lineStart ? breakAfter : i;
      finish(lineStart, breakAt);
      lineStart = breakAt;
      breakAfter = -1;
      pen = 0.0f;
      // Characters already passed since the break now belong to the new line, so their advances
      // are counted again; in the example the pen restarts at 10.
      for (int k = breakAt; k < i; ++k) pen += static_cast<float>(advances_[static_cast<std::size_t>(k)]);
    }
    pen += advance;
  }
  finish(lineStart, count);
}

float TextGenerator::LineBoxHeight(const Font& font, int size, FontStyle style) const {
  return font.LineHeight(size, style);
}

float TextGenerator::BlockHeight(int lineCount, float lineHeight, float lineSpacing) const {
  if (lineCount <= 0) return 0.0f;
  // Spacing applies between lines, not to the first: 3 lines of height 20 at spacing 1.5 take 20 +
  // 2 * 30 = 80.
  return lineHeight + static_cast<float>(lineCount - 1) * lineHeight * lineSpacing;
}

// Tries one size against both dimensions, leaving lines_ and advances_ broken for that size. The
// width test matters even when wrapping, since a single character can be wider than the rectangle.
bool TextGenerator::Fits(const Font& font, int size, const TextGenerationSettings& settings) {
  const Vector2 extents = settings.generationExtents;
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  BreakLines(font, size, wrap ? extents.x : -1.0f);
  const float lineHeight = LineBoxHeight(font, size, settings.fontStyle);
  if (BlockHeight(LineCount(), lineHeight, settings.lineSpacing) > extents.y + kFitSlack) return false;
  for (const Line& line : lines_) {
    if (line.width > extents.x + kFitSlack) return false;
  }
  return true;
}

void TextGenerator::RequestGlyphs(Font& font, int size) {
  for (std::string& buffer : requestBuffers_) buffer.clear();
  // The style's number picks the buffer, so the font gets at most one request per style.
  for (const Char& c : chars_) Utf8::Append(requestBuffers_[static_cast<int>(c.style)], c.code);
  for (int style = 0; style < 4; ++style) {
    if (!requestBuffers_[style].empty()) {
      font.RequestCharactersInTexture(requestBuffers_[style], size, static_cast<FontStyle>(style));
    }
  }
}

// Returns false with no vertices and no lines when there is no font or nothing to draw. Truncating
// every line away still returns true, with empty extents.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  verts_.clear();
  lines_.clear();
  extents_ = Rect();
  sizeUsed_ = settings.fontSize > 0 ? settings.fontSize : Font::DefaultSize;
  Font* font = settings.font;
  if (font == nullptr) return false;
  Parse(text, settings);
  if (chars_.empty()) return false;

  int size = sizeUsed_;
  if (settings.resizeTextForBestFit) {
    const int low = std::max(1, settings.resizeTextMinSize);
    // Keeps the range valid: a minimum of 30 with a maximum of 20 tries 30 alone.
    const int high = std::max(low, settings.resizeTextMaxSize);
    // The largest size that fits; the smallest when none does.
    int lo = low;
    int hi = high;
    size = low;
    // Binary search, which relies on larger sizes not fitting once a smaller one fails. For 10 to
    // 40 it tries 25 first, then 33 if that fits or 17 if not.
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (Fits(*font, mid, settings)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    sizeUsed_ = size;
  }
  // Only the final size is requested, since the search works from advances, and it must come
  // before GetCharacterInfo is asked for glyph boxes and atlas coordinates below.
  RequestGlyphs(*font, size);

  const Vector2 extents = settings.generationExtents;
  // The search may have ended on a size that did not fit, so the lines are broken again for the
  // chosen one.
  BreakLines(*font, size,
             settings.horizontalOverflow == HorizontalWrapMode::Wrap ? extents.x : -1.0f);
  const float lineHeight = LineBoxHeight(*font, size, settings.fontStyle);
  const float step = lineHeight * settings.lineSpacing;
  int visible = LineCount();
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    // Drops whole lines from the bottom until the block fits, possibly all of them.
    while (visible > 0 &&
           BlockHeight(visible, lineHeight, settings.lineSpacing) > extents.y + kFitSlack) {
      --visible;
    }
  }
  lines_.resize(static_cast<std::size_t>(visible));
  const float blockHeight = BlockHeight(visible, lineHeight, settings.lineSpacing);

  // Positions are relative to the pivot, with y pointing up: a 200 by 100 rectangle with a centred
  // pivot runs from -100 to 100 and from -50 to 50.
  const float left = -settings.pivot.x * extents.x;
  const float right = left + extents.x;
  const float bottom = -settings.pivot.y * extents.y;
  const float top = bottom + extents.y;
  // Relies on the anchor values running row by row in threes: MiddleRight is 5, so row 1 and
  // column 2.
  const int row = static_cast<int>(settings.textAnchor) / 3;
  const int column = static_cast<int>(settings.textAnchor) % 3;
  float blockTop = top;
  if (row == 1) blockTop = (top + bottom) * 0.5f + blockHeight * 0.5f;
  if (row == 2) blockTop = bottom + blockHeight;
  const float ascent = font->Ascent(size, settings.fontStyle);

  bool first = true;
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  for (int k = 0; k < visible; ++k) {
    Line& line = lines_[static_cast<std::size_t>(k)];
    line.topY = blockTop - static_cast<float>(k) * step;
    line.height = lineHeight;
    const float baseline = line.topY - ascent;
    float pen = left;
    if (column == 1) pen = (left + right) * 0.5f - line.width * 0.5f;
    if (column == 2) pen = right - line.width;
    for (int i = line.startCharIdx; i < line.endCharIdx; ++i) {
      const Char& c = chars_[static_cast<std::size_t>(i)];
      const float advance = static_cast<float>(advances_[static_cast<std::size_t>(i)]);
      CharacterInfo info;
      const bool known = font->GetCharacterInfo(c.code, info, size, c.style);
      // A blank or unknown glyph keeps this flat quad of zero height. Every visible character thus
      // has four vertices, and character i starts at vertex 4 * i.
      float x0 = pen, x1 = pen + advance, y0 = baseline, y1 = baseline;
      if (known && info.GlyphWidth() > 0 && info.GlyphHeight() > 0) {
        x0 = pen + static_cast<float>(info.minX);
        x1 = pen + static_cast<float>(info.maxX);
        y0 = baseline + static_cast<float>(info.minY);
        y1 = baseline + static_cast<float>(info.maxY);
      }
      UIVertex v;
      v.color = c.color;
      // Corners go clockwise from the top left, each paired with the matching atlas corner.
      v.position = {x0, y1, 0.0f};
      v.uv0 = info.uvTopLeft;
      verts_.push_back(v);
      v.position = {x1, y1, 0.0f};
      v.uv0 = info.uvTopRight;
      verts_.push_back(v);
      v.position = {x1, y0, 0.0f};
      v.uv0 = info.uvBottomRight;
      verts_.push_back(v);
      v.position = {x0, y0, 0.0f};
      v.uv0 = info.uvBottomLeft;
      verts_.push_back(v);
      if (first) {
        // The first quad seeds the bounds; starting from zero would stretch them to the pivot.
        minX = x0, maxX = x1, minY = y0, maxY = y1;
        first = false;
      } else {
        minX = std::min(minX, x0), maxX = std::max(maxX, x1);
        minY = std::min(minY, y0), maxY = std::max(maxY, y1);
      }
      pen += advance;
    }
  }
  extents_ = Rect::MinMaxRect(minX, minY, maxX, maxY);
  return true;
}

// Width of the widest line with wrapping off. It uses the plain font size, even when best fit is
// on, and leaves verts_ alone.
float TextGenerator::GetPreferredWidth(std::string_view text,
                                       const TextGenerationSettings& settings) {
  if (settings.font == nullptr) return 0.0f;
  Parse(text, settings);
  BreakLines(*settings.font, settings.fontSize > 0 ? settings.fontSize : Font::DefaultSize, -1.0f);
  float widest = 0.0f;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  return widest;
}

float TextGenerator::GetPreferredHeight(std::string_view text,
                                        const TextGenerationSettings& settings) {
  if (settings.font == nullptr) return 0.0f;
  const int size = settings.fontSize > 0 ? settings.fontSize : Font::DefaultSize;
  Parse(text, settings);
  BreakLines(*settings.font, size,
             settings.horizontalOverflow == HorizontalWrapMode::Wrap
                 ? settings.generationExtents.x
                 : -1.0f);
  // Counts every line, without truncation, so the result can exceed the current rectangle.
  return BlockHeight(LineCount(), LineBoxHeight(*settings.font, size, settings.fontStyle),
                     settings.lineSpacing);
}

}  // namespace engine
