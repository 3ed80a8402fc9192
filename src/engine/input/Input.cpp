#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {
namespace {

const bool resetRegistered =
    (StaticResets::Register([] { Input::ResetForTests(); }, StaticResets::kServicesPriority), true);

// Edge state of one key or button across frames.
struct Latch {
  bool held = false;
  bool down = false;
  bool up = false;
  // Pressed and let go inside one frame: held in that frame, up in the next.
  bool pendingUp = false;

  void Step(bool nowHeld, bool pressed, bool released) {
    down = false;
    up = false;
    if (pendingUp) {
      up = true;
      held = false;
      pendingUp = false;
    }
    if (held) {
      if (!nowHeld) {
        up = true;
        held = false;
      } else if (pressed && released) {
        // Let go and pressed again within one frame.
        up = true;
        down = true;
      }
    } else if (nowHeld || pressed) {
      down = true;
      held = true;
      if (!nowHeld) pendingUp = true;
    }
  }
};

enum class AxisKind { Keys, PointerX, PointerY, ScrollWheel };

struct AxisDefinition {
  std::string_view name;
  AxisKind kind;
  KeyCode negative = KeyCode::None;
  KeyCode positive = KeyCode::None;
  KeyCode altNegative = KeyCode::None;
  KeyCode altPositive = KeyCode::None;
  int mouseButton = -1;
  float gravity = 0.0f;
  float sensitivity = 0.0f;
  float dead = 0.0f;
  bool snap = false;
};

constexpr float kPointerSensitivity = 0.1f;

constexpr std::array<AxisDefinition, 9> kAxes = {{
    {"Horizontal", AxisKind::Keys, KeyCode::A, KeyCode::D, KeyCode::LeftArrow,
     KeyCode::RightArrow, -1, 3.0f, 3.0f, 0.001f, true},
    {"Vertical", AxisKind::Keys, KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow, -1,
     3.0f, 3.0f, 0.001f, true},
    {"Pitch", AxisKind::Keys, KeyCode::F, KeyCode::R, KeyCode::None, KeyCode::None, -1, 3.0f, 3.0f,
     0.001f, true},
    {"Roll", AxisKind::Keys, KeyCode::Q, KeyCode::E, KeyCode::None, KeyCode::None, -1, 3.0f, 3.0f,
     0.001f, true},
    {"Fire1", AxisKind::Keys, KeyCode::None, KeyCode::LeftControl, KeyCode::None, KeyCode::None, 0,
     1000.0f, 1000.0f, 0.001f, false},
    {"Fire2", AxisKind::Keys, KeyCode::None, KeyCode::LeftAlt, KeyCode::None, KeyCode::None, 1,
     1000.0f, 1000.0f, 0.001f, false},
    {"Mouse X", AxisKind::PointerX},
    {"Mouse Y", AxisKind::PointerY},
    {"Mouse ScrollWheel", AxisKind::ScrollWheel},
}};

constexpr int kMaxTouches = InputFrame::kMaxContacts * 3;

struct State {
  std::shared_ptr<InputSource> source;
  InputFrame incoming;
  std::array<Latch, kMouseButtonCount> buttons{};
  std::array<Latch, kKeyCodeCount> keys{};
  Vector2 pointer;
  Vector2 pointerDelta;
  bool pointerKnown = false;
  float scroll = 0.0f;

  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;
  std::array<Touch, InputFrame::kMaxContacts> pendingEnded{};
  int pendingEndedCount = 0;

