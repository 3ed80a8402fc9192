#pragma once

namespace engine {

// How scene fog grows with distance; the numbers are what fog shaders receive.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

}  // namespace engine
