#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IngameUI;

// Gives the play screen's layout its game classes: the result popups and
// their parts found by child name, the ranking rows placed one under the
// other, the buttons' looping invitation clips and the next-world widget's
// clips; and builds the in-game UI, the play screen over the match HUD.
class PlayScreenContent {
 public:
  PlayScreenContent() = delete;

  static constexpr int kRankingRows = 10;
  static constexpr float kRowPitch = 38.0f;
  // Drawn over the HUD's two canvases.
  static constexpr int kSortingOrder = 20;

  // Adds the popups' components to a loaded "PlayScreen" layout (template or
  // not) and points the PlayScreen, which must be on its root, at them.
  static void Wire(engine::GameObject& screen);
  // The holder of the in-game scene: the world HUD and play overlay, and
  // over them the play screen with its popups pointed at the HUD. Inactive
  // until the caller activates it.
  static IngameUI* BuildIngameUI(engine::Transform* parent = nullptr);
};
