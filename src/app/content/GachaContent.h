#pragma once

class Gacha;

// Builds the reveal of a drawn character: a stage of its own far below the
// other views, with a camera that fills the screen over the menus, a burst
// of light rays, a title and the spot the model turns in, and the reveal's
// animation, whose event near its end hands control back.
class GachaContent {
 public:
  GachaContent() = delete;

  // Where the reveal's stage stands, out of every other camera's view.
  static constexpr float kStageY = -1000.0f;
  static constexpr float kCameraDepth = 35.0f;
  static constexpr float kRevealLength = 2.6f;
  static constexpr float kEndEventTime = 2.3f;

  // The reveal, inactive, with its camera off.
  static Gacha* Build();
};
