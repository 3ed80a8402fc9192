#pragma once

namespace engine {

// The shaders of see-through and glowing surfaces that scenes ask for by
// name beside the built-in "Standard", "Unlit/Color" and "Unlit/Texture":
//   "Particles/Additive"       _TintColor (×2, so grey 0.5 leaves colours as
//   "Particles/Alpha Blended"   they are) and _MainTex, transparent queue
//   "Unlit/Transparent"        _Color and _MainTex, transparent queue
// The renderer adds light for additive shaders and blends the others by
// alpha. Register is idempotent; the program runs it at start-up, tests
// after a reset.
class EffectShaders {
 public:
  EffectShaders() = delete;

  static void Register();
};

}  // namespace engine
