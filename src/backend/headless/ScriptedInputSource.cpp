/*
 * Queues input events by frame number and applies them to the engine's InputFrame as it polls. The
 * public methods all go through Schedule, which stores an Event; Poll applies the due ones,
 * reports touches and advances polls_, the count that serves as the frame number. Touches live in
 * fingers_ between polls, since each poll must report every finger that is still down.
 */
#include "backend/headless/ScriptedInputSource.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace backend::headless {

using engine::InputFrame;
using engine::KeyCode;
using engine::Vector2;

void ScriptedInputSource::Schedule(int atFrame, Kind kind, int index, Vector2 position,
                                   float amount) {
  // The marker is resolved now, not at the poll, so the event is tied to the current value of
  // polls_.
  const int frame = atFrame == kNextFrame ? polls_ : atFrame;
  if (frame < polls_) {
    engine::Log::Warning("ScriptedInputSource: frame " + std::to_string(atFrame) +
                         " has passed; the event goes to the next frame");
  }
  // A late event is moved, not dropped: one for frame 3 scheduled when polls_ is 5 is stored for
  // frame 5.
  events_.push_back(Event{std::max(frame, polls_), kind, index, position, amount});
}

void ScriptedInputSource::PressMouseButton(int button, int atFrame) {
  Schedule(atFrame, Kind::PressButton, button);
}
void ScriptedInputSource::ReleaseMouseButton(int button, int atFrame) {
  Schedule(atFrame, Kind::ReleaseButton, button);
}
void ScriptedInputSource::MovePointer(Vector2 position, int atFrame) {
  Schedule(atFrame, Kind::MovePointer, 0, position);
}
void ScriptedInputSource::PressKey(KeyCode key, int atFrame) {
  Schedule(atFrame, Kind::PressKey, static_cast<int>(key));
}
void ScriptedInputSource::ReleaseKey(KeyCode key, int atFrame) {
  Schedule(atFrame, Kind::ReleaseKey, static_cast<int>(key));
}
void ScriptedInputSource::Scroll(float notches, int atFrame) {
  Schedule(atFrame, Kind::Scroll, 0, {}, notches);
}
void ScriptedInputSource::BeginTouch(int fingerId, Vector2 position, int atFrame) {
  Schedule(atFrame, Kind::BeginTouch, fingerId, position);
}
void ScriptedInputSource::MoveTouch(int fingerId, Vector2 position, int atFrame) {
  Schedule(atFrame, Kind::MoveTouch, fingerId, position);
}
void ScriptedInputSource::EndTouch(int fingerId, int atFrame) {
  Schedule(atFrame, Kind::EndTouch, fingerId);
}

void ScriptedInputSource::Apply(const Event& event, InputFrame& frame) {
  const auto button = static_cast<std::size_t>(event.index);
  const auto key = static_cast<std::size_t>(event.index);
  // An index outside these ranges makes the event do nothing. Key index 0 is refused as well.
  const bool buttonOk = event.index >= 0 && event.index < engine::kMouseButtonCount;
  const bool keyOk = event.index > 0 && key < engine::kKeyCodeCount;
  // Only a finger that is still down matches, so an id lifted earlier in the same poll can begin a
  // new touch with its own entry.
  auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const Finger& f) { return f.id == event.index && f.down; });
  switch (event.kind) {
    case Kind::PressButton:
      if (buttonOk) {
        frame.buttonHeld[button] = true;
        frame.buttonPressed[button] = true;
      }
      break;
    case Kind::ReleaseButton:
      if (buttonOk) {
        // Only the held flag is cleared. The pressed flag stays, so a press and release in one
        // poll show as both.
        frame.buttonHeld[button] = false;
        frame.buttonReleased[button] = true;
      }
      break;
    case Kind::MovePointer: frame.pointerPosition = event.position; break;
    case Kind::PressKey:
      if (keyOk) {
        frame.keyHeld.set(key);
        frame.keyPressed.set(key);
      }
      break;
    case Kind::ReleaseKey:
      if (keyOk) {
        frame.keyHeld.reset(key);
        frame.keyReleased.set(key);
      }
      break;
    // Added up, so several scrolls due in one poll combine: 1 and 2 notches give 3.
    case Kind::Scroll: frame.scrollDelta += event.amount; break;
    case Kind::BeginTouch:
      // A second begin for a finger that is already down is ignored, and its position stays.
      if (finger == fingers_.end()) fingers_.push_back(Finger{event.index, event.position, true});
      break;
    case Kind::MoveTouch:
      if (finger != fingers_.end()) finger->position = event.position;
      break;
    case Kind::EndTouch:
      // Only marked here; Poll removes the finger after reporting it.
      if (finger != fingers_.end()) finger->down = false;
      break;
  }
}

void ScriptedInputSource::Poll(InputFrame& frame) {
  // Events run in the order they were scheduled, so a press and a release
  // for the same frame make a tap.
  for (const auto& event : events_) {
    if (event.frame <= polls_) Apply(event, frame);
  }
  // Must run before polls_ goes up, or events for the coming frame would be erased without being
  // applied.
  std::erase_if(events_, [&](const Event& event) { return event.frame <= polls_; });

  // Lifted fingers are reported once with down false and only then erased; erasing first would
  // hide the end of the touch.
  for (const auto& finger : fingers_) frame.AddContact(finger.id, finger.position, finger.down);
  std::erase_if(fingers_, [](const Finger& finger) { return !finger.down; });
  ++polls_;
}

}  // namespace backend::headless
