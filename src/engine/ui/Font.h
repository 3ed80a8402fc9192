#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Texture2D.h"
#include "engine/ui/CharacterInfo.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A TrueType font that renders the characters texts ask for into one shared
// atlas texture of one byte a pixel (coverage, drawn as white) at the sizes and styles they
// use; the desktop renderer uploads the atlas, headless runs lay text out from
// the same metrics.
class Font {
 public:
  // Font files of the four styles; an empty style falls back to the nearest
  // one present (bold italic to bold, then italic, then regular).
  struct Faces {
    std::vector<unsigned char> regular;
    std::vector<unsigned char> bold;
    std::vector<unsigned char> italic;
    std::vector<unsigned char> boldItalic;
  };

  static constexpr int DefaultSize = 14;
  static constexpr int InitialAtlasSize = 256;
  static constexpr int MaxAtlasSize = 4096;

  // Raised when a font's atlas was rebuilt and every texture coordinate taken
  // from it before is stale; texts listen to rebuild their meshes.
  static UIEvent<Font&> textureRebuilt;
  // Counts every atlas texture any font has replaced, so the UI pass can
  // tell that draw lists it built earlier in the pass name a freed texture.
  static std::uint64_t AtlasGeneration();

  // Null, with a log line, when the regular face is missing or not a font.
  static std::shared_ptr<Font> FromMemory(std::string name, Faces faces);
  // Reads the files (empty paths are skipped); null, logged, without a readable regular face.
  static std::shared_ptr<Font> FromFiles(std::string name, const std::string& regularPath,
                                         const std::string& boldPath = {},
                                         const std::string& italicPath = {},
                                         const std::string& boldItalicPath = {});
  // The engine's UI font, DejaVu Sans, looked up once on the font folders;
  // null, with one log line, on a machine that has none.
  static std::shared_ptr<Font> GetDefault();
  // The first existing path of fileName in the font folders, or empty.
  static std::string FindFontFile(std::string_view fileName);
  // Folders searched for font files, in order: "fonts" under the asset root,
  // then the system's.
  static std::vector<std::string> FontFolders();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }

  // Puts the characters of the UTF-8 text into the atlas at the size (pixels
  // per em; 0 or less takes DefaultSize) and style. True when all of them are
  // there afterwards. May rebuild the atlas, which raises textureRebuilt.
  bool RequestCharactersInTexture(std::string_view characters, int size = 0,
                                  FontStyle style = FontStyle::Normal);
  // False when the character has not been requested at that size and style
  // (or was dropped by a rebuild since).
  bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0,
                        FontStyle style = FontStyle::Normal) const;
  // Horizontal advance of the character at a size, in whole pixels, without
  // touching the atlas (the layout measures with it before it requests).
  int Advance(char32_t ch, int size, FontStyle style = FontStyle::Normal) const;
  // True when the font has its own glyph for the character.
  bool HasCharacter(char32_t ch) const;

  // Vertical metrics at a size, in pixels: ascent above the baseline,
  // descent below it (negative), and the distance between baselines.
  float Ascent(int size, FontStyle style = FontStyle::Normal) const;
  float Descent(int size, FontStyle style = FontStyle::Normal) const;
  float LineHeight(int size, FontStyle style = FontStyle::Normal) const;

  // The atlas texture (Alpha8): the glyphs' coverage, drawn as white, rows from the
  // bottom (v = 0) up. Its revision grows whenever glyphs are added; a rebuild
  // replaces it with a new texture. It holds no pixels of its own until they
  // are read: a back end uploads the glyphs one by one as they are added.
  const std::shared_ptr<Texture2D>& AtlasTexture() const { return texture_; }
  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }

 private:
  struct Face;
  struct Glyph {
    CharacterInfo info;
    int x = 0;  // atlas pixel position of the glyph's bottom-left corner
    int y = 0;
    // The atlas texture's revision once the glyph was in it.
    std::uint64_t revision = 0;
  };

  Font(std::string name, Faces faces);
  bool valid() const;
  const Face& FaceFor(FontStyle style) const;
  static int ClampSize(int size);
  static std::uint64_t Key(char32_t ch, int size, FontStyle style);
  // Adds one glyph; false when the atlas has no room left for it.
  bool AddGlyph(char32_t ch, int size, FontStyle style);
  bool Place(int width, int height, int& x, int& y);
  // The glyph's coverage into scratch_, rows from the bottom up.
  void Rasterize(const Glyph& glyph);
  // Puts a glyph just placed into the atlas's pixels when it holds them.
  void Draw(Glyph& glyph);
  // The glyphs added after revision since, each handed to sink.
  void PaintGlyphs(std::uint64_t since, const Texture2D::RegionSink& sink);
  void ResizeAtlas(int width, int height);
  void SetUVs(Glyph& glyph) const;

  std::string name_;
  std::vector<std::unique_ptr<Face>> faces_;  // regular, bold, italic, bold italic
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::uint64_t> glyphOrder_;  // insertion order, for repacking
  std::vector<unsigned char> scratch_;
  std::shared_ptr<Texture2D> texture_;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
