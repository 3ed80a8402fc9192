/*
 * Hashes the parameter name on first use and keeps the id.
 */
#include "game/actors/HurtDetectorL.h"

#include "engine/animation/Animator.h"

int HurtDetectorL::ParameterId() const {
  static const int id = engine::Animator::StringToHash(kParameter);
  return id;
}