  std::array<float, kAxes.size()> axisValues{};
  std::set<std::string, std::less<>> reportedNames;
  bool reportedBadButton = false;
  bool reportedBadKey = false;
  bool reportedBadTouch = false;
};

State& Current() {
  static State state;
  return state;
}

void ClearEvents(InputFrame& frame) {
  frame.buttonPressed.fill(false);
  frame.buttonReleased.fill(false);
  frame.keyPressed.reset();
  frame.keyReleased.reset();
  frame.scrollDelta = 0.0f;
  frame.contactCount = 0;
}

const Latch* ButtonLatch(int button) {
  auto& state = Current();
  if (button < 0 || button >= kMouseButtonCount) {
    if (!state.reportedBadButton) {
      state.reportedBadButton = true;
      Log::Error("Input: invalid mouse button " + std::to_string(button));
    }
    return nullptr;
  }
  return &state.buttons[static_cast<std::size_t>(button)];
}

const Latch* KeyLatch(KeyCode key) {
  auto& state = Current();
  const auto index = static_cast<std::size_t>(key);
  if (index >= kKeyCodeCount) {
    if (!state.reportedBadKey) {
      state.reportedBadKey = true;
      Log::Error("Input: invalid key code " + std::to_string(index));
    }
    return nullptr;
  }
  return &state.keys[index];
}

int FindAxis(std::string_view name) {
  for (std::size_t i = 0; i < kAxes.size(); ++i) {
    if (kAxes[i].name == name) return static_cast<int>(i);
  }
  auto& state = Current();
  if (state.reportedNames.find(name) == state.reportedNames.end()) {
    state.reportedNames.emplace(name);
    Log::Error("Input: no axis or button named \"" + std::string(name) + "\"");
  }
  return -1;
}

bool KeyHeld(KeyCode key) {
  return key != KeyCode::None && Current().keys[static_cast<std::size_t>(key)].held;
}

float RawKeyValue(const AxisDefinition& axis) {
  const auto& state = Current();
  bool positive = KeyHeld(axis.positive) || KeyHeld(axis.altPositive);
  if (axis.mouseButton >= 0) positive = positive || state.buttons[static_cast<std::size_t>(axis.mouseButton)].held;
  const bool negative = KeyHeld(axis.negative) || KeyHeld(axis.altNegative);
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Any latch of the axis's keys or button for which `test` holds.
template <typename Test>
bool AnyLatch(const AxisDefinition& axis, Test test) {
  const auto& state = Current();
  for (const KeyCode key : {axis.negative, axis.positive, axis.altNegative, axis.altPositive}) {
    if (key != KeyCode::None && test(state.keys[static_cast<std::size_t>(key)])) return true;
  }
  return axis.mouseButton >= 0 && test(state.buttons[static_cast<std::size_t>(axis.mouseButton)]);
}

void LatchTouches(State& state) {
  const std::array<Touch, kMaxTouches> previous = state.touches;
  const int previousCount = state.touchCount;
  std::array<bool, kMaxTouches> matched{};
  int count = 0;
  auto add = [&](const Touch& touch) {
    if (count < kMaxTouches) state.touches[static_cast<std::size_t>(count++)] = touch;
  };

  // Fingers that began and were lifted inside the previous interval end now;
  // their Began entry must not also count as a finger still down.
  const std::array<Touch, InputFrame::kMaxContacts> endingNow = state.pendingEnded;
  const int endingNowCount = state.pendingEndedCount;
  auto isEndingNow = [&](int fingerId) {
    for (int i = 0; i < endingNowCount; ++i) {
      if (endingNow[static_cast<std::size_t>(i)].fingerId == fingerId) return true;
    }
    return false;
  };
  for (int i = 0; i < endingNowCount; ++i) add(endingNow[static_cast<std::size_t>(i)]);
  state.pendingEndedCount = 0;

  const InputFrame& in = state.incoming;
  for (int c = 0; c < in.contactCount; ++c) {
    const auto& contact = in.contacts[static_cast<std::size_t>(c)];
    int found = -1;
    for (int p = 0; p < previousCount; ++p) {
      const Touch& old = previous[static_cast<std::size_t>(p)];
      if (!matched[static_cast<std::size_t>(p)] && old.phase != TouchPhase::Ended &&
          old.fingerId == contact.fingerId && !isEndingNow(old.fingerId)) {
        found = p;
        break;
      }
    }
    if (found >= 0) {
      matched[static_cast<std::size_t>(found)] = true;
      const Vector2 delta = contact.position - previous[static_cast<std::size_t>(found)].position;
      TouchPhase phase = TouchPhase::Stationary;
      if (!contact.down) {
        phase = TouchPhase::Ended;
      } else if (delta.x != 0.0f || delta.y != 0.0f) {
        phase = TouchPhase::Moved;
      }
      add(Touch{contact.fingerId, contact.position, delta, phase});
    } else {
      add(Touch{contact.fingerId, contact.position, Vector2(), TouchPhase::Began});
      if (!contact.down && state.pendingEndedCount < InputFrame::kMaxContacts) {
        state.pendingEnded[static_cast<std::size_t>(state.pendingEndedCount++)] =
            Touch{contact.fingerId, contact.position, Vector2(), TouchPhase::Ended};
      }
    }
  }

  // A finger the source stopped reporting has been lifted where it last was.
  for (int p = 0; p < previousCount; ++p) {
    const Touch& old = previous[static_cast<std::size_t>(p)];
    if (!matched[static_cast<std::size_t>(p)] && old.phase != TouchPhase::Ended &&
        !isEndingNow(old.fingerId)) {
      add(Touch{old.fingerId, old.position, Vector2(), TouchPhase::Ended});
    }
  }
  state.touchCount = count;
}

void LatchAxes(State& state, float deltaTime) {
  for (std::size_t i = 0; i < kAxes.size(); ++i) {
    const AxisDefinition& axis = kAxes[i];
    if (axis.kind != AxisKind::Keys) continue;
    float& value = state.axisValues[i];
    const float raw = RawKeyValue(axis);
    if (raw != 0.0f) {
      if (axis.snap && value * raw < 0.0f) value = 0.0f;
      value = MoveTowards(value, raw, axis.sensitivity * deltaTime);
    } else {
      value = MoveTowards(value, 0.0f, axis.gravity * deltaTime);
    }
  }
}

}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) {
  auto& state = Current();
  state.source = std::move(source);
  const Vector2 pointer = state.incoming.pointerPosition;
  state.incoming = InputFrame{};
  state.incoming.pointerPosition = pointer;
  state.pointerKnown = false;
}

