#pragma once

#include <memory>
#include <string_view>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The input state game code reads during a frame: pointer, touches, keys and
// the named axes and buttons. NewFrame latches it once per frame, so every
// reader in a frame sees the same state. Main thread only.
//
// "Down" is true in the one frame a press arrives and "Up" in the one frame
// the release arrives; "held" is true from the press frame up to the frame
// before the release. A press and release inside one frame give down and
// held in that frame and up in the next.
//
// Axes and buttons by name:
//   "Horizontal"  A/D and Left/Right arrow, smoothed (3 units/s, snaps to 0 on reversal)
//   "Vertical"    S/W and Down/Up arrow, smoothed the same way
//   "Pitch"       F/R, smoothed the same way
//   "Roll"        Q/E, smoothed the same way
//   "Fire1"       mouse button 0 or LeftControl
//   "Fire2"       mouse button 1 or LeftAlt
//   "Mouse X", "Mouse Y"   pointer movement this frame × 0.1 per pixel
//   "Mouse ScrollWheel"    wheel notches this frame × 0.1
// An axis used as a button is held while any of its keys is held.
class Input {
 public:
  // The source the next NewFrame polls; null leaves everything released.
  // Switching sources releases whatever the old one held.
  static void SetSource(std::shared_ptr<InputSource> source);
  // Polls the source and latches this frame's state; the frame loop calls it
  // first, with the frame's unscaled delta time in seconds.
  static void NewFrame(float unscaledDeltaTime);

  // Button 0 is the primary (left) button or the first finger, 1 the right, 2 the middle.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom-left, y up; z is 0.
  static Vector3 MousePosition();
  static Vector2 MousePosition2D();

  static int TouchCount();
  // Touch `index` of this frame, 0..TouchCount()-1; another index is logged
  // and gives a default touch.
  static Touch GetTouch(int index);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // An unknown name is logged once and reads as 0 / false.
  static float GetAxis(std::string_view name);
  // The unsmoothed value: -1, 0 or 1 for key axes.
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static void ResetForTests();
};

}  // namespace engine
