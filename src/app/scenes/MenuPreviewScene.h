#pragma once

// Development scenes that launch the game scene and, where the logo ends,
// open one of its menus instead of the title: "giftbox" opens the bonus game
// (three keys, a base gold of 100) and "map" the world map on the saved
// stage. Scriptable with --input-script and --ads like the game scene.
class MenuPreviewScene {
 public:
  static constexpr const char* kGiftBoxName = "giftbox";
  static constexpr const char* kMapName = "map";
  static constexpr int kBaseGold = 100;

  MenuPreviewScene() = delete;

  static void Register();
};
