#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

template <class T>
void AddTo(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

UISystem::UISystem() {
  // The runtime's tables are made first, so they outlive this module at exit.
  (void)Runtime::InFrame();
  StaticResets::Register([] { UISystem::Get().ResetForTests(); });
}

UISystem& UISystem::Get() {
  static UISystem system;
  return system;
}

void UISystem::EnsureRegistered() { Runtime::AddModule(*this); }

void UISystem::OnLayout() {
  UpdateCanvases(Time::DeltaTime(), Time::UnscaledDeltaTime());
  ImmediateGui::RunFrame();
}

void UISystem::UpdateCanvases(float scaledDelta, float unscaledDelta) {
  // A layout callback that forces another update would recurse without end.
  if (updating_) return;
  updating_ = true;
  lastPass_ = PassCounts();
  roots_.clear();
  for (Canvas* canvas : canvases_) {
    if (canvas->IsRootCanvas()) {
      roots_.push_back(canvas);
    } else {
      canvas->MarkNotRoot();
    }
  }
  for (Canvas* canvas : roots_) {
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
      scaler->Handle();
    }
    canvas->UpdateRootLayout();
  }
  PlaceLinkedRects();
  for (LayoutGroup* group : layoutGroups_) group->CheckForChanges();
  LayoutRebuilder::RebuildPending();
  for (Selectable* selectable : selectables_) selectable->RefreshState();
  std::uint64_t atlases = Font::AtlasGeneration();
  for (Canvas* canvas : roots_) canvas->UpdateGeometry(scaledDelta, unscaledDelta);
  // A text that grew a font's atlas freed the texture the canvases before it
  // drew with; they build their lists again against the new one. Each pass
  // only adds glyphs, so a few passes settle it.
  for (int pass = 0; pass < 4 && Font::AtlasGeneration() != atlases; ++pass) {
    atlases = Font::AtlasGeneration();
    for (Canvas* canvas : roots_) canvas->UpdateGeometry(0.0f, 0.0f);
  }
  updating_ = false;
}

void UISystem::RectLinked(RectTransform& rect) {
  // Templates are never drawn.
  if (rect.GetGameObject() == nullptr || rect.GetGameObject()->IsTemplate()) return;
  // The canvases above the new place draw the element, or draw it in
  // another order; the ones it left were told before it moved.
  Canvas::MarkTreeChanged(&rect);
  // While no canvas is enabled there is nothing to place: a canvas places
  // its whole tree when it is enabled.
  if (canvases_.empty()) return;
  linkedRects_.emplace_back(&rect);
}

void UISystem::PlaceLinkedRects() {
  // Placing links nothing, but an index stays valid if it ever did.
  for (std::size_t i = 0; i < linkedRects_.size(); ++i) {
    RectTransform* rect = linkedRects_[i].Get();
    if (rect == nullptr) continue;
    // Placed as the root canvas's walk would place it: through an unbroken
    // line of rectangles up to the root.
    bool inRoot = false;
    for (const RectTransform* up = rect; up != nullptr && !inRoot; up = up->ParentRect()) {
      const Canvas* canvas = up->Parts().canvas;
      inRoot = canvas != nullptr && canvas->LaidOutAsRoot();
    }
    if (!inRoot) continue;
    rect->ForceUpdateRectTransforms();
    ++lastPass_.placedTrees;
  }
  linkedRects_.clear();
}

void UISystem::AddCanvas(Canvas& canvas) {
  EnsureRegistered();
  AddTo(canvases_, &canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) { RemoveFrom(canvases_, &canvas); }

void UISystem::AddLayoutGroup(LayoutGroup& group) { AddTo(layoutGroups_, &group); }

void UISystem::RemoveLayoutGroup(LayoutGroup& group) { RemoveFrom(layoutGroups_, &group); }

void UISystem::AddSelectable(Selectable& selectable) { AddTo(selectables_, &selectable); }

void UISystem::RemoveSelectable(Selectable& selectable) { RemoveFrom(selectables_, &selectable); }

void UISystem::ResetForTests() {
  canvases_.clear();
  roots_.clear();
  linkedRects_.clear();
  layoutGroups_.clear();
  selectables_.clear();
  enableCounter_ = 0;
  updating_ = false;
  LayoutRebuilder::ResetForTests();
  ImmediateGui::ResetForTests();
}

}  // namespace engine
