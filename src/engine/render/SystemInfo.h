#pragma once

namespace engine {

// What the graphics device can do, as image effects and water shaders ask it.
// The desktop back end fills it in at start-up; tests set it to reach the
// fallback paths.
class SystemInfo {
 public:
  SystemInfo() = delete;

  struct Capabilities {
    bool imageEffects = true;
    bool depthTextures = true;
    bool halfFloatTextures = true;
    bool computeShaders = false;
    // Shader model times ten (30 = model 3.0).
    int graphicsShaderLevel = 30;
  };

  static bool SupportsImageEffects();
  static bool SupportsDepthTextures();
  static bool SupportsHalfFloatTextures();
  static bool SupportsComputeShaders();
  static int GraphicsShaderLevel();

  static const Capabilities& Current();
  static void SetCapabilities(const Capabilities& capabilities);
  // Back to the defaults above.
  static void Reset();
};

}  // namespace engine
