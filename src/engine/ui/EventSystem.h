#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// The scene data of a EventSystem, copied whole with it.
struct EventSystemSettings {
  int dragThreshold_ = 10;
};

// Routes the primary pointer (mouse button 0 or the first finger, read from
// Input in this component's Update) to UI elements, and keeps the selected
// object. Each frame: the pointer's ray cast, then press (pointer-down to
// the nearest handler above the topmost hit, selection moved), release
// (pointer-up to whatever got the down; a click only when released over the
// same handler and no drag took over), enter and exit along the hierarchy,
// and drags (begin once the pointer moved PixelDragThreshold pixels, then
// drag while it moves, end on release). The last enabled event system is the
// current one.
class EventSystem : public ComponentClone<EventSystem>, protected EventSystemSettings {
 public:
  static constexpr float kDoubleClickTime = 0.3f;

  EventSystem() = default;
  EventSystem(const EventSystem& other);
  ~EventSystem() override;

  // The event system in charge, or null.
  static EventSystem* Current();

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old selection and select to the new one.
  void SetSelectedGameObject(GameObject* selected, PointerEventData* eventData = nullptr);
  bool AlreadySelecting() const { return selecting_; }

  // Every raycast-target graphic under eventData.position, topmost first:
  // overlay canvases above camera and world-space ones, then higher sorting
  // order, then (world space) nearer, then later in drawing order. Graphics
  // that are disabled, on inactive objects, under a canvas group that does
  // not block raycasts, or clipped away by a rect mask are not hit.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  // True when the pointer was over a UI element at the last update.
  bool IsPointerOverGameObject() const { return currentHit_.Get() != nullptr; }

  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // The primary pointer's state as of the last update (objects destroyed
  // since then read as null).
  const PointerEventData& PointerData() {
    Revalidate();
    return pointer_;
  }

  // One frame of the pointer: where it is and whether it went down or up
  // this frame (Update feeds it from Input).
  void ProcessPointer(Vector2 position, bool pressed, bool released);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RaycastCanvas(Canvas& canvas, RectTransform& rect, Vector2 point, bool blocks, int& depth,
                     std::vector<RaycastResult>& results);
  void Press(GameObject* over);
  void Release(GameObject* over);
  void Move(GameObject* over);
  void Drag();
  // Pointer fields of objects destroyed since the last frame read as null.
  void Revalidate();
  void Remember();

  PointerEventData pointer_{this};
  std::vector<RaycastResult> hits_;
  ObjectRef<GameObject> selected_;
  ObjectRef<GameObject> press_;
  ObjectRef<GameObject> rawPress_;
  ObjectRef<GameObject> enter_;
  ObjectRef<GameObject> drag_;
  std::vector<ObjectRef<GameObject>> hovered_;
  ObjectRef<GameObject> lastPress_;
  // What the kept ray cast results name, so results naming freed objects are cleared.
  ObjectRef<GameObject> currentHit_;
  ObjectRef<Canvas> currentCanvas_;
  ObjectRef<GameObject> pressHit_;
  ObjectRef<Canvas> pressCanvas_;
  bool held_ = false;
  bool hasPosition_ = false;
  bool selecting_ = false;
};

}  // namespace engine
