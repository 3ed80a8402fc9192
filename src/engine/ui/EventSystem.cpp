/*
 * Turns one pointer sample per frame into event calls on UI objects. ProcessPointer casts a ray
 * through the root canvases, takes the front hit, and hands its object to Press, Release, Move and
 * Drag, which share pointer_ and held_. Handlers may destroy objects, so pointer_'s raw pointers
 * are backed between frames by ObjectRefs: Remember stores them at the end of a frame and
 * Revalidate reads them back at the start of the next. Enabled systems sit in one static list
 * whose last entry is in charge.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StableInsertionSort.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Enabled systems in the order they were enabled. The first call also registers a reset that
// empties the list; the reset calls this function again, which is fine only because it runs after
// the static is built.
std::vector<EventSystem*>& EnabledSystems() {
  static std::vector<EventSystem*> systems = [] {
    StaticResets::Register([] { EnabledSystems().clear(); });
    return std::vector<EventSystem*>{};
  }();
  return systems;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (Transform* t = a->GetTransform(); t != nullptr; t = t->Parent()) {
    if (b->GetTransform()->IsChildOf(*t)) return t->GetGameObject();
  }
  return nullptr;
}

// Strict ordering for the sort, true when a lies in front of b. Two hits in one canvas go straight
// to depth. Distance counts only between camera canvases of equal sorting order, and whatever
// still ties keeps its canvas order because the sort is stable.
bool Above(const RaycastResult& a, const RaycastResult& b) {
  const bool overlayA = a.canvas->EventCamera() == nullptr;
  const bool overlayB = b.canvas->EventCamera() == nullptr;
  if (overlayA != overlayB) return overlayA;
  if (a.canvas != b.canvas) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (!overlayA && a.distance != b.distance) return a.distance < b.distance;
  }
  return a.depth > b.depth;
}

}  // namespace

// Only the settings are copied. Pointer state, selection and held press start empty, and the copy
// joins the list of enabled systems in its own OnEnable.
EventSystem::EventSystem(const EventSystem& other) : ComponentClone<EventSystem>(other), EventSystemSettings(other) {}

EventSystem::~EventSystem() {
  auto& systems = EnabledSystems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

EventSystem* EventSystem::Current() {
  const auto& systems = EnabledSystems();
  return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() {
  auto& systems = EnabledSystems();
  // Removing first keeps each system in the list once and moves a re-enabled one to the back,
  // where Current looks.
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  systems.push_back(this);
  UISystem::Get().EnsureRegistered();
  hits_.reserve(16);
  pointer_.hovered.reserve(16);
  hovered_.reserve(16);
}

void EventSystem::OnDisable() {
  auto& systems = EnabledSystems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
  // A press in progress ends without a click.
  Revalidate();
  if (pointer_.pointerPress != nullptr) {
    ExecuteEvents::Execute<IPointerUpHandler>(pointer_.pointerPress, pointer_,
                                              &IPointerUpHandler::OnPointerUp);
  }
  pointer_.pointerPress = pointer_.rawPointerPress = pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  held_ = false;
  // Stores the cleared press in the ObjectRefs too; otherwise the next Revalidate would copy the
  // old press back into pointer_.
  Remember();
}

void EventSystem::SetSelectedGameObject(GameObject* selected, PointerEventData* eventData) {
  if (selecting_) {
    Log::Error("Attempting to select " + (selected ? selected->Name() : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  GameObject* previous = selected_.Get();
  if (selected == previous) return;
  // While this is set, a select or deselect handler that tries to change the selection is refused
  // with an error. The old object still counts as selected during its OnDeselect, and the new one
  // already does during its OnSelect. Either may be null, since Execute ignores a null target.
  selecting_ = true;
  ExecuteEvents::Execute<IDeselectHandler>(previous, eventData, &IDeselectHandler::OnDeselect);
  selected_ = selected;
  ExecuteEvents::Execute<ISelectHandler>(selected, eventData, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    // Nested canvases are reached while walking their root, so starting from them as well would
    // report their graphics twice.
    if (!canvas->IsRootCanvas()) continue;
    RectTransform* rect = canvas->GetRectTransform();
    if (rect == nullptr) continue;
    int depth = 0;
    RaycastCanvas(*canvas, *rect, eventData.position, true, depth, results);
  }
  StableInsertionSort(results.begin(), results.end(), Above);
  for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

// Walks the tree depth first, parent before children, numbering enabled graphics in that order. A
// panel gets 0 and its two children 1 and 2, so the second child wins where all three overlap. The
// number rises even for a graphic that can't be hit, and blocks carries down whether the ancestors
// let the subtree be hit.
void EventSystem::RaycastCanvas(Canvas& canvas, RectTransform& rect, Vector2 point, bool blocks,
                                int& depth, std::vector<RaycastResult>& results) {
  GameObject* object = rect.GetGameObject();
  if (!object->ActiveInHierarchy()) return;
  if (object != canvas.GetGameObject()) {
    const Canvas* nested = object->GetComponent<Canvas>();
    if (nested != nullptr && !nested->Enabled()) return;
  }
  const Camera* camera = canvas.EventCamera();
  if (const CanvasGroup* group = object->GetComponent<CanvasGroup>(); group && group->Enabled()) {
    // A group that ignores its parents starts afresh: if it blocks raycasts, its graphics can be
    // hit even under a parent group that does not.
    blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
  }
  if (const RectMask2D* mask = object->GetComponent<RectMask2D>(); mask && mask->Enabled()) {
    // Nothing below a mask is hit outside it (depths still count, to match drawing).
    if (!RectTransformUtility::RectangleContainsScreenPoint(rect, point, camera)) blocks = false;
  }
  if (Graphic* graphic = object->GetComponent<Graphic>(); graphic && graphic->Enabled()) {
    const int myDepth = depth++;
    if (blocks && graphic->RaycastTarget() && graphic->Raycast(point, camera)) {
      RaycastResult hit;
      hit.gameObject = object;
      hit.graphic = graphic;
      hit.canvas = &canvas;
      hit.depth = myDepth;
      hit.sortingOrder = canvas.SortingOrder();
      hit.screenPosition = point;
      Vector3 world;
      if (RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point, camera, world)) {
        hit.worldPosition = world;
        if (camera != nullptr) {
          // Depth along the camera's view direction, not the straight-line length, so it goes
          // negative for points behind the camera.
          hit.distance = Vector3::Dot(world - camera->GetTransform()->Position(),
                                      camera->GetTransform()->Forward());
        }
      }
      // Behind the camera is not under the pointer.
      if (camera == nullptr || hit.distance >= 0.0f) results.push_back(hit);
    }
  }
  for (int i = 0, n = rect.ChildCount(); i < n; ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) {
      RaycastCanvas(canvas, *child, point, blocks, depth, results);
    }
  }
}

// Copies the ObjectRefs into pointer_, so a destroyed object becomes null or drops out of the
// hovered list. A ray cast result is cleared when either its object or its canvas is gone. It has
// to run before anything follows the raw pointers of an earlier frame.
void EventSystem::Revalidate() {
  if (!currentHit_ || !currentCanvas_) pointer_.pointerCurrentRaycast.Clear();
  if (!pressHit_ || !pressCanvas_) pointer_.pointerPressRaycast.Clear();
  pointer_.pointerPress = press_.Get();
  pointer_.rawPointerPress = rawPress_.Get();
  pointer_.pointerEnter = enter_.Get();
  pointer_.pointerDrag = drag_.Get();
  std::erase_if(hovered_, [](const ObjectRef<GameObject>& ref) { return ref.Get() == nullptr; });
  pointer_.hovered.clear();
  for (const auto& ref : hovered_) pointer_.hovered.push_back(ref.Get());
}

void EventSystem::Remember() {
  currentHit_ = pointer_.pointerCurrentRaycast.gameObject;
  currentCanvas_ = pointer_.pointerCurrentRaycast.canvas;
  pressHit_ = pointer_.pointerPressRaycast.gameObject;
  pressCanvas_ = pointer_.pointerPressRaycast.canvas;
  press_ = pointer_.pointerPress;
  rawPress_ = pointer_.rawPointerPress;
  enter_ = pointer_.pointerEnter;
  drag_ = pointer_.pointerDrag;
  hovered_.clear();
  for (GameObject* object : pointer_.hovered) hovered_.emplace_back(object);
}

void EventSystem::Update() {
  // Only the system in charge reads the input, so several enabled ones do not deliver the same
  // press twice.
  if (Current() != this) return;
  ProcessPointer(Input::MousePosition2D(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
}

void EventSystem::ProcessPointer(Vector2 position, bool pressed, bool released) {
  Revalidate();
  // The first sample has no earlier position to compare with, so its delta is zero instead of a
  // jump from the origin.
  pointer_.delta = hasPosition_ ? position - pointer_.position : Vector2::Zero();
  pointer_.position = position;
  hasPosition_ = true;
  RaycastAll(pointer_, hits_);
  if (hits_.empty()) {
    pointer_.pointerCurrentRaycast.Clear();
  } else {
    pointer_.pointerCurrentRaycast = hits_.front();
  }
  GameObject* over = pointer_.pointerCurrentRaycast.gameObject;
  // Press sets held_, so a press and a release in the same frame both get through, in that order.
  // A release with no press seen by this system is ignored.
  if (pressed) Press(over);
  if (released && held_) Release(over);
  Move(over);
  Drag();
  Remember();
}

void EventSystem::Press(GameObject* over) {
  held_ = true;
  pointer_.eligibleForClick = true;
  pointer_.delta = Vector2::Zero();
  pointer_.dragging = false;
  pointer_.useDragThreshold = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
  pointer_.used = false;

  // Pressing somewhere else ends the selection; a selectable pressed selects itself.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  // Runs before the pointer-down goes out, so an object that selects itself in OnPointerDown is
  // not deselected again. Pressing a child of the selected object keeps the selection, as the
  // handler search climbs to it.
  if (selectable != selected_.Get()) SetSelectedGameObject(nullptr, &pointer_);

  GameObject* pressedHandler =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, pointer_, &IPointerDownHandler::OnPointerDown);
  // An object that handles clicks but not pointer-down is still recorded as pressed, because
  // Release compares the click handler with pointerPress.
  if (pressedHandler == nullptr) pressedHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

  const float now = Time::UnscaledTime();
  // The gap is measured from the previous press, not the first of the series. With a limit of 0.3,
  // presses on one handler at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1.
  if (pressedHandler != nullptr && pressedHandler == lastPress_.Get() &&
      now - pointer_.clickTime < kDoubleClickTime) {
    ++pointer_.clickCount;
  } else {
    pointer_.clickCount = 1;
  }
  pointer_.clickTime = now;
  lastPress_ = pressedHandler;

  pointer_.pointerPress = pressedHandler;
  pointer_.rawPointerPress = over;
  pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (pointer_.pointerDrag != nullptr) {
    // Sent after useDragThreshold was set to true, so the handler can turn it off here and have
    // Drag begin without waiting for movement.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        pointer_.pointerDrag, pointer_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::Release(GameObject* over) {
  held_ = false;
  ExecuteEvents::Execute<IPointerUpHandler>(pointer_.pointerPress, pointer_, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // The click handler is looked up from what lies under the pointer now, so releasing over another
  // child of the pressed button still clicks it, while releasing outside does not.
  if (pointer_.pointerPress != nullptr && pointer_.pointerPress == clickHandler && pointer_.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(pointer_.pointerPress, pointer_,
                                                 &IPointerClickHandler::OnPointerClick);
  }
  if (pointer_.pointerDrag != nullptr && pointer_.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(pointer_.pointerDrag, pointer_, &IEndDragHandler::OnEndDrag);
  }
  pointer_.eligibleForClick = false;
  pointer_.pointerPress = nullptr;
  pointer_.rawPointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
}

void EventSystem::Move(GameObject* over) {
  GameObject* previous = pointer_.pointerEnter;
  if (over == previous) return;
  // Also taken when the entered object was destroyed: its ancestors may still be in the hovered
  // list, so they get an exit here and an enter again below if they lie above the new object.
  if (over == nullptr || previous == nullptr) {
    // Leaving everything: every hovered object gets its exit.
    for (GameObject* object : pointer_.hovered) {
      ExecuteEvents::Execute<IPointerExitHandler>(object, pointer_, &IPointerExitHandler::OnPointerExit);
    }
    pointer_.hovered.clear();
    pointer_.pointerEnter = nullptr;
    if (over == nullptr) return;
  }
  // Objects from the common ancestor upwards stay hovered and hear nothing. Moving from one button
  // to its sibling in a panel exits the first and enters the second, but leaves the panel alone.
  GameObject* root = CommonRoot(pointer_.pointerEnter, over);
  if (pointer_.pointerEnter != nullptr) {
    for (Transform* t = pointer_.pointerEnter->GetTransform(); t != nullptr; t = t->Parent()) {
      GameObject* object = t->GetGameObject();
      if (object == root) break;
      ExecuteEvents::Execute<IPointerExitHandler>(object, pointer_, &IPointerExitHandler::OnPointerExit);
      std::erase(pointer_.hovered, object);
    }
  }
  pointer_.pointerEnter = over;
  for (Transform* t = over->GetTransform(); t != nullptr; t = t->Parent()) {
    GameObject* object = t->GetGameObject();
    if (object == root) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(object, pointer_, &IPointerEnterHandler::OnPointerEnter);
    pointer_.hovered.push_back(object);
  }
}

void EventSystem::Drag() {
  if (!held_ || pointer_.pointerDrag == nullptr) return;
  if (!pointer_.dragging) {
    const float threshold = static_cast<float>(dragThreshold_);
    // Compares squares to avoid a root. With the default threshold of 10, a move of 6 across and 8
    // up gives 36 + 64 = 100 and begins the drag.
    const bool far = (pointer_.pressPosition - pointer_.position).SqrMagnitude() >= threshold * threshold;
    if (!pointer_.useDragThreshold || far) {
      ExecuteEvents::Execute<IBeginDragHandler>(pointer_.pointerDrag, pointer_, &IBeginDragHandler::OnBeginDrag);
      pointer_.dragging = true;
    }
  }
  if (!pointer_.dragging) return;
  // A drag takes over the press: the pressed element gets its up and no click.
  if (pointer_.pointerPress != nullptr && pointer_.pointerPress != pointer_.pointerDrag) {
    // When one object handles both the press and the drag, this is skipped, so it keeps its press
    // and gets its pointer-up in Release.
    ExecuteEvents::Execute<IPointerUpHandler>(pointer_.pointerPress, pointer_, &IPointerUpHandler::OnPointerUp);
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
  }
  if (pointer_.IsPointerMoving() && pointer_.pointerDrag != nullptr) {
    ExecuteEvents::Execute<IDragHandler>(pointer_.pointerDrag, pointer_, &IDragHandler::OnDrag);
  }
}

}  // namespace engine
