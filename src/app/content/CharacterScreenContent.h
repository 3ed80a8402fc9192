#pragma once

namespace engine {
class GameObject;
}  // namespace engine

// Builds the character screen's template from its layout files (the screen,
// one character panel and one colour panel): the two grids scroll by drag
// and by the mouse wheel inside a clipped viewport, three cells a row, and
// the screen class finds the rest by child name.
class CharacterScreenContent {
 public:
  CharacterScreenContent() = delete;

  static constexpr float kCharacterCell = 165.0f;
  static constexpr float kColorCell = 175.0f;

  static engine::GameObject* BuildTemplate();
};
