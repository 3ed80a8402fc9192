#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

class Gacha;
class MainUI;
class OrthoView;
class World;

// The scene driver's handlers of the character screen: the preview follows
// the screen's choice of model and colour, a drawn character plays its
// reveal with the menus locked and returns to the screen, and an earned try
// leaves for a match with the tried character. Connected once; what the title
// and the play screen do around it is asked of the driver through its actions.
class CharacterScreenLink : public engine::ComponentClone<CharacterScreenLink> {
 public:
  engine::Ref<MainUI> mainUI;
  engine::Ref<World> world;
  engine::Ref<OrthoView> orthoView;
  engine::Ref<Gacha> gacha;

  // The screen's back: the driver shows the title.
  engine::Action<> ShowTitleAction;
  // The title's character button shows its new-character mark.
  engine::Action<> ShowTitleNewCharacterNotiAction;
  // A try is ready: the world waits at the start with the tried character;
  // the driver starts the match (the play screen's countdown).
  engine::Action<int> TryReadyAction;

  // Adds the handlers to the screen's, the world's and the reveal's actions.
  void Connect();

  void ShowCharacterScreen() { ShowCharacterScreen(false); }
  // firstVisit: after the first finished match, with the tutorial layout.
  void ShowCharacterScreen(bool firstVisit);
  void PlayCharacterDraw(int id);
  void TryCharacter(int id);
  void PlayGoldEffect(const engine::Vector3& from);

  // The draw's reveal is running or waiting out its delay.
  bool Drawing() const { return drawing; }

 private:
  void OnGachaShown();
  void OnGachaAnimEnd();
  void OnGachaEnd();
  void OnCharacterBought(int id);
  void ReadyToStartAfterTry(int id);
  void SetWorldCameraEnabled(bool enabled);

  bool connected = false;
  bool drawing = false;
};
