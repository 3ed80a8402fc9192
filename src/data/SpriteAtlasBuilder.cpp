/*
 * Paints two sprite atlases in code, one with character previews and stage thumbnails, one with
 * country flags, and registers them with the engine's resources. Each picture's look is drawn from
 * a hash of its name, so the same name gives the same picture on every run; character previews
 * come from an installed painter instead when it delivers one. Pictures sit in a fixed grid, and
 * painting and sprite rectangles both take their place from the same index arithmetic. Each page
 * also keeps a callback that paints it again from the captured inputs. A preview painter has to be
 * installed before the main atlas is built.
 */
#include "data/SpriteAtlasBuilder.h"

#include "engine/core/StaticResets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>
#include <unordered_set>

#include "data/SpriteAtlasManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"

namespace {

// Previews fill grid cells of 150 canvas units; thumbnails share the size.
constexpr int kPictureSize = 128;
// Eight cells of 128 make the main page 1024 pixels wide; its height grows with the number of
// pictures.
constexpr int kPictureColumns = 8;
constexpr int kFlagWidth = 48;
constexpr int kFlagHeight = 32;
// Sixteen cells of 48 make the flag page 768 pixels wide.
constexpr int kFlagColumns = 16;

constexpr std::string_view kCountryTables[] = {"Data/country_names", "Data/country_names_high"};
// Added after the rows of both tables, even when neither table loads. Repeats are dropped later,
// so a name may stand in a table as well.
constexpr std::string_view kAlwaysFlagged[] = {"Reunion", "Cote d\u2019Ivoire"};

// Alpha defaults to opaque, which lets the flag colours below be written with three numbers.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Flags pick from this table by index, so reordering it or changing its length changes the look of
// existing flags. It needs at least three entries, or the search for a third colour in PaintFlag
// would not end.
constexpr Rgba kFlagColours[] = {
    {206, 17, 38},  {255, 255, 255}, {0, 56, 168},  {0, 122, 61},  {252, 209, 22},
    {20, 20, 20},   {255, 130, 0},   {117, 170, 219}, {128, 0, 32}, {0, 150, 160},
};
constexpr int kFlagColourCount = static_cast<int>(std::size(kFlagColours));

// A steady stream of numbers from a name: FNV-1a for the seed, xorshift after.
class NameDice {
 public:
  explicit NameDice(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
      // The cast keeps bytes above 127, as in UTF-8 names, from being sign-extended where char is
      // signed, which would make the hash depend on the platform.
      hash ^= static_cast<std::uint8_t>(c);
      hash *= 16777619u;
    }
    // Xorshift can never leave a zero state, so a zero hash is swapped for a non-zero constant.
    state_ = hash != 0 ? hash : 0x9E3779B9u;
  }

  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Gives 0 to count - 1. The count must be positive, since zero would divide by zero.
  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }
  // Both bounds are included: Colour(40, 230) draws each channel from 191 values.
  Rgba Colour(int low, int high) {
    const auto channel = [&] { return static_cast<std::uint8_t>(low + Below(high - low + 1)); };
    // Separate statements fix the order of the draws as red, green, blue. Each call uses up three
    // numbers, so adding or moving a draw changes everything drawn after it for the same name.
    const std::uint8_t r = channel();
    const std::uint8_t g = channel();
    const std::uint8_t b = channel();
    return {r, g, b, 255};
  }

 private:
  std::uint32_t state_;
};

// One picture's rectangle on a page, painted in its own coordinates (origin
// bottom-left, as the page's rows run).
class Cell {
 public:
  // The cell borrows the page's bytes and must not outlive them. An empty span will do when just
  // the rectangle is wanted, as in BuildFlagAtlas, but nothing may then be painted.
  Cell(std::span<std::uint8_t> page, int pageWidth, int x, int y, int width, int height)
      : page_(page), pageWidth_(pageWidth), x_(x), y_(y), width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Set(int x, int y, Rgba colour) {
    // Clips to the cell, so a shape that runs over the edge cannot spill into its neighbour.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes per pixel, rows one after another. On a page 1024 wide, pixel (2, 1) of the cell
    // at (128, 0) starts at byte (1 * 1024 + 130) * 4 = 4616.
    const std::size_t at = (static_cast<std::size_t>(y_ + y) * static_cast<std::size_t>(pageWidth_) +
                            static_cast<std::size_t>(x_ + x)) * 4;
    page_[at] = colour.r;
    page_[at + 1] = colour.g;
    page_[at + 2] = colour.b;
    page_[at + 3] = colour.a;
  }

