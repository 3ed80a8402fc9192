/*
 * Lists the kinds of light source a Light can be.
 */
#pragma once

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

}  // namespace engine
