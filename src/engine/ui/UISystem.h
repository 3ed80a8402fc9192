#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/EngineModule.h"

namespace engine {

class Canvas;
class LayoutGroup;
class Selectable;

// The UI canvas's part of the frame. In the runtime's layout phase (after the
// LateUpdate calls) it brings every enabled root canvas up to date in a fixed
// order: canvas scalers and screen placement, rectangles, pending layout
// rebuilds, selectable tints, then meshes and draw lists; the immediate-mode
// GUI pass follows. It also keeps the lists of enabled canvases, layout
// groups and selectables. It adds itself to the runtime when a canvas, an
// event system or an immediate-mode callback first needs it.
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

  void ResetForTests();

 private:
  UISystem();

  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::vector<LayoutGroup*> layoutGroups_;
  std::vector<Selectable*> selectables_;
  std::uint64_t enableCounter_ = 0;
  bool updating_ = false;
};

}  // namespace engine
