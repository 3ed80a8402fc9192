/*
 * Each Add… call only queues a size, a slicing border, a pivot and a painter closure; nothing is
 * drawn yet. Build takes the whole queue, has RectPacker lay out the sizes, then paints every
 * placed picture on its own canvas, copies it to a page texture and adds a sprite for it to the
 * atlas. The painters move on into a list per page, which the page's repaint callback runs again.
 * Sizes, placements and pictures are matched by index, so their order must not change during
 * Build.
 */
#include "engine/artkit/SpriteSheetBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/artkit/IconPainter.h"
#include "engine/artkit/ImageCanvas.h"
#include "engine/artkit/RectPacker.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

// The first page size tried, the floor for the largest size and the start of the page heights.
// Build reaches other sizes by doubling it, so it must be a positive power of two.
constexpr int kSmallestPage = 64;

Color Lighter(const Color& color, float amount) {
  return Color(color.r + (1.0f - color.r) * amount, color.g + (1.0f - color.g) * amount,
               color.b + (1.0f - color.b) * amount, color.a);
}

}  // namespace

SpriteSheetBuilder::SpriteSheetBuilder(std::string atlasName, int maxTextureSize, int padding)
    : atlasName_(std::move(atlasName)), maxTextureSize_(maxTextureSize), padding_(std::max(padding, 0)) {
  if (maxTextureSize_ < kSmallestPage) {
    Log::Warning("SpriteSheetBuilder '" + atlasName_ + "': largest texture size " + std::to_string(maxTextureSize) +
                 " raised to " + std::to_string(kSmallestPage));
    maxTextureSize_ = kSmallestPage;
  }
}

void SpriteSheetBuilder::Add(std::string name, int width, int height, Painter paint, Sprite::Border border,
                             Vector2 pivot) {
  pending_.push_back(Picture{std::move(name), width, height, std::move(paint), border, pivot});
}

void SpriteSheetBuilder::AddRoundedPanel(std::string name, int width, int height, float cornerRadius,
                                         const Color& fill, const Color& outline, float outlineWidth) {
  // The radius is cut to half the shorter side, and the border is rounded up to whole pixels so it
  // covers the full corner: 64x32 with radius 20 and outline 1.5 gives radius 16 and edge
  // ceil(17.5) = 18.
  const float radius = Mathf::Clamp(cornerRadius, 0.0f, 0.5f * static_cast<float>(std::min(width, height)));
  const float edge = std::ceil(radius + std::max(outlineWidth, 0.0f));
  // Captured by value, because the painter runs in Build and again on a repaint, after these
  // arguments are gone.
  Add(std::move(name), width, height,
      [=](ImageCanvas& canvas) {
        const Rect all(0.0f, 0.0f, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()));
        canvas.FillRoundedRect(all, radius, fill);
        if (outlineWidth > 0.0f && outline.a > 0.0f) canvas.StrokeRoundedRect(all, radius, outlineWidth, outline);
      },
      Sprite::Border{edge, edge, edge, edge});
}

void SpriteSheetBuilder::AddCircle(std::string name, int diameter, const Color& color) {
  Add(std::move(name), diameter, diameter, [=](ImageCanvas& canvas) {
    const float r = 0.5f * static_cast<float>(canvas.Width());
    canvas.FillCircle(Vector2(r, r), r, color);
  });
}

void SpriteSheetBuilder::AddRing(std::string name, int diameter, float thickness, const Color& color) {
  Add(std::move(name), diameter, diameter, [=](ImageCanvas& canvas) {
    const float r = 0.5f * static_cast<float>(canvas.Width());
    const float width = Mathf::Clamp(thickness, 1.0f, r);
    // The radius is pulled in by half the stroke so the ring's outer edge meets the canvas edge:
    // diameter 64 and thickness 8 give a stroke centred on 28, covering 24 to 32.
    canvas.StrokeCircle(Vector2(r, r), r - 0.5f * width, width, color);
  });
}

void SpriteSheetBuilder::AddGauge(std::string name, int width, int height, const Color& color) {
  const float radius = 0.5f * static_cast<float>(std::min(width, height));
  const float edge = std::ceil(radius);
  Add(std::move(name), width, height,
      [=](ImageCanvas& canvas) {
        const float w = static_cast<float>(canvas.Width());
        const float h = static_cast<float>(canvas.Height());
        canvas.FillRoundedRectGradient(Rect(0.0f, 0.0f, w, h), radius, color, Lighter(color, 0.35f));
        // A soft highlight along the top, inset from the ends.
        const Color shine(1.0f, 1.0f, 1.0f, 0.25f * color.a);
        // y grows upwards here, so 0.55 of the height lies in the upper half. A 100x20 bar has
        // radius 10 and gets a highlight from x 5 to 95 and y 11 to 17.
        canvas.FillRoundedRect(Rect(radius * 0.5f, h * 0.55f, w - radius, h * 0.3f), h * 0.15f, shine);
      },
      Sprite::Border{edge, 0.0f, edge, 0.0f});
}

