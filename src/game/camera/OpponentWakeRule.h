#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// The rule that wakes the opponents coming into the camera's view and puts to
// sleep those that leave it, over any actor list and any view test.
class OpponentWakeRule {
 public:
  // Opponents woken at once near the view; more are sent elsewhere.
  static constexpr int MaxWakeCount = 4;

  OpponentWakeRule() = delete;

  // Counting the living ones in array order into count (reset first), those
  // for which inside(position) is false are hidden and stopped; a sleeping
  // one inside wakes while at most MaxWakeCount count as inside, and is sent
  // to startPoint() otherwise. Actor has IsAlive, StopMove(),
  // StartAutoMove(bool, bool) and SetPosition(Vector3); hide is called with
  // each one put to sleep.
  template <class Actor, class Inside, class StartPoint, class Hide>
  static void Apply(const std::vector<Actor*>& actors, int& count, Inside&& inside, StartPoint&& startPoint,
                    Hide&& hide);
};

template <class Actor, class Inside, class StartPoint, class Hide>
void OpponentWakeRule::Apply(const std::vector<Actor*>& actors, int& count, Inside&& inside, StartPoint&& startPoint,
                             Hide&& hide) {
  count = 0;
  for (Actor* actor : actors) {
    if (actor == nullptr || !actor->IsAlive) continue;
    engine::GameObject* object = actor->GetGameObject();
    if (!inside(actor->GetTransform()->Position())) {
      --count;
      if (object->ActiveSelf()) hide(actor);
      actor->StopMove();
      continue;
    }
    ++count;
    if (object->ActiveSelf()) continue;
    if (count > MaxWakeCount) {
      const engine::Vector2 point = startPoint();
      actor->SetPosition(engine::Vector3(point.x, point.y, 0.0f));
    } else {
      object->SetActive(true);
      actor->StartAutoMove(false, true);
    }
  }
}
