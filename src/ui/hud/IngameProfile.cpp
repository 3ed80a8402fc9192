/*
 * Fills and places one player's floating tag from that player's current state. UpdateState does
 * the whole job in one call: flag, name, level and colours first, then the position over the body.
 * The dearer steps are guarded by what was last written: FlagFor keeps its last look-up,
 * SetLevelText the last level, and the name's row is laid out again only for a different name.
 * Awake has to run before the tag can move, because it finds the rect that UpdateState places.
 */
#include "ui/hud/IngameProfile.h"

#include <cstddef>
#include <cstdio>

#include "data/SpriteAtlasManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/Player.h"
#include "data/CanvasSpace.h"

namespace {

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
constexpr std::size_t kCountryRoom = 64;



}  // namespace

void IngameProfile::Awake() {
  // Room for the longest country name, so a tag shown for a new player in
  // play takes no memory.
  flagLookup.country.reserve(kCountryRoom);
  tagRect = GetComponent<engine::RectTransform>();
  engine::Transform* transform = GetTransform();
  firstChild = transform->ChildCount() > 0 ? transform->GetChild(0)->GetGameObject() : nullptr;
}

void IngameProfile::UpdateState(const Player& player, bool stronger) {
  const engine::Color& color = stronger ? kRed : engine::Color::White();
  if (countryFlag != nullptr) {
    // A reference into flagLookup, not a copy: the next FlagFor call may change what it refers to.
    const std::shared_ptr<engine::Sprite>& flag = FlagFor(player);
    // Without a picture the flag draws nothing rather than a blank box.
    countryFlag->SetEnabled(flag != nullptr);
    if (flag != countryFlag->GetSprite()) countryFlag->SetSprite(flag);
  }
  if (nameText != nullptr) {
    // Compared before SetText, which overwrites the old name.
    const bool renamed = nameText->GetText() != player.Name;
    nameText->SetText(player.Name);
    nameText->SetColor(color);
    // Only a new name changes the row's layout.
    if (renamed) {
      if (auto* parent = nameText->GetTransform()->Parent()) {
        if (auto* rect = parent->GetGameObject()->GetComponent<engine::RectTransform>()) {
          engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
      }
    }
  }
  SetLevelText(player.Level);
  if (levelText != nullptr) levelText->SetColor(color);
  if (tagRect != nullptr) {
    // Without a body collider the tag follows the player's own transform.
    const engine::Vector3 body =
        player.BodyColid != nullptr ? player.BodyColid->GetTransform()->Position() : player.GetTransform()->Position();
    const engine::Vector2 canvas = CanvasSpace::WorldToCanvasPos(body);
    tagRect->SetAnchoredPosition(canvas);
    tagRect->SetLocalScale(engine::Vector3::One());
  }
  // Nothing here switches the child back on, so the local player's tag stays hidden until other
  // code shows it.
  if (player.IsLocal && firstChild != nullptr) firstChild->SetActive(false);
}

const std::shared_ptr<engine::Sprite>& IngameProfile::FlagFor(const Player& player) {
  const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
  const std::uint64_t stamp = sprites != nullptr ? sprites->FlagsStamp() : 0;
  FlagLookup& lookup = flagLookup;
  // A null flag is remembered too, so a country without a picture is not looked up again until the
  // manager, its stamp or the country name changes.
  if (lookup.done && lookup.manager == sprites && lookup.stamp == stamp && lookup.country == player.CountryName) {
    return lookup.flag;
  }
  lookup.flag = sprites != nullptr ? sprites->GetCountryFlag(player.CountryName) : nullptr;
  lookup.manager = sprites;
  lookup.stamp = stamp;
  lookup.country = player.CountryName;
  lookup.done = true;
  return lookup.flag;
}

void IngameProfile::SetLevelText(int level) {
  if (level == shownLevel) return;
  // Stored even without a text, and before the null check, so each level is handled once.
  shownLevel = level;
  if (levelText == nullptr) return;
  // "Lv.", a 32-bit int of at most 11 characters and the terminator take 15 bytes.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "Lv.%d", level);
  levelText->SetText(buffer);
}

void IngameProfile::SetTextColor(const engine::Color& color) {
  if (nameText != nullptr) nameText->SetColor(color);
  if (levelText != nullptr) levelText->SetColor(color);
}

void IngameProfile::SetFlagColor(const engine::Color& color) {
  if (countryFlag != nullptr) countryFlag->SetColor(color);
}
