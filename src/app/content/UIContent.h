#pragma once

#include "engine/scene/GameObject.h"

class CommonUI;
class MainUI;

// Builds the game's canvases from the layout files under "UI/": the common
// canvas with its logo and dialogs, and the main UI root with its screens,
// shop popup and gold counter, adding to each template the class that finds
// its parts by child name. A file that is missing or wrong is logged and
// replaced by a bare element of the same name, so the game still starts.
class UIContent {
 public:
  UIContent() = delete;

  // The character the follow-us prompt gives: the catalogue's last, never drawn.
  static constexpr int kSocialCharacterId = 11;

  // Under parent (the game manager's object), active.
  static CommonUI* BuildCommonCanvas(engine::GameObject* parent);
  static MainUI* BuildMainUI();
};
