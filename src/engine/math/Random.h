#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The game's one random source: a seedable xoshiro128** generator that gives
// the same sequence on every machine, with queues of scripted values so tests
// can steer each draw. Main thread only. Starts from a fixed seed; call
// InitState to vary it.
class Random {
 public:
  Random() = delete;

  static void InitState(std::uint32_t seed);

  // An int in [min, max): max is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // A float between min and max, both ends included, in either order.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included.
  static float Value();

  // Uniform over the disc / ball of radius 1, and over the sphere's surface.
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  // A rotation drawn uniformly from all rotations.
  static Quaternion RotationUniform();

  // Queues values the next int Range calls return, as given, before the
  // generator is asked again (every int Range call takes one, even when
  // max <= min).
  static void ScriptInts(std::initializer_list<int> values);
  // Likewise for float Range and Value. The shape draws above always use the generator.
  static void ScriptFloats(std::initializer_list<float> values);
  // Drops the scripted values and re-seeds with the default seed.
  static void ResetForTests();
};

}  // namespace engine
