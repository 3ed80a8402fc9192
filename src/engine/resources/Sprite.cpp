#include "engine/resources/Sprite.h"

#include <utility>

namespace engine {

// Moves the name and the shared texture pointer in, and stores the rect, pivot and border as
// given. The shorter constructor delegates here.
Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
               Border border)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      border_(border) {}

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect)
    : Sprite(std::move(name), std::move(texture), rect, Vector2(0.5f, 0.5f), Border{}) {}

}  // namespace engine