  // Calls paint for each pixel, from the bottom row up. An empty optional leaves the pixel as the
  // page had it.
  template <class Paint>
  void Fill(Paint&& paint) {
    // Read once: the pixel writes go through bytes, which may alias the sizes.
    const int width = width_;
    const int height = height_;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (std::optional<Rgba> colour = paint(x, y)) Set(x, y, *colour);
      }
    }
  }

  engine::Sprite::Rect Rect() const {
    return {static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(width_),
            static_cast<float>(height_)};
  }

 private:
  std::span<std::uint8_t> page_;
  int pageWidth_;
  int x_, y_, width_, height_;
};

// Tests the pixel's centre, hence the added half; neither radius may be zero.
bool InEllipse(int x, int y, float cx, float cy, float rx, float ry) {
  const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
  const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

// How much of a pixel an ellipse covers, from 4 x 4 samples: pictures that
// are shown larger than painted keep soft edges instead of steps.
float EllipseCover(int x, int y, float cx, float cy, float rx, float ry) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis, so the cover comes
      // out in sixteenths, from 0 to 1.
      const float dx = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - cx) / rx;
      const float dy = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) ++inside;
    }
  }
  return static_cast<float>(inside) / 16.0f;
}

Rgba Scaled(Rgba colour, float factor) {
  const auto scale = [&](std::uint8_t channel) {
    // Clamped before the cast, because converting a float outside the byte range is undefined.
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(channel) * factor, 0.0f, 255.0f));
  };
  return {scale(colour.r), scale(colour.g), scale(colour.b), colour.a};
}

