#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Shadow;
class Text;
}  // namespace engine

class Player;

// The scene data of a ScorePanel, copied whole with it.
struct ScorePanelSettings {
  engine::Ref<engine::Graphic> NameBackImage;
  engine::Ref<engine::Graphic> FoodBackImage;
  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> FlagImage;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::GameObject> SkullIcon;
};

// One row of a battle's final ranking: the ordinal rank, the player's flag,
// name and level, a skull for an eaten player, and text shadows that pick
// out the local player's row.
class ScorePanel : public engine::ComponentClone<ScorePanel>, public ScorePanelSettings {
 public:
  ScorePanel() = default;
  // A copy finds its own shadows when it wakes.
  ScorePanel(const ScorePanel& other) : ComponentClone(other), ScorePanelSettings(other) {}

  void Awake() override;

  void Init(int rank, const Player& player, const engine::Color& rowColour, const engine::Color& nameColour);

  // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st", "22nd", "101st".
  static std::string GetOrdinalText(int rank);

  const std::vector<engine::Shadow*>& Shadows() const { return shadows; }

 private:
  std::vector<engine::Shadow*> shadows;
};
