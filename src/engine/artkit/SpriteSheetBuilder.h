#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/artkit/IconShape.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"

namespace engine {

class ImageCanvas;

// Paints the game's interface pictures in code at start-up and packs them
// into sprite atlases, so the game ships without image files: rounded
// panels (with a border that slices), discs, rings for radial gauges, bar
// gauges and icons, or any picture a painter draws. Pictures are queued with
// Add… and painted and packed by Build, onto as few pages (of a power of two
// up to the largest size wide, and as tall as their pictures reach, a power
// of two too) as they fit. Each page keeps its painters,
// so it can paint itself again once the back end dropped its pixels.
class SpriteSheetBuilder {
 public:
  using Painter = std::function<void(ImageCanvas&)>;

  // A largest size below 64 is logged and raised to 64.
  explicit SpriteSheetBuilder(std::string atlasName, int maxTextureSize = 2048, int padding = 2);

  // Queues a picture of the size painted by paint. A size that is not above 0
  // or does not fit on a page is logged and skipped at Build.
  void Add(std::string name, int width, int height, Painter paint, Sprite::Border border = {},
           Vector2 pivot = Vector2(0.5f, 0.5f));
  // A rectangle with round corners and an optional outline inside its edge; its
  // slicing border is the corner radius plus the outline, so it stretches cleanly.
  void AddRoundedPanel(std::string name, int width, int height, float cornerRadius, const Color& fill,
                       const Color& outline = Color::Clear(), float outlineWidth = 0.0f);
  void AddCircle(std::string name, int diameter, const Color& color);
  // A full ring: drawn with a radial fill it is a round gauge.
  void AddRing(std::string name, int diameter, float thickness, const Color& color);
  // A bar with round ends and a lighter upper half, sliced at the ends: the
  // fill of a horizontal gauge.
  void AddGauge(std::string name, int width, int height, const Color& color);
  void AddIcon(std::string name, int size, IconShape shape, const Color& color = Color::White());

  int PendingCount() const { return static_cast<int>(pending_.size()); }

  // Paints and packs everything queued into a new atlas of the builder's
  // name (textures "<name>_0", "<name>_1", …) and empties the queue.
  std::shared_ptr<SpriteAtlas> Build();

  // A shared copy of the atlas's sprite of that name (what Image::SetSprite
  // takes); null, with a log line, when the atlas has none.
  static std::shared_ptr<Sprite> Share(const SpriteAtlas& atlas, std::string_view name);

 private:
  struct Picture {
    std::string name;
    int width;
    int height;
    Painter paint;
    Sprite::Border border;
    Vector2 pivot;
  };

  // A painted picture's place on its page.
  struct Placed {
    Painter paint;
    int width;
    int height;
    int x;
    int y;
  };

  std::string atlasName_;
  int maxTextureSize_;
  int padding_;
  std::vector<Picture> pending_;
};

}  // namespace engine
