#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

class ResourceManager;

// Renders the grid picture of each creature from its own model, in software,
// so the previews always match what the player gets: the model's meshes in
// its own colours, turned three-quarters to the viewer and facing left, lit
// from above and outlined, on a clear background.
class CharacterPreviewArt {
 public:
  CharacterPreviewArt() = delete;

  // rgba: size × size pixels, rows from the bottom. False when the model has
  // nothing to draw (the picture is then left as it was).
  static bool Render(const engine::GameObject& model, int size, std::vector<std::uint8_t>& rgba);
  // Has the sprite builder paint each character's preview from the
  // registry's models, for as long as the registry lives.
  static void Install(ResourceManager& registry);
};
