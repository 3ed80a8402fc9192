#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Behaviour;
class Image;
class Text;
}  // namespace engine

class Player;

// One of the play overlay's three badges of the best players: rank number
// with its ordinal suffix, level, country flag and name.
class RankIndicator : public engine::ComponentClone<RankIndicator> {
 public:
  // The badge of each rank (1 to 3): colour of the number and suffix, the
  // number's font size and the suffix.
  struct RankStyle {
    engine::Color color;
    int fontSize;
    const char* suffix;
  };
  static constexpr int RankCount = 3;
  // The style of rank 1 to 3; ranks outside take the nearest row.
  static const RankStyle& StyleOf(int rank);

  engine::Ref<engine::Text> RankNumText;
  engine::Ref<engine::Text> RankSuffixText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Image> FlagImage;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Background;
  engine::Color LocalPlayerColor = engine::Color::White();
  engine::Color OtherPlayerColor = engine::Color::White();
  // Shown only on the local player's badge.
  std::vector<engine::Ref<engine::Behaviour>> LocalPlayerObjects;

  void Init(int rank, const Player& player);
  // Puts every glyph the badge can show into the font atlas at each size and
  // style Init gives its texts, so that a change of rank during play draws
  // from glyphs already there.
  void PrewarmGlyphs() const;
  void Show();
  void Hide();
};
