/*
 * Stores each sprite in its own heap allocation, so the pointers that Add, GetSprites and
 * GetSprite hand out stay valid while the vector grows.
 */
#include "engine/resources/SpriteAtlas.h"

#include <utility>

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)) {}

const Sprite* SpriteAtlas::Add(Sprite sprite) {
  sprites_.push_back(std::make_unique<Sprite>(std::move(sprite)));
  return sprites_.back().get();
}

std::vector<const Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<const Sprite*> list;
  list.reserve(sprites_.size());
  for (const auto& sprite : sprites_) list.push_back(sprite.get());
  return list;
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  // Searched from the back, so the later of two equal names is found first.
  for (auto it = sprites_.rbegin(); it != sprites_.rend(); ++it) {
    if ((*it)->Name() == name) return it->get();
  }
  return nullptr;
}

}  // namespace engine
