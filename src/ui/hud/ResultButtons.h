#pragma once

namespace engine {
class Button;
}  // namespace engine

// Switches a result button's press feedback and, when asked, its looping
// clip, so a button that no longer counts stops inviting a press.
void SetResultButtonAnimations(engine::Button* button, bool enabled, bool withClip);
