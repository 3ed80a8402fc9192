#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/ComponentClone.h"

// Turns character ids, stage numbers and country names into the pictures of
// the game's two sprite atlases: creature previews and stage thumbnails, and
// one flag per country.
class SpriteAtlasManager : public engine::ComponentClone<SpriteAtlasManager> {
 public:
  static SpriteAtlasManager* Instance();

  // Set with the scene; without a main atlas no table is built.
  std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
  std::shared_ptr<engine::SpriteAtlas> flagAtlas;

  // The main-atlas sprite of exactly that name; none, and one log line, when
  // the atlas lacks it.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
  // The sprite named by the id with at least two digits: 7 asks for "07".
  std::shared_ptr<engine::Sprite> GetSharkPreview(int characterId) const;
  // "Stage_" and the stage number with at least two digits: Stage_01.
  std::shared_ptr<engine::Sprite> GetStageThumbnail(int stageNumber) const;
  // None for an empty name or a country without a flag. Names match exactly,
  // except that Réunion and Côte d’Ivoire are found with or without accents.
  std::shared_ptr<engine::Sprite> GetCountryFlag(std::string_view countryName) const;
  // Moves on each time a manager builds its tables (unique over all
  // managers), so a flag looked up earlier holds while manager and stamp stay.
  std::uint64_t FlagsStamp() const { return flagsStamp; }

  // The name a country's flag bears: "Reunion" and "Cote d’Ivoire" for any
  // spelling equal to them when accents are ignored, else the name itself
  // (a view of the argument).
  static std::string_view FlagName(std::string_view countryName);
  // Equal when only accents (non-spacing marks) differ; case still counts.
  static bool EqualsIgnoringAccents(std::string_view a, std::string_view b);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using SpriteTable = std::unordered_map<std::string, std::shared_ptr<engine::Sprite>, NameHash, std::equal_to<>>;

  static void TakeSprites(const engine::SpriteAtlas& atlas, std::vector<std::shared_ptr<engine::Sprite>>& list,
                          SpriteTable& table);

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  SpriteTable spriteTable;
  std::vector<std::shared_ptr<engine::Sprite>> flagSprites;
  SpriteTable flagTable;
  std::uint64_t flagsStamp = 0;
};
