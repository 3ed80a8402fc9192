/*
 * Supplies the base trigger with its parameter id, hashed once.
 */
#include "game/actors/HurtDetectorR.h"

#include "engine/animation/Animator.h"

int HurtDetectorR::ParameterId() const {
  static const int id = engine::Animator::StringToHash(kParameter);
  return id;
}
