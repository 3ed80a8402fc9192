#pragma once

// What development builds add to the game scene: the frame-rate display and
// the tuning panel on a canvas of their own, the panel folded away behind a
// small "Tune" button in the top right corner.
class DevToolsContent {
 public:
  DevToolsContent() = delete;

  static constexpr const char* kCanvasName = "DevTools";
  static constexpr const char* kToggleName = "TuneButton";
  static constexpr const char* kPanelName = "TestModule";
  // The panel's own words on how long its edits last.
  static constexpr const char* kNote = "Tuning edits last until the game restarts.";

  static void Build();
};