void SpriteSheetBuilder::AddIcon(std::string name, int size, IconShape shape, const Color& color) {
  Add(std::move(name), size, size, [=](ImageCanvas& canvas) {
    IconPainter::Paint(canvas, shape,
                       Rect(0.0f, 0.0f, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())),
                       color);
  });
}

std::shared_ptr<SpriteAtlas> SpriteSheetBuilder::Build() {
  auto atlas = std::make_shared<SpriteAtlas>(atlasName_);
  std::vector<Picture> pictures;
  // The queue is emptied before any painter runs, so a picture added from now on belongs to the
  // next Build.
  pictures.swap(pending_);

  std::vector<RectPacker::Size> sizes;
  sizes.reserve(pictures.size());
  for (const Picture& picture : pictures) sizes.push_back({picture.width, picture.height});

  // The smallest page that holds everything at once, else pages of the largest size.
  int pageSize = maxTextureSize_;
  // Tries 64, 128, 256 and so on below the largest size, which is the fallback and need not be a
  // power of two. A picture that can never be placed fails every trial, so its presence alone
  // selects the largest size.
  for (int page = kSmallestPage; page < maxTextureSize_; page *= 2) {
    RectPacker attempt(page, padding_);
    const auto trial = attempt.Pack(sizes);
    const bool allPlaced = std::all_of(trial.begin(), trial.end(), [](const auto& p) { return p.page >= 0; });
    if (allPlaced && attempt.PageCount() <= 1) {
      pageSize = page;
      break;
    }
  }
  RectPacker packer(pageSize, padding_);
  const std::vector<RectPacker::Placement> placements = packer.Pack(sizes);

  std::vector<std::shared_ptr<Texture2D>> pages;
  // What each page holds, kept so a page can paint itself again after the
  // back end dropped its pixels.
  std::vector<std::shared_ptr<std::vector<Placed>>> pagePictures;
  // A page is only as tall as its pictures reach (a power of two still):
  // the shelves of a wide page often fill less than half of it.
  std::vector<int> pageHeights(static_cast<std::size_t>(packer.PageCount()), kSmallestPage);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const RectPacker::Placement& place = placements[i];
    if (place.page < 0) continue;
    // The bottom padding counts towards the reach: y 2, height 100 and padding 2 need 104, so 64
    // doubles to 128.
    int& height = pageHeights[static_cast<std::size_t>(place.page)];
    while (height < place.y + pictures[i].height + padding_ && height < packer.PageSize()) height *= 2;
  }
  for (int i = 0; i < packer.PageCount(); ++i) {
    // Doubling can overshoot a page side that is no power of two: with a side of 100, 64 becomes
    // 128 and is cut back to 100.
    pages.push_back(std::make_shared<Texture2D>(atlasName_ + "_" + std::to_string(i), packer.PageSize(),
                                                std::min(pageHeights[static_cast<std::size_t>(i)], packer.PageSize())));
    pagePictures.push_back(std::make_shared<std::vector<Placed>>());
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    Picture& picture = pictures[i];
    const RectPacker::Placement& place = placements[i];
    if (place.page < 0) {
      Log::Warning("SpriteSheetBuilder '" + atlasName_ + "': picture '" + picture.name + "' of " +
                   std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                   " does not fit a page of " + std::to_string(maxTextureSize_) + "; skipped");
      continue;
    }
    ImageCanvas canvas(picture.width, picture.height);
    if (picture.paint) picture.paint(canvas);
    Texture2D& texture = *pages[static_cast<std::size_t>(place.page)];
    canvas.CopyTo(texture, place.x, place.y);
    // Moves the painter out of the picture, so this has to come after the paint call above.
    pagePictures[static_cast<std::size_t>(place.page)]->push_back(
        Placed{std::move(picture.paint), picture.width, picture.height, place.x, place.y});
    atlas->Add(Sprite(picture.name, pages[static_cast<std::size_t>(place.page)],
                      Sprite::Rect{static_cast<float>(place.x), static_cast<float>(place.y),
                                   static_cast<float>(picture.width), static_cast<float>(picture.height)},
                      picture.pivot, picture.border));
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int width = pages[i]->Width();
    const int height = pages[i]->Height();
    // The callback owns the placements and copies the page size instead of holding the texture, so
    // a texture that stores it does not keep itself alive. Painters must give the same picture on
    // every run, and whatever they refer to must live as long as the page.
    pages[i]->SetRepaint([placed = pagePictures[i], width, height](std::span<std::uint8_t> pixels) {
      for (const Placed& picture : *placed) {
        ImageCanvas canvas(picture.width, picture.height);
        if (picture.paint) picture.paint(canvas);
        canvas.CopyTo(pixels, width, height, 4, picture.x, picture.y);
      }
    });
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteSheetBuilder::Share(const SpriteAtlas& atlas, std::string_view name) {
  const Sprite* sprite = atlas.GetSprite(name);
  if (sprite == nullptr) {
    Log::Warning("Sprite not found in atlas '" + atlas.Name() + "': " + std::string(name));
    return nullptr;
  }
  return std::make_shared<Sprite>(*sprite);
}

}  // namespace engine
