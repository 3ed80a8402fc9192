// Every test binary runs without a display or a sound card: SDL's offscreen
// video (Mesa's llvmpipe) and dummy audio, unless the caller chose others.
// Set before main, so that no test sees SDL start on another driver.

#include <cstdlib>

namespace {

const bool environmentSet = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
