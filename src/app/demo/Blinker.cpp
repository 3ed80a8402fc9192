/*
 * Runs an endless sequence that flips the target's active state after each wait.
 */
#include "app/demo/Blinker.h"

#include <string>

#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/WaitForSeconds.h"

void Blinker::OnEnable() { blinkRoutine_ = StartSequence(Blink()); }

engine::Sequence Blinker::Blink() {
  while (true) {
    co_await engine::WaitForSeconds(interval);
    if (target != nullptr) target->SetActive(!target->ActiveSelf());
    // Counts every elapsed interval, even while no target is set.
    ++blinks_;
  }
}

void Blinker::OnApplicationQuit() { engine::Summary::Set("blinks", std::to_string(blinks_)); }

