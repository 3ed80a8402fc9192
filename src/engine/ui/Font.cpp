/*
 * Rasterizes TrueType glyphs on demand into one atlas texture per font and reports their metrics
 * and texture coordinates. RequestCharactersInTexture is the way in: AddGlyph measures a
 * character, Place finds it a spot, and SetUVs records where it lies. Pixels are mostly left until
 * the texture asks for them through PaintGlyphs. GetCharacterInfo only looks up what was requested
 * before. ResizeAtlas moves glyphs and replaces the texture, so coordinates fetched earlier are
 * stale once textureRebuilt fires or AtlasGeneration changes.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Transparent border around each glyph so filtering never reads a neighbour.
constexpr int kPadding = 1;

// Opens the file at its end so that tellg gives the size. An empty result stands for every
// failure: no path, a file that can't be opened, an empty file or a short read.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::vector<unsigned char> data;
  if (path.empty()) return data;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return data;
  // Read at its size: grown a character at a time, the buffer would end up
  // to twice the file, for as long as the font lives.
  const std::streamoff size = in.tellg();
  if (size <= 0) return data;
  data.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
  return data;
}

// Control characters get no bitmap and, apart from the tab, no advance.
bool IsControl(char32_t ch) { return ch < 0x20 || ch == 0x7F; }

}  // namespace

// One parsed font file. info points into data, so the bytes must stay unchanged for as long as the
// face is used. ok remains false for a style with no file or one that can't be parsed.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  bool ok = false;
};

UIEvent<Font&> Font::textureRebuilt;

namespace {
// One counter for all fonts, raised whenever any of them builds an atlas, including the first one
// in its constructor.
std::uint64_t atlasGeneration = 0;
}  // namespace

std::uint64_t Font::AtlasGeneration() { return atlasGeneration; }

Font::Font(std::string name, Faces faces) : name_(std::move(name)) {
  // This order fixes the indices FaceFor and valid use: 0 regular, 1 bold, 2 italic, 3 bold
  // italic. A missing style still gets an entry, so the ones after it don't shift.
  std::vector<unsigned char>* sources[] = {&faces.regular, &faces.bold, &faces.italic,
                                           &faces.boldItalic};
  for (auto* source : sources) {
    auto face = std::make_unique<Face>();
    face->data = std::move(*source);
    if (!face->data.empty()) {
      const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
      face->ok = offset >= 0 && stbtt_InitFont(&face->info, face->data.data(), offset) != 0;
      if (face->ok) stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    }
    faces_.push_back(std::move(face));
  }
  ResizeAtlas(InitialAtlasSize, InitialAtlasSize);
}

Font::~Font() {
  // The texture's painter captures this font, and others may still hold the texture, so the link
  // is cut before the font goes away.
  if (texture_) texture_->DropPainter();
}

std::shared_ptr<Font> Font::FromMemory(std::string name, Faces faces) {
  std::shared_ptr<Font> font(new Font(std::move(name), std::move(faces)));
  if (!font->valid()) {
    Log::Error("Font \"" + font->name_ + "\" has no readable regular face");
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::FromFiles(std::string name, const std::string& regularPath,
                                      const std::string& boldPath, const std::string& italicPath,
                                      const std::string& boldItalicPath) {
  Faces faces;
  faces.regular = ReadFile(regularPath);
  faces.bold = ReadFile(boldPath);
  faces.italic = ReadFile(italicPath);
  faces.boldItalic = ReadFile(boldItalicPath);
  // Only the regular face is required. An unreadable bold or italic file leaves an empty face,
  // which FaceFor passes over.
  if (faces.regular.empty()) {
    Log::Error("Font file not readable: " + regularPath);
    return nullptr;
  }
  return FromMemory(std::move(name), std::move(faces));
}

std::vector<std::string> Font::FontFolders() {
  return {
      (Resources::Root() / "fonts").string(),
      "/usr/share/fonts/truetype/dejavu",
      "/usr/share/fonts/dejavu",
      "/usr/share/fonts/TTF",
      "/usr/share/fonts/truetype",
      "/usr/local/share/fonts",
  };
}

// Folders are tried in list order and the first match wins; subfolders are not searched. With the
// error code overload, a folder that doesn't exist counts as no match instead of throwing.
std::string Font::FindFontFile(std::string_view fileName) {
  std::error_code error;
  for (const std::string& folder : FontFolders()) {
    std::filesystem::path path = std::filesystem::path(folder) / fileName;
    if (std::filesystem::is_regular_file(path, error)) return path.string();
  }
  return {};
}

std::shared_ptr<Font> Font::GetDefault() {
  // Searched for once per run. A failure is kept as well, so later calls return null without
  // looking or logging again.
  static const std::shared_ptr<Font> font = [] {
    const std::string regular = FindFontFile("DejaVuSans.ttf");
    if (regular.empty()) {
      Log::Error(
          "UI font DejaVuSans.ttf not found in assets/fonts or the system font folders "
          "(install fonts-dejavu-core); texts draw nothing");
      return std::shared_ptr<Font>();
    }
    return FromFiles("DejaVuSans", regular, FindFontFile("DejaVuSans-Bold.ttf"),
                     FindFontFile("DejaVuSans-Oblique.ttf"),
                     FindFontFile("DejaVuSans-BoldOblique.ttf"));
  }();
  return font;
}

bool Font::valid() const { return !faces_.empty() && faces_[0]->ok; }

// Picks the nearest face that loaded: bold italic falls back to bold, then italic, then regular.
// The regular face is returned without checking it, so callers must have checked valid first.
const Font::Face& Font::FaceFor(FontStyle style) const {
  const auto ok = [this](int i) { return faces_[static_cast<std::size_t>(i)]->ok; };
  const auto at = [this](int i) -> const Face& { return *faces_[static_cast<std::size_t>(i)]; };
  switch (style) {
    case FontStyle::BoldAndItalic:
      if (ok(3)) return at(3);
      if (ok(1)) return at(1);
      if (ok(2)) return at(2);
      break;
    case FontStyle::Bold:
      if (ok(1)) return at(1);
      break;
    case FontStyle::Italic:
      if (ok(2)) return at(2);
      break;
    case FontStyle::Normal:
      break;
  }
  return at(0);
}

// Zero and negative sizes mean the default size. Lookups and requests both go through here, so a
// size of 5000 is stored and found as 1000.
int Font::ClampSize(int size) {
  if (size <= 0) return DefaultSize;
  return std::min(size, 1000);
}

// Packs the three values into separate bit ranges: a code point needs at most 21 bits, the size
// starts at bit 21 and the style at bit 40. Character 65 at size 16 with a style value of 0 gives
// 16 * 2097152 + 65 = 33554497. The size must already be clamped, or one glyph would get two keys.
std::uint64_t Font::Key(char32_t ch, int size, FontStyle style) {
  return static_cast<std::uint64_t>(ch) | (static_cast<std::uint64_t>(size) << 21) |
         (static_cast<std::uint64_t>(style) << 40);
}

// The size is the height of the em square in pixels. With 2048 units per em, size 16 scales by
// 1/128, so an ascent of 1900 units becomes about 14.84. The result is not rounded.
float Font::Ascent(int size, FontStyle style) const {
  if (!valid()) return 0.0f;
  const Face& face = FaceFor(style);
  return static_cast<float>(face.ascent) *
         stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(ClampSize(size)));
}

float Font::Descent(int size, FontStyle style) const {
  if (!valid()) return 0.0f;
  const Face& face = FaceFor(style);
  return static_cast<float>(face.descent) *
         stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(ClampSize(size)));
}

// Descent is normally negative, as it lies below the baseline, so subtracting it adds its depth.
// At a scale of 1/128, ascent 1900, descent -500 and no gap give 18.75.
float Font::LineHeight(int size, FontStyle style) const {
  if (!valid()) return 0.0f;
  const Face& face = FaceFor(style);
  return static_cast<float>(face.ascent - face.descent + face.lineGap) *
         stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(ClampSize(size)));
}

int Font::Advance(char32_t ch, int size, FontStyle style) const {
  if (!valid()) return 0;
  if (IsControl(ch) && ch != U'\t') return 0;
  const Face& face = FaceFor(style);
  const float scale =
      stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(ClampSize(size)));
  int advance = 0;
  int bearing = 0;
  stbtt_GetCodepointHMetrics(&face.info, ch == U'\t' ? ' ' : static_cast<int>(ch), &advance,
                             &bearing);
  // Rounded to whole pixels before the tab is multiplied, so a tab is exactly as wide as four
  // spaces drawn one by one.
  const int pixels = static_cast<int>(std::lround(static_cast<float>(advance) * scale));
  // A tab stands for four spaces.
  return ch == U'\t' ? 4 * pixels : pixels;
}

// Asks the regular face only, whatever style is drawn later. Glyph index 0 is the font's
// missing-character glyph.
bool Font::HasCharacter(char32_t ch) const {
  return valid() && stbtt_FindGlyphIndex(&faces_[0]->info, static_cast<int>(ch)) != 0;
}

// Returns false and leaves info untouched for a character that has not been requested at this size
// and style; nothing is rasterized here.
bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
  const auto it = glyphs_.find(Key(ch, ClampSize(size), style));
  if (it == glyphs_.end()) return false;
  info = it->second.info;
  return true;
}

bool Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
  if (!valid()) return false;
  size = ClampSize(size);
  bool rebuilt = false;
  bool cleared = false;
  for (std::size_t offset = 0; offset < characters.size();) {
    const char32_t ch = Utf8::Next(characters, offset);
    if (glyphs_.count(Key(ch, size, style)) != 0) continue;
    if (AddGlyph(ch, size, style)) continue;
    // Out of room: a larger atlas keeps every glyph; at the largest size only
    // this request's characters are kept and the others come back on demand.
    while (atlasWidth_ < MaxAtlasSize || atlasHeight_ < MaxAtlasSize) {
      // One side at a time: an atlas that just overflows takes half the
      // memory that doubling both sides would.
      if (atlasWidth_ <= atlasHeight_) {
        ResizeAtlas(atlasWidth_ * 2, atlasHeight_);
      } else {
        ResizeAtlas(atlasWidth_, atlasHeight_ * 2);
      }
      rebuilt = true;
      if (AddGlyph(ch, size, style)) break;
    }
    if (glyphs_.count(Key(ch, size, style)) != 0) continue;
    // The atlas was already emptied for this request and is full again, so the request alone is
    // too big. Without this flag the loop would clear and restart forever. Listeners are still
    // told, since the earlier glyphs have gone.
    if (cleared) {
      Log::Error("Font \"" + name_ + "\" atlas cannot hold the requested characters");
      textureRebuilt.Invoke(*this);
      return false;
    }
    cleared = true;
    rebuilt = true;
    // Emptied before ResizeAtlas, which would otherwise pack the old glyphs in again. Going back
    // to offset 0 re-adds this request's own earlier characters, which were cleared too.
    glyphs_.clear();
    glyphOrder_.clear();
    ResizeAtlas(atlasWidth_, atlasHeight_);
    offset = 0;
  }
  // Sent once at the end, however often the atlas grew, when the new glyphs are in place.
  if (rebuilt) textureRebuilt.Invoke(*this);
  return true;
}

// Returns false only when Place finds no room, and then records nothing, so the caller can enlarge
// the atlas and try again. A character without a shape, such as a space, is stored with its
// advance and takes no room.
bool Font::AddGlyph(char32_t ch, int size, FontStyle style) {
  const Face& face = FaceFor(style);
  const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(size));
  Glyph glyph;
  glyph.info.index = ch;
  glyph.info.size = size;
  glyph.info.style = style;
  glyph.info.advance = Advance(ch, size, style);
  if (!IsControl(ch)) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face.info, static_cast<int>(ch), scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0) {
      glyph.info.minX = x0;
      glyph.info.maxX = x1;
      // stb counts y downwards, so the signs flip and the ends swap: a box from -7 to 3 becomes
      // minY -3 and maxY 7, reaching 3 pixels below the baseline.
      glyph.info.minY = -y1;
      glyph.info.maxY = -y0;
    }
  }
  const int width = glyph.info.GlyphWidth();
  const int height = glyph.info.GlyphHeight();
  if (width > 0 && height > 0) {
    if (!Place(width + 2 * kPadding, height + 2 * kPadding, glyph.x, glyph.y)) return false;
    Draw(glyph);
  }
  SetUVs(glyph);
  // The map and the order list must hold the same keys: PaintGlyphs looks up each listed key with
  // at, which throws if it is missing.
  const std::uint64_t key = Key(ch, size, style);
  glyphs_.emplace(key, glyph);
  glyphOrder_.push_back(key);
  return true;
}

// Fills shelves from left to right, each as tall as its tallest cell. In an atlas 100 wide, cells
// of 40x12, 40x10 and 30x9 land at (0,0), (40,0) and (0,12), as the third would end at 110. A
// closed shelf is not returned to until ResizeAtlas starts over.
bool Font::Place(int width, int height, int& x, int& y) {
  if (width > atlasWidth_) return false;
  if (shelfX_ + width > atlasWidth_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > atlasHeight_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

// Leaves the glyph's coverage in scratch_, one byte per pixel, rows packed without gaps and bottom
// row first. The next call overwrites it. The glyph box must not be empty.
void Font::Rasterize(const Glyph& glyph) {
  const CharacterInfo& info = glyph.info;
  const Face& face = FaceFor(info.style);
  const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(info.size));
  const int width = info.GlyphWidth();
  const int height = info.GlyphHeight();
  scratch_.assign(static_cast<std::size_t>(width * height), 0);
  stbtt_MakeCodepointBitmap(&face.info, scratch_.data(), width, height, width, scale, scale,
                            static_cast<int>(info.index));
  // stb writes rows top down; the atlas counts rows from the bottom.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(scratch_.begin() + top * width, scratch_.begin() + (top + 1) * width,
                     scratch_.begin() + bottom * width);
  }
}

void Font::Draw(Glyph& glyph) {
  texture_->MarkChanged();
  // Taken after MarkChanged, so this glyph carries the newest revision and PaintGlyphs can tell it
  // from those painted earlier.
  glyph.revision = texture_->Revision();
  // An atlas read back holds its pixels until its next upload: keep them whole.
  if (!texture_->HoldsPixels()) return;
  Rasterize(glyph);
  const int width = glyph.info.GlyphWidth();
  std::span<std::uint8_t> pixels = texture_->Pixels();
  for (int row = 0; row < glyph.info.GlyphHeight(); ++row) {
    const int atlasRow = glyph.y + kPadding + row;
    const unsigned char* in = &scratch_[static_cast<std::size_t>(row * width)];
    std::copy(in, in + width, &pixels[static_cast<std::size_t>(atlasRow * atlasWidth_ + glyph.x + kPadding)]);
  }
}

// Paints only glyphs newer than since, so adding one character doesn't redraw the rest. The sink
// has to use the pixels before it returns, because the next glyph reuses scratch_.
void Font::PaintGlyphs(std::uint64_t since, const Texture2D::RegionSink& sink) {
  for (std::uint64_t key : glyphOrder_) {
    const Glyph& glyph = glyphs_.at(key);
    if (glyph.revision <= since || glyph.info.GlyphWidth() <= 0 || glyph.info.GlyphHeight() <= 0) continue;
    Rasterize(glyph);
    sink(glyph.x + kPadding, glyph.y + kPadding, glyph.info.GlyphWidth(), glyph.info.GlyphHeight(), scratch_);
  }
}

// The coordinates leave out the padding: a glyph 8 wide placed at x 10 in an atlas 256 wide runs
// from 11/256 to 19/256. Empty glyphs get zeros.
void Font::SetUVs(Glyph& glyph) const {
  CharacterInfo& info = glyph.info;
  const float w = static_cast<float>(atlasWidth_);
  const float h = static_cast<float>(atlasHeight_);
  const bool empty = info.GlyphWidth() <= 0 || info.GlyphHeight() <= 0;
  const float left = empty ? 0.0f : static_cast<float>(glyph.x + kPadding) / w;
  const float right = empty ? 0.0f : static_cast<float>(glyph.x + kPadding + info.GlyphWidth()) / w;
  const float bottom = empty ? 0.0f : static_cast<float>(glyph.y + kPadding) / h;
  const float top = empty ? 0.0f : static_cast<float>(glyph.y + kPadding + info.GlyphHeight()) / h;
  info.uvBottomLeft = {left, bottom};
  info.uvBottomRight = {right, bottom};
  info.uvTopLeft = {left, top};
  info.uvTopRight = {right, top};
}

void Font::ResizeAtlas(int width, int height) {
  ++atlasGeneration;
  // Place and SetUVs read these sizes, so they must be set before the repacking below.
  atlasWidth_ = width;
  atlasHeight_ = height;
  // The old texture may outlive this atlas in someone's hands; it no longer
  // shows these glyphs.
  if (texture_) texture_->DropPainter();
  // Coverage alone: drawn as white with this alpha, so blending at glyph
  // edges never darkens, in a quarter of the memory of full colour. The
  // glyphs are painted when the texture is uploaded or read, not here.
  texture_ = std::make_shared<Texture2D>(
      "Font Texture " + name_, width, height, TextureFormat::Alpha8,
      [this](std::uint64_t since, const Texture2D::RegionSink& sink) { PaintGlyphs(since, sink); });
  texture_->MarkChanged();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  // Repack what was there: the glyphs keep their metrics, only their place moves.
  std::vector<std::uint64_t> order;
  // Swapping empties the member list and map, so only glyphs that find a place again get back in,
  // in the order they were first added.
  order.swap(glyphOrder_);
  std::unordered_map<std::uint64_t, Glyph> old;
  old.swap(glyphs_);
  for (std::uint64_t key : order) {
    Glyph glyph = old[key];
    glyph.revision = texture_->Revision();
    const int width = glyph.info.GlyphWidth();
    const int height = glyph.info.GlyphHeight();
    // A glyph that no longer fits is dropped; it comes back when asked for.
    if (width > 0 && height > 0 && !Place(width + 2 * kPadding, height + 2 * kPadding, glyph.x, glyph.y)) continue;
    SetUVs(glyph);
    glyphs_.emplace(key, glyph);
    glyphOrder_.push_back(key);
  }
}

}  // namespace engine
