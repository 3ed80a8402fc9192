#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Sprite.h"

namespace engine {

// A named set of sprites packed together and looked up by name; the atlas
// owns its sprites, which share their textures.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name);

  const std::string& Name() const { return name_; }

  // Keeps a copy of the sprite; the returned pointer lives as long as the atlas.
  const Sprite* Add(Sprite sprite);
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  // Every sprite in the order added.
  std::vector<const Sprite*> GetSprites() const;
  // The sprite of exactly this name (the one added last when names repeat), or null.
  const Sprite* GetSprite(std::string_view name) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
