#pragma once

namespace engine {

// How a canvas is placed and drawn: over everything in screen pixels, in
// front of a camera at a set distance, or as an object of the scene.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

}  // namespace engine
