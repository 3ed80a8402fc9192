#pragma once

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// The panel inside a menu that promotes one of our other games. Until house
// advert data can be loaded it has nothing to show, so it hides itself.
class HouseAdNative : public engine::ComponentClone<HouseAdNative> {
 public:
  engine::Ref<engine::GameObject> ad;
  engine::Ref<engine::GameObject> noAd;
  engine::Ref<engine::GameObject> loadingImage;
  engine::Ref<engine::GameObject> commingSoonText;

  // Resets the panel and shows the current house advert, if there is one.
  void Init();
};
