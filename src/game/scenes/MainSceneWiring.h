#pragma once

class MainScene;

// The scene driver's connections, made once before its first frame: the
// menus' (the gold counter, the shop, the title, the character, map, social
// and gift box screens, the result popups and the game manager) before the
// development switches apply, then the match's (the world, the players, the
// boss, the camera, the play overlay, the test toggles and the tuning panel).
// Every connection ends with the driver.
class MainSceneWiring {
 public:
  MainSceneWiring() = delete;

  static void ConnectMenus(MainScene& driver);
  static void ConnectMatch(MainScene& driver);
};
