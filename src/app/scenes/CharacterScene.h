#pragma once

#include <functional>
#include <memory>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

class AdNetwork;
class CharacterScreenLink;
class Gacha;
class MainUI;
class OrthoView;
class World;

// The development scene of the character screen: the game's content, the
// world on the saved stage behind the menus, and the character screen open
// over it with the gold counter, the draw's reveal and adverts, so the grids,
// a draw and a try can be played by hand or by a script. Back on the screen
// shows the title placeholder; a try starts its match at once.
class CharacterScene : public engine::ComponentClone<CharacterScene> {
 public:
  static constexpr const char* kName = "characters";

  // Registers the scene's builder under kName.
  static void Register();
  // Makes the advert network the scene's advert wrapper talks to; empty
  // keeps the wrapper's own default. Kept for every later load.
  static void Configure(std::function<std::shared_ptr<AdNetwork>()> adNetwork);

  engine::Ref<World> world;
  engine::Ref<MainUI> mainUI;
  engine::Ref<OrthoView> orthoView;
  engine::Ref<CharacterScreenLink> link;
  engine::Ref<Gacha> gacha;

  // Whether a try's match has started.
  bool MatchStarted() const { return matchStarted; }

  void Start() override;

 private:
  void ShowTitle();
  void WriteSummary();

  bool matchStarted = false;
};
