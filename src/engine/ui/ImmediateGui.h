#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/GUIStyle.h"

namespace engine {

// The immediate-mode pass for development displays: every frame, after the
// canvases, the draw list is cleared and each callback runs and draws what it
// wants this frame. Rectangles are in GUI coordinates: screen pixels from the
// top-left corner, y down. The draw list is in screen pixels like an overlay
// canvas (origin bottom-left) and is drawn over everything; headless runs only
// record it. Labels use the engine's default font.
class ImmediateGui {
 public:
  ImmediateGui() = delete;

  static ActionId Add(std::function<void()> callback);
  static void Remove(ActionId id);

  // Draws text in the rectangle with the style; only inside a pass.
  static void Label(const Rect& rect, std::string_view text, const GUIStyle& style);

  // Runs one pass (the UI module calls it after the canvases).
  static void RunFrame();
  static bool InPass();
  // What the last pass drew; its batches sample the default font's atlas.
  static const CanvasDrawList& DrawList();
  // Number of labels the last pass drew.
  static int LabelCount();

  static void ResetForTests();
};

}  // namespace engine
