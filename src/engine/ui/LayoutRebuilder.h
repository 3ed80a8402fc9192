#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {

class RectTransform;

// Runs layout over a subtree in a fixed order: every layout element's input
// is calculated children first, then every controller sets its rectangles
// parents first (self-sizing controllers before layout groups on the same
// object); horizontal completely before vertical. Marking an element for
// rebuild climbs to the outermost layout group above it, so a change inside
// nested groups lays out all of them; the rebuilds run in the UI pass.
class LayoutRebuilder {
 public:
  LayoutRebuilder() = delete;

  static void MarkLayoutForRebuild(RectTransform& rect);
  // Lays the subtree of root out now.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Runs the rebuilds marked so far (the UI pass calls it).
  static void RebuildPending();
  static bool IsPending(const RectTransform& rect);

  static void ResetForTests();
};

}  // namespace engine
