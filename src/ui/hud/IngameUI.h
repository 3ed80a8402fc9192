#pragma once

#include "engine/scene/ComponentClone.h"

class PlayScreen;

// Holds the in-game scene's play screen, found among its children when it is created.
class IngameUI : public engine::ComponentClone<IngameUI> {
 public:
  IngameUI() = default;
  // A copy finds its own screen.
  IngameUI(const IngameUI& other) : ComponentClone(other) {}

  void Awake() override;

  // Null when none of the children carries one.
  ::PlayScreen* PlayScreen() const { return playScreen; }

 private:
  ::PlayScreen* playScreen = nullptr;
};
