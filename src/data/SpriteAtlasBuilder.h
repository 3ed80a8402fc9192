#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/SpriteAtlas.h"

// Paints the game's two sprite atlases in code at start-up: a preview per
// character and a thumbnail per stage in the main atlas, and a flag per
// country of the country tables in the flag atlas. Each picture's colours
// and pattern follow from its name, so a name always looks the same.
class SpriteAtlasBuilder {
 public:
  SpriteAtlasBuilder() = delete;

  static constexpr std::string_view kMainAtlasName = "SpriteAtlas";
  static constexpr std::string_view kFlagAtlasName = "FlagAtlas";
  static constexpr int kCharacterCount = 12;
  static constexpr int kStageCount = 7;

  // "00", "01", … one preview per character id, then "Stage_01", … one
  // thumbnail per stage number.
  static std::shared_ptr<engine::SpriteAtlas> BuildMainAtlas(int characterCount = kCharacterCount,
                                                             int stageCount = kStageCount);
  // One flag per distinct name, named as SpriteAtlasManager looks flags up.
  static std::shared_ptr<engine::SpriteAtlas> BuildFlagAtlas(const std::vector<std::string>& countryNames);
  // Every country of "Data/country_names" and "Data/country_names_high" once,
  // in table order, under its flag name, with "Reunion" and "Cote d’Ivoire"
  // always among them.
  static std::vector<std::string> FlagNames();

  // Paints a character's preview into rgba (size × size, rows from the
  // bottom) and answers true, or answers false to keep the name's painted
  // fish. The content that knows the creature models installs it.
  using PreviewPainter = std::function<bool(int characterId, int size, std::vector<std::uint8_t>& rgba)>;
  static void SetPreviewPainter(PreviewPainter painter);

  // Paints both atlases and registers them with engine::Resources under the
  // names above, unless atlases of those names are registered already.
  static void RegisterAtlases(int characterCount = kCharacterCount, int stageCount = kStageCount);
};
