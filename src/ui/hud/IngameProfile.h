#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Sprite;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Player;
class SpriteAtlasManager;

// The floating tag the world HUD keeps over a player: country flag, name and
// level, red when that player outranks the local player. It places itself
// at the player's body; the HUD decides when it shows.
class IngameProfile : public engine::ComponentClone<IngameProfile> {
 public:
  engine::Ref<engine::Image> countryFlag;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> levelText;

  void Awake() override;

  void UpdateState(const Player& player, bool stronger);
  void SetLevelText(int level);
  void SetTextColor(const engine::Color& color);
  void SetFlagColor(const engine::Color& color);

  engine::RectTransform* TagRect() const { return tagRect; }
  engine::GameObject* FirstChild() const { return firstChild; }

 private:
  engine::RectTransform* tagRect = nullptr;
  engine::GameObject* firstChild = nullptr;
  // The level last written, so an unchanged level rewrites nothing.
  int shownLevel = -1;
  // The flag last looked up and what it was looked up from: the look-up
  // compares names through a collator, too dear to repeat every frame.
  struct FlagLookup {
    bool done = false;
    const SpriteAtlasManager* manager = nullptr;
    std::uint64_t stamp = 0;
    std::string country;
    std::shared_ptr<engine::Sprite> flag;
  };
  FlagLookup flagLookup;
  const std::shared_ptr<engine::Sprite>& FlagFor(const Player& player);
};
