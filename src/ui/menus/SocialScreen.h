#pragma once

#include "engine/scene/ComponentClone.h"
#include "ui/toolkit/PlaceholderScreen.h"

// The screen of the offer of a character for following the game's social pages; for now it only
// keeps its place in the registry and the screen contract.
class SocialScreen : public engine::ComponentClone<SocialScreen, PlaceholderScreen> {
 public:
  // The character given for a visit to a social page and never drawn; the
  // last of the catalogue, so the grids' rows below it keep their order.
  static constexpr int CharacterId = 11;
};
