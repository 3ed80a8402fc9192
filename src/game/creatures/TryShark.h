#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"

class MainCamera;
class Player;

// The try-a-shark offer: a locked character that swims beside the local
// player and, for a rewarded advert, lets the player try it for a match.
class TryShark : public engine::ComponentClone<TryShark> {
 public:
  // The character id of the shown model.
  int ModelId = 0;
  // Run with the character id when the player takes the offer.
  engine::Action<int> TryAction;

  // Prepares the offer beside the player; true when a character can be offered.
  // Virtual so a stand-in offer can take its place until the offer is built.
  virtual bool Init(Player* player, MainCamera* camera);
  void Show();
  void Hide();
  // Another random locked character; false when none is left.
  bool ChangeToRandomModel();
};
