#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

class HouseAdNative;

// Builds the house advert panel a menu places: the advert area with the
// promoted game's video, its title and the tap target over them, the
// no-advert state, the loading indicator and the coming-soon notice.
class HouseAdContent {
 public:
  HouseAdContent() = delete;

  // The panel's size in canvas units (a 720-wide reference).
  static constexpr float kWidth = 440.0f;
  static constexpr float kHeight = 300.0f;

  // Under parent, anchored at anchor with its centre at position. The panel
  // starts hidden; the screen that holds it calls its Init when it shows.
  static HouseAdNative* Build(engine::Transform* parent, engine::Vector2 anchor = engine::Vector2(0.5f, 0.5f),
                              engine::Vector2 position = engine::Vector2());
};
