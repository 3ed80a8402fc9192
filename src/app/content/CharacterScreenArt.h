#pragma once

namespace engine {
class SpriteSheetBuilder;
}  // namespace engine

// The pictures of the character screen and its panels: the tab icons, the
// two halves of a colour swatch, the highlight frame, and the lock and arrow
// icons, in the house style of the UI atlas (white shapes the layouts tint).
class CharacterScreenArt {
 public:
  CharacterScreenArt() = delete;

  static void Add(engine::SpriteSheetBuilder& builder);
};
