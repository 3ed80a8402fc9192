/*
 * Fills one badge from a rank and a player, skipping parts that are not set. The rank picks a row
 * of a fixed style table, while the player's IsLocal flag picks the name, font style, background
 * and extra parts. PrewarmGlyphs goes through the same table and name styles as Init, so a size or
 * style changed in one must be changed in the other.
 */
#include "ui/hud/RankIndicator.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/SpriteAtlasManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "ui/hud/HudPrewarm.h"

namespace {

// Row order matters: rank r reads row r - 1. A missing row would still compile and leave a null
// suffix.
const std::array<RankIndicator::RankStyle, RankIndicator::RankCount> kStyles{{
    {engine::Color(1.0f, 0.8823529f, 0.0f, 1.0f), 50, "st"},
    {engine::Color(0.8396226f, 0.8396226f, 0.8396226f, 1.0f), 35, "nd"},
    {engine::Color(0.745283f, 0.5343103f, 0.2988163f, 1.0f), 35, "rd"},
}};

}  // namespace

const RankIndicator::RankStyle& RankIndicator::StyleOf(int rank) {
  // Clamping keeps the index within the table: rank 0 reads row 0 and rank 5 reads row 2.
  return kStyles[static_cast<std::size_t>(std::clamp(rank, 1, RankCount) - 1)];
}

void RankIndicator::Init(int rank, const Player& player) {
  const RankStyle& style = StyleOf(rank);
  if (RankNumText != nullptr) {
    RankNumText->SetText(std::to_string(rank));
    RankNumText->SetFontSize(style.fontSize);
    RankNumText->SetColor(style.color);
  }
  if (RankSuffixText != nullptr) {
    RankSuffixText->SetText(style.suffix);
    RankSuffixText->SetColor(style.color);
  }
  if (LevelText != nullptr) LevelText->SetText(std::to_string(player.Level));
  if (FlagImage != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    auto flag = sprites != nullptr ? sprites->GetCountryFlag(player.CountryName) : nullptr;
    // Without a picture the flag draws nothing rather than a blank box.
    FlagImage->SetEnabled(flag != nullptr);
    // Comes after the null test above, since the move may leave flag empty.
    FlagImage->SetSprite(std::move(flag));
  }
  if (NameText != nullptr) {
    NameText->SetText(player.IsLocal ? std::string("YOU") : player.Name);
    NameText->SetFontStyle(player.IsLocal ? engine::FontStyle::BoldAndItalic : engine::FontStyle::Italic);
  }
  if (Background != nullptr) Background->SetColor(player.IsLocal ? LocalPlayerColor : OtherPlayerColor);
  // Sets the parts both ways, because a badge is filled again when ranks change and may pass from
  // the local player to another.
  for (engine::Behaviour* part : LocalPlayerObjects) {
    if (part != nullptr) part->SetEnabled(player.IsLocal);
  }
}

void RankIndicator::PrewarmGlyphs() const {
  for (int rank = 1; rank <= RankCount; ++rank) {
    // Init changes the number's size but not its font style, so the current style is used with
    // each rank's size.
    if (RankNumText != nullptr) HudPrewarm::Glyphs(*RankNumText, StyleOf(rank).fontSize, RankNumText->GetFontStyle());
  }
  if (NameText != nullptr) {
    for (const engine::FontStyle style : {engine::FontStyle::Italic, engine::FontStyle::BoldAndItalic}) {
      HudPrewarm::Glyphs(*NameText, NameText->FontSize(), style);
    }
  }
}

void RankIndicator::Show() { GetGameObject()->SetActive(true); }

void RankIndicator::Hide() { GetGameObject()->SetActive(false); }
