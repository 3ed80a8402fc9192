#pragma once

#include <memory>
#include <string_view>

#include "engine/resources/SpriteAtlas.h"

namespace engine {
class SpriteSheetBuilder;
}  // namespace engine

// Paints the pictures the screens and dialogs are laid out with (panels,
// buttons, the logo, coins, the sea backdrop and icons) into the atlas the
// layout files name, in the game's one house style: white rounded shapes
// that the layouts tint, on deep sea blues.
class UIArt {
 public:
  UIArt() = delete;

  static constexpr std::string_view kAtlasName = "UIAtlas";

  static std::shared_ptr<engine::SpriteAtlas> Build();
  // Builds and registers the atlas unless one of that name is registered.
  static void Register();

 private:
  // The pictures of the settings, follow-us and rating dialogs.
  static void AddMenuArt(engine::SpriteSheetBuilder& builder);
};
