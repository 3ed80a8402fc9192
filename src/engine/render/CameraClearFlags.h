#pragma once

namespace engine {

// What a camera fills its view with before drawing the scene.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

}  // namespace engine
