#pragma once

class MapScreen;
class OrthoView;

// Connects the map screen to the view's planet the way every scene driver
// does: drags turn the planet, the previous and next buttons switch it,
// every place it selects shows on the screen, the screen's marker sets the
// selection line, and leaving the map puts the planet and its blind away.
class MapLink {
 public:
  MapLink() = delete;

  // Once per scene; skipped when the view has no planet. The connections end with the view.
  static void Connect(OrthoView& view, MapScreen& screen);
};
