#pragma once

class GiftBoxScreen;
class GoldInfo;
class OrthoView;

// Connects the bonus game's screen to the view's gift box grid the way every
// scene driver does: fresh keys reach the grid, each opened box spends a key
// on the screen, and a gold box flies its coins into the counter.
class GiftBoxLink {
 public:
  GiftBoxLink() = delete;

  // Once per scene; skipped when the view has no grid. The connections end with the view.
  static void Connect(OrthoView& view, GiftBoxScreen& screen, GoldInfo& goldInfo);
};