// Expects t from 0 to 1, as the result is not clamped. Fractions are cut off: 100 towards 255 at
// 0.55 is 185.25 and gives 185. The result is opaque whatever alpha the inputs had.
Rgba Mix(Rgba a, Rgba b, float t) {
  const auto mix = [&](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

SpriteAtlasBuilder::PreviewPainter& Painter() {
  // A function-local static exists from the first call on, whatever the order in which other
  // static objects are set up.
  static SpriteAtlasBuilder::PreviewPainter painter;
  // Initialised once, so the reset that empties the painter is registered a single time; the comma
  // expression merely gives the call a value to store.
  static const bool registered =
      (engine::StaticResets::Register([] { Painter() = nullptr; }), true);
  (void)registered;
  return painter;
}

// The painter's picture of the character; false when there is none.
bool PaintInstalledPreview(Cell& cell, int characterId, const SpriteAtlasBuilder::PreviewPainter& painter) {
  if (!painter) return false;
  std::vector<std::uint8_t> rgba;
  if (!painter(characterId, cell.Width(), rgba)) return false;
  // Checked before any pixel is written. A 128 x 128 cell needs 65536 bytes; with any other size
  // the cell stays untouched and the caller paints its own fish instead.
  if (rgba.size() != static_cast<std::size_t>(cell.Width()) * static_cast<std::size_t>(cell.Height()) * 4) {
    engine::Log::Error("SpriteAtlasBuilder: preview " + std::to_string(characterId) + " has the wrong size");
    return false;
  }
  cell.Fill([&](int x, int y) -> std::optional<Rgba> {
    // The painter's rows are read in the page's order, so its first row ends up at the bottom of
    // the picture.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(cell.Width()) +
                            static_cast<std::size_t>(x)) * 4;
    return Rgba{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  });
  return true;
}

// A fish seen from the side, facing left: body, lighter belly, tail and eye.
void PaintPreview(Cell& cell, std::string_view name) {
  NameDice dice(name);
  const Rgba body = dice.Colour(40, 230);
  const Rgba belly = Mix(body, {255, 255, 255}, 0.55f);
  // The half length is 18 to 23 and the half height 10 to 15.
  const float rx = 18.0f + static_cast<float>(dice.Below(6));
  const float ry = 10.0f + static_cast<float>(dice.Below(6));
  const float cx = 28.0f;
  const float cy = 32.0f;
  cell.Fill([&](int x, int y) -> std::optional<Rgba> {
    const float fx = static_cast<float>(x) + 0.5f;
    const float fy = static_cast<float>(y) + 0.5f;
    // The eye is tested before the body that surrounds it, since the first match decides the
    // pixel.
    if (InEllipse(x, y, 18.0f, 36.0f, 3.0f, 3.0f)) {
      return InEllipse(x, y, 17.5f, 36.0f, 1.5f, 1.5f) ? Rgba{10, 10, 10, 255} : Rgba{255, 255, 255, 255};
    }
    // Rows run upwards, so a smaller fy is lower on the fish. With ry = 10 the belly colour lies
    // below fy = 29.
    if (InEllipse(x, y, cx, cy, rx, ry)) return fy < cy - ry * 0.3f ? belly : body;
    // The tail: a triangle whose point touches the back of the body.
    const float tailStart = cx + rx - 3.0f;
    // The tail's half height is 0.8 of the distance from its point. With rx = 20 it starts at 45,
    // and at fx = 55 it reaches 8 up and down. Testing it after the body hides the 3 pixels of
    // overlap.
    const float reach = fx - tailStart;
    if (reach >= 0.0f && fx <= 60.0f && std::abs(fy - cy) <= reach * 0.8f) return Scaled(body, 0.8f);
    return std::nullopt;
  });
}

// A small planet over a sky that fades into the sea.
void PaintThumbnail(Cell& cell, std::string_view name) {
  NameDice dice(name);
  const Rgba sky = dice.Colour(120, 240);
  const Rgba sea = Scaled(dice.Colour(20, 140), 0.8f);
  const Rgba planet = dice.Colour(60, 250);
  const float height = static_cast<float>(cell.Height());
  const Rgba shine = Mix(planet, {255, 255, 255}, 0.5f);
  cell.Fill([&](int x, int y) -> std::optional<Rgba> {
    // Sea colour at the bottom row, sky at the top. The planet and then its highlight are blended
    // over this by cover, so each pixel is returned and the whole cell becomes opaque.
    const Rgba back = Mix(sea, sky, (static_cast<float>(y) + 0.5f) / height);
    const Rgba body = Mix(back, planet, EllipseCover(x, y, 32.0f, 28.0f, 18.0f, 18.0f));
    return Mix(body, shine, EllipseCover(x, y, 27.0f, 33.0f, 5.0f, 5.0f));
  });
}

// Bands, a disc, a cross or a diagonal in two or three colours.
void PaintFlag(Cell& cell, std::string_view name) {
  NameDice dice(name);
  const int first = dice.Below(kFlagColourCount);
  // The step from the first colour is 1 to 9, less than the 10 colours, so the two always differ:
  // first 7 and a draw of 4 give (7 + 1 + 4) % 10 = 2.
  const int second = (first + 1 + dice.Below(kFlagColourCount - 1)) % kFlagColourCount;
  // Moves on from the drawn colour until it matches neither of the others, which takes two steps
  // at most.
  int third = dice.Below(kFlagColourCount);
  while (third == first || third == second) third = (third + 1) % kFlagColourCount;
  const Rgba a = kFlagColours[first];
  const Rgba b = kFlagColours[second];
  const Rgba c = kFlagColours[third];
  const int pattern = dice.Below(7);
  const int w = cell.Width();
  const int h = cell.Height();
  cell.Fill([&](int x, int y) -> std::optional<Rgba> {
    switch (pattern) {
      // Multiplying instead of dividing keeps the bands in whole numbers. At a height of 32 the
      // lowest 11 rows get c, the next 11 b and the top 10 a.
      case 0: return y * 3 < h ? c : (y * 3 < 2 * h ? b : a);
      case 1: return x * 3 < w ? a : (x * 3 < 2 * w ? b : c);
      case 2: return y * 2 < h ? b : a;
      // Both radii come from the height, which keeps the disc round on the wider flag.
      case 3: return InEllipse(x, y, w / 2.0f, h / 2.0f, h * 0.3f, h * 0.3f) ? b : a;
      case 4: {
        // An off-centre cross. At 48 x 32 the upright covers columns 14 to 19 and the bar rows 12
        // to 18.
        const bool upright = x >= w * 3 / 10 && x < w * 3 / 10 + h / 5;
        const bool across = y >= h * 2 / 5 && y < h * 3 / 5;
        return upright || across ? b : a;
      }
      // Splits along the line from the bottom-left to the top-right corner, with a below it.
      case 5: return x * h > y * w ? a : b;
      // Takes the remaining draw, 6: two halves with a triangle at the left edge. At a height of
      // 32 the triangle is 16 pixels wide on the two middle rows and 1 pixel on the top and bottom
      // rows.
      default: {
        const int fromHoist = std::abs(2 * y + 1 - h);
        if (2 * x < h - fromHoist) return c;
        return y * 2 < h ? b : a;
      }
    }
  });
}

std::shared_ptr<engine::Texture2D> MakePage(std::string name, int cellCount, int columns, int cellWidth,
                                            int cellHeight) {
  // Rounds up to whole rows: 20 pictures in 8 columns take 3 rows, 384 pixels high. The minimum of
  // one row keeps the page from having no height when there are no pictures.
  const int rows = std::max(1, (cellCount + columns - 1) / columns);
  return std::make_shared<engine::Texture2D>(std::move(name), columns * cellWidth, rows * cellHeight);
}

// Index 0 is the bottom-left cell and rows fill upwards: index 10 in 8 columns of 128 lies at x =
// 256, y = 128. The columns and cell size must be those the page was made with.
Cell CellAt(std::span<std::uint8_t> page, int pageWidth, int index, int columns, int cellWidth, int cellHeight) {
  return Cell(page, pageWidth, (index % columns) * cellWidth, (index / columns) * cellHeight, cellWidth,
              cellHeight);
}

// The main atlas's picture names in page order: previews, then thumbnails.
std::string MainPictureName(int index, int characterCount) {
  char name[24];
  if (index < characterCount) {
    // Characters count from 0 and stages from 1. With 20 characters, index 7 is "07" and index 20
    // is "Stage_01". The names also seed the drawn pictures, so a new format would change their
    // look.
    std::snprintf(name, sizeof name, "%02d", index);
  } else {
    std::snprintf(name, sizeof name, "Stage_%02d", index - characterCount + 1);
  }
  return name;
}

// Paints every picture of the main atlas into its page; calls place with
// each picture's name and rectangle when given one.
void PaintMainPage(std::span<std::uint8_t> page, int pageWidth, int characterCount, int stageCount,
                   const SpriteAtlasBuilder::PreviewPainter& painter,
                   const std::function<void(const std::string&, engine::Sprite::Rect)>& place) {
  const int total = characterCount + stageCount;
  for (int i = 0; i < total; ++i) {
    const std::string name = MainPictureName(i, characterCount);
    Cell cell = CellAt(page, pageWidth, i, kPictureColumns, kPictureSize, kPictureSize);
    if (i < characterCount) {
      if (!PaintInstalledPreview(cell, i, painter)) PaintPreview(cell, name);
    } else {
      PaintThumbnail(cell, name);
    }
    // A repaint passes no callback, so the sprites are not added to the atlas a second time.
    if (place) place(name, cell.Rect());
  }
}

void PaintFlagPage(std::span<std::uint8_t> page, int pageWidth, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Cell cell = CellAt(page, pageWidth, static_cast<int>(i), kFlagColumns, kFlagWidth, kFlagHeight);
    PaintFlag(cell, names[i]);
  }
}

// Rows of a table as the data tables split them, without the empty ones.
void AppendRows(std::string_view text, std::vector<std::string>& rows) {
  std::size_t start = 0;
  // With <= a last row without a line break is still read, and start then passes the size and ends
  // the loop. The text "a\r\n\nb" gives the rows "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(start, end - start);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (!row.empty()) rows.emplace_back(row);
    start = end + 1;
  }
}

}  // namespace

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasBuilder::BuildMainAtlas(int characterCount, int stageCount) {
  if (characterCount < 0 || stageCount < 0) {
    engine::Log::Error("SpriteAtlasBuilder: negative picture count, using none");
    characterCount = std::max(characterCount, 0);
    stageCount = std::max(stageCount, 0);
  }
  auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kMainAtlasName));
  const int total = characterCount + stageCount;
  auto page = MakePage(std::string(kMainAtlasName), total, kPictureColumns, kPictureSize, kPictureSize);
  // A copy, shared by this first painting and the repaint callback. Whatever the painter refers to
  // must therefore stay usable as long as the page may be repainted.
  const PreviewPainter painter = Painter();
  PaintMainPage(page->Pixels(), page->Width(), characterCount, stageCount, painter,
                [&](const std::string& name, engine::Sprite::Rect rect) {
                  // Each sprite shares ownership of the page.
                  atlas->Add(engine::Sprite(name, page, rect));
                });
  page->MarkChanged();
  // The same painter again, not whichever is installed by then: the page
  // must look as it did.
  page->SetRepaint([width = page->Width(), characterCount, stageCount, painter](std::span<std::uint8_t> pixels) {
    // Works from the captured width and the pixels it is handed. Capturing the page's own
    // shared_ptr in a callback the page holds would keep the page alive for good.
    PaintMainPage(pixels, width, characterCount, stageCount, painter, nullptr);
  });
  return atlas;
}

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasBuilder::BuildFlagAtlas(const std::vector<std::string>& countryNames) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const std::string& country : countryNames) {
    if (country.empty()) continue;
    std::string name(SpriteAtlasManager::FlagName(country));
    // Filtered by flag name, not by country, so countries that map to one name share one cell. The
    // set keeps its own copy, which leaves the string free to be moved into the list.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  auto atlas = std::make_shared<engine::SpriteAtlas>(std::string(kFlagAtlasName));
  auto page = MakePage(std::string(kFlagAtlasName), static_cast<int>(names.size()), kFlagColumns, kFlagWidth,
                       kFlagHeight);
  PaintFlagPage(page->Pixels(), page->Width(), names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Takes the index, columns and cell sizes that PaintFlagPage used, so the rectangle falls on
    // the flag painted under that name.
    const Cell cell = CellAt({}, page->Width(), static_cast<int>(i), kFlagColumns, kFlagWidth, kFlagHeight);
    atlas->Add(engine::Sprite(names[i], page, cell.Rect()));
  }
  page->MarkChanged();
  // Captures the filtered list, whose order decides which cell each flag gets.
  page->SetRepaint([width = page->Width(), names](std::span<std::uint8_t> pixels) {
    PaintFlagPage(pixels, width, names);
  });
  return atlas;
}

