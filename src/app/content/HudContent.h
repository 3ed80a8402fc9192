#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CommonUI;
class PlayPopup;
class WorldUI;

// Builds the in-match HUD in code: its sprite sheet, the play overlay with
// the joystick, timer, ranking, experience, keys and booster, and the world
// HUD with the tag, indicator and text templates it copies, laid out in
// canvas units of a 720-wide portrait canvas anchored at its edges, so it
// reads on a 540 x 960 window and a 1080 x 2340 phone alike.
class HudContent {
 public:
  HudContent() = delete;

  // Canvas reference size: width is matched, the height follows the screen.
  static constexpr float kReferenceWidth = 720.0f;
  static constexpr float kReferenceHeight = 1280.0f;

  struct Hud {
    // The overlay's canvas, drawn over the world HUD's.
    engine::GameObject* canvas = nullptr;
    engine::GameObject* worldCanvas = nullptr;
    PlayPopup* playPopup = nullptr;
    WorldUI* worldUI = nullptr;
  };

  // The common canvas with its conversion probe at the centre, unless the
  // scene has one already; returns the one in use.
  static CommonUI* EnsureCommonCanvas();
  // The sprite atlases and sprite manager that flags come from, unless made already.
  static void EnsureSprites();
  // The world HUD and, over it, the play overlay, each on a canvas of its
  // own, both inactive until the caller initialises and shows them.
  static Hud Build(engine::Transform* parent = nullptr);

  // The templates the world HUD copies.
  static engine::GameObject* IndicatorTemplate();
  static engine::GameObject* TagTemplate();
  static engine::GameObject* ExpTextTemplate();
  static engine::GameObject* KillTextTemplate();
};
