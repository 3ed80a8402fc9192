/*
 * Fills one ranking row from a player. Awake gathers the row's shadows and Init switches them, so
 * Awake has to run first for the local player's highlight to show.
 */
#include "ui/hud/ScorePanel.h"

#include "data/SpriteAtlasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "ui/toolkit/SetShown.h"

void ScorePanel::Awake() {
  shadows.clear();
  // Only the effects of parts shown at creation take part in the highlight.
  GetGameObject()->GetComponentsInChildren(shadows, false);
}

std::string ScorePanel::GetOrdinalText(int rank) {
  const int lastTwo = (rank < 0 ? -rank : rank) % 100;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" whatever their last digit: 112 leaves 12 and stays "112th", while 122
  // leaves 22, ends in 2 and becomes "122nd".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (lastTwo % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(rank) + suffix;
}

void ScorePanel::Init(int rank, const Player& player, const engine::Color& rowColour,
                      const engine::Color& nameColour) {
  if (RankText != nullptr) RankText->SetText(GetOrdinalText(rank));
  if (NameText != nullptr) {
    NameText->SetText(player.Name);
    NameText->SetColor(nameColour);
  }
  if (FlagImage != nullptr) {
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    FlagImage->SetSprite(sprites != nullptr ? sprites->GetCountryFlag(player.CountryName) : nullptr);
    // Without a flag the image would draw a blank card.
    FlagImage->SetEnabled(FlagImage->GetSprite() != nullptr);
  }
  if (LevelText != nullptr) LevelText->SetText("Lv." + std::to_string(player.Level));
  if (NameBackImage != nullptr) NameBackImage->SetColor(rowColour);
  if (FoodBackImage != nullptr) FoodBackImage->SetColor(rowColour);
  // Written both ways on each call, so a row reused for another player loses the earlier
  // highlight.
  for (engine::Shadow* shadow : shadows) shadow->SetEnabled(player.IsLocal);
  SetShown(SkullIcon, !player.IsAlive);
}
