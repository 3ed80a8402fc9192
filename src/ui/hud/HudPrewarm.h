#pragma once

namespace engine {
class GameObject;
}  // namespace engine

// Builds the meshes of a HUD object's graphics once while the HUD is made,
// with texts as long as play will show, so that showing it during play
// finds its buffers already grown and allocates nothing.
class HudPrewarm {
 public:
  HudPrewarm() = delete;

  // Every graphic under root, active or not; texts are put back as they
  // were. With wakeInactive the inactive parts are switched on once and off
  // again, so that their first-enable work is done too.
  static void Graphics(engine::GameObject& root, bool wakeInactive = false);
};
