#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/EngineModule.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Canvas;
class LayoutGroup;
class RectTransform;
class Selectable;

// The UI canvas's part of the frame. In the runtime's layout phase (after the
// LateUpdate calls) it brings every enabled root canvas up to date in a fixed
// order: canvas scalers and screen placement, rectangles, pending layout
// rebuilds, selectable tints, then meshes and draw lists; the immediate-mode
// GUI pass follows. Of the rectangles it places only those linked under a
// parent or moved among their siblings since the last pass (a canvas enabled
// or newly a root: its whole tree); the setters place the rest as they
// change. It also keeps the lists of enabled canvases, layout groups and
// selectables. It adds itself to the runtime when a canvas, an event system
// or an immediate-mode callback first needs it.
class UISystem : public EngineModule {
 public:
  static UISystem& Get();

  void OnLayout() override;
  // Everything but the immediate-mode pass; the deltas advance colour fades.
  void UpdateCanvases(float scaledDelta, float unscaledDelta);
  // Adds the module to the runtime (again, after a runtime reset).
  void EnsureRegistered();

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  void AddLayoutGroup(LayoutGroup& group);
  void RemoveLayoutGroup(LayoutGroup& group);
  void AddSelectable(Selectable& selectable);
  void RemoveSelectable(Selectable& selectable);
  const std::vector<Selectable*>& Selectables() const { return selectables_; }
  std::uint64_t NextEnableOrder() { return ++enableCounter_; }

  // A rectangle was linked under a parent (or among a scene's roots) or
  // moved among its siblings: the next pass places it, and the canvases
  // above it walk their trees again.
  void RectLinked(RectTransform& rect);

  // What the last pass did, for tests and benchmarks: subtrees of
  // rectangles it placed, canvases that walked their trees, draw lists built
  // whole, and graphics rewritten in place in a list that kept its layout.
  struct PassCounts {
    int placedTrees = 0;
    int walkedCanvases = 0;
    int rebuiltLists = 0;
    int rewrittenGraphics = 0;
  };
  const PassCounts& LastPass() const { return lastPass_; }
  // For the canvases, while the pass runs.
  PassCounts& CurrentPass() { return lastPass_; }

  void ResetForTests();

 private:
  UISystem();

  // Places the rectangles linked since the last pass that stand in the tree
  // of a root canvas laid out in this pass.
  void PlaceLinkedRects();

  std::vector<Canvas*> canvases_;
  std::vector<ObjectRef<RectTransform>> linkedRects_;
  PassCounts lastPass_;
  std::vector<Canvas*> roots_;
  std::vector<LayoutGroup*> layoutGroups_;
  std::vector<Selectable*> selectables_;
  std::uint64_t enableCounter_ = 0;
  bool updating_ = false;
};

}  // namespace engine
