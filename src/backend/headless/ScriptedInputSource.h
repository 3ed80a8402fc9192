#pragma once

#include <vector>

#include "engine/input/InputSource.h"

namespace backend::headless {

// An input source that plays back presses, releases, pointer moves, wheel
// turns and touches that a test schedules, either for the next frame or for
// a given frame (the count of polls so far, starting at 0).
class ScriptedInputSource : public engine::InputSource {
 public:
  // As a frame number: the next poll.
  static constexpr int kNextFrame = -1;

  void Poll(engine::InputFrame& frame) override;

  // The frame number the next poll will have.
  int NextFrame() const { return polls_; }

  void PressMouseButton(int button, int atFrame = kNextFrame);
  void ReleaseMouseButton(int button, int atFrame = kNextFrame);
  void MovePointer(engine::Vector2 position, int atFrame = kNextFrame);
  void PressKey(engine::KeyCode key, int atFrame = kNextFrame);
  void ReleaseKey(engine::KeyCode key, int atFrame = kNextFrame);
  void Scroll(float notches, int atFrame = kNextFrame);
  void BeginTouch(int fingerId, engine::Vector2 position, int atFrame = kNextFrame);
  void MoveTouch(int fingerId, engine::Vector2 position, int atFrame = kNextFrame);
  void EndTouch(int fingerId, int atFrame = kNextFrame);

 private:
  enum class Kind { PressButton, ReleaseButton, MovePointer, PressKey, ReleaseKey, Scroll,
                    BeginTouch, MoveTouch, EndTouch };
  struct Event {
    int frame;
    Kind kind;
    int index;  // button, key or finger
    engine::Vector2 position;
    float amount;
  };
  struct Finger {
    int id;
    engine::Vector2 position;
    bool down;
  };

  void Schedule(int atFrame, Kind kind, int index, engine::Vector2 position = {}, float amount = 0);
  void Apply(const Event& event, engine::InputFrame& frame);

  std::vector<Event> events_;
  std::vector<Finger> fingers_;
  int polls_ = 0;
};

}  // namespace backend::headless