void Input::NewFrame(float unscaledDeltaTime) {
  auto& state = Current();
  const float deltaTime =
      std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;

  ClearEvents(state.incoming);
  if (state.source) state.source->Poll(state.incoming);
  const InputFrame& in = state.incoming;

  for (std::size_t b = 0; b < state.buttons.size(); ++b) {
    state.buttons[b].Step(in.buttonHeld[b], in.buttonPressed[b], in.buttonReleased[b]);
  }
  for (std::size_t k = 1; k < kKeyCodeCount; ++k) {
    state.keys[k].Step(in.keyHeld[k], in.keyPressed[k], in.keyReleased[k]);
  }

  // The first position after a (new) source is where the pointer starts, not a movement.
  state.pointerDelta = state.pointerKnown ? in.pointerPosition - state.pointer : Vector2();
  state.pointer = in.pointerPosition;
  state.pointerKnown = true;
  state.scroll = std::isfinite(in.scrollDelta) ? in.scrollDelta : 0.0f;

  LatchTouches(state);
  LatchAxes(state, deltaTime);
}

bool Input::GetMouseButtonDown(int button) {
  const Latch* latch = ButtonLatch(button);
  return latch != nullptr && latch->down;
}

bool Input::GetMouseButton(int button) {
  const Latch* latch = ButtonLatch(button);
  return latch != nullptr && latch->held;
}

bool Input::GetMouseButtonUp(int button) {
  const Latch* latch = ButtonLatch(button);
  return latch != nullptr && latch->up;
}

Vector3 Input::MousePosition() { return Vector3(Current().pointer, 0.0f); }
Vector2 Input::MousePosition2D() { return Current().pointer; }

int Input::TouchCount() { return Current().touchCount; }

Touch Input::GetTouch(int index) {
  auto& state = Current();
  if (index < 0 || index >= state.touchCount) {
    if (!state.reportedBadTouch) {
      state.reportedBadTouch = true;
      Log::Error("Input: no touch at index " + std::to_string(index));
    }
    return Touch{};
  }
  return state.touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) {
  const Latch* latch = KeyLatch(key);
  return latch != nullptr && latch->down;
}

bool Input::GetKey(KeyCode key) {
  const Latch* latch = KeyLatch(key);
  return latch != nullptr && latch->held;
}

bool Input::GetKeyUp(KeyCode key) {
  const Latch* latch = KeyLatch(key);
  return latch != nullptr && latch->up;
}

float Input::GetAxis(std::string_view name) {
  const int index = FindAxis(name);
  if (index < 0) return 0.0f;
  const auto& state = Current();
  const AxisDefinition& axis = kAxes[static_cast<std::size_t>(index)];
  switch (axis.kind) {
    case AxisKind::PointerX: return state.pointerDelta.x * kPointerSensitivity;
    case AxisKind::PointerY: return state.pointerDelta.y * kPointerSensitivity;
    case AxisKind::ScrollWheel: return state.scroll * kPointerSensitivity;
    case AxisKind::Keys: break;
  }
  const float value = state.axisValues[static_cast<std::size_t>(index)];
  return std::fabs(value) < axis.dead ? 0.0f : value;
}

float Input::GetAxisRaw(std::string_view name) {
  const int index = FindAxis(name);
  if (index < 0) return 0.0f;
  const AxisDefinition& axis = kAxes[static_cast<std::size_t>(index)];
  if (axis.kind != AxisKind::Keys) return GetAxis(name);
  return RawKeyValue(axis);
}

bool Input::GetButton(std::string_view name) {
  const int index = FindAxis(name);
  return index >= 0 &&
         AnyLatch(kAxes[static_cast<std::size_t>(index)], [](const Latch& l) { return l.held; });
}

bool Input::GetButtonDown(std::string_view name) {
  const int index = FindAxis(name);
  return index >= 0 &&
         AnyLatch(kAxes[static_cast<std::size_t>(index)], [](const Latch& l) { return l.down; });
}

bool Input::GetButtonUp(std::string_view name) {
  const int index = FindAxis(name);
  return index >= 0 &&
         AnyLatch(kAxes[static_cast<std::size_t>(index)], [](const Latch& l) { return l.up; });
}

void Input::ResetForTests() { Current() = State{}; }

}  // namespace engine
