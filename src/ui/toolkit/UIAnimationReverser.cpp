/*
 * Drives a list of animations as one group, starting each in reverse or restarting each by
 * switching its object off and on.
 */
#include "ui/toolkit/UIAnimationReverser.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

void UIAnimationReverser::StartAnimation() {
  // By index: an animation's start may run code that edits the list.
  for (std::size_t i = 0; i < animations.size(); ++i) {
    if (UIAnimation* animation = animations[i].Get()) animation->StartAnimation(true, false, nullptr);
  }
}

void UIAnimationReverser::StopAnimation() {
  for (std::size_t i = 0; i < animations.size(); ++i) {
    UIAnimation* animation = animations[i].Get();
    if (animation == nullptr) continue;
    engine::GameObject* object = animation->GetGameObject();
    // Inactive objects must be skipped, as the SetActive(true) below would otherwise switch on one
    // that was off.
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    object->SetActive(false);
    object->SetActive(true);
  }
}