std::vector<std::string> SpriteAtlasBuilder::FlagNames() {
  std::vector<std::string> rows;
  for (std::string_view table : kCountryTables) {
    std::optional<std::string> text = engine::Resources::LoadText(table);
    if (!text) {
      engine::Log::Error("SpriteAtlasBuilder: no country table " + std::string(table));
      // A missing table costs its own rows and no more; the rest of the list is still built.
      continue;
    }
    AppendRows(*text, rows);
  }
  for (std::string_view name : kAlwaysFlagged) rows.emplace_back(name);

  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const std::string& row : rows) {
    std::string name(SpriteAtlasManager::FlagName(row));
    // The first occurrence wins, so the order is that of the tables, followed by the fixed names.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

// Affects atlases built afterwards; a page already built keeps the painter it copied. An empty
// function brings back the drawn fish.
void SpriteAtlasBuilder::SetPreviewPainter(PreviewPainter painter) { Painter() = std::move(painter); }

void SpriteAtlasBuilder::RegisterAtlases(int characterCount, int stageCount) {
  // An atlas already registered under the name is kept, so a later call with other counts does not
  // change it. The check also comes before any painting or table loading, which makes repeated
  // calls cheap.
  if (!engine::Resources::FindAtlas(kMainAtlasName)) {
    engine::Resources::RegisterAtlas(BuildMainAtlas(characterCount, stageCount));
  }
  if (!engine::Resources::FindAtlas(kFlagAtlasName)) engine::Resources::RegisterAtlas(BuildFlagAtlas(FlagNames()));
}
