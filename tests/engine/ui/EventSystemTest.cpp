/*
 * Drives the event system with simulated pointer input and checks who is hit, who is told and in
 * what order. Click listeners and a recording component append strings to one shared log, which
 * the fixture clears around each test, and the tests compare that log with the expected sequence.
 * Raycast order is checked separately, by listing the names of the hit objects. Elements must be
 * laid out by a forced canvas update before the pointer is sent to them. One test goes through the
 * input layer instead of the fixture's pointer helpers.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include "backend/headless/ScriptedInputSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// The log is a function-local static, so recorders and capture-less listeners can reach it without
// a fixture pointer. It outlives a single test, which is why SetUp and TearDown both clear it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Writes every pointer event it gets as "<event> <object name>".
class PointerRecorder : public ComponentClone<PointerRecorder>,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& data) override {
    // The cast drops the fraction, so a horizontal movement of 8 pixels is logged as "drag 8
    // <name>". Vertical movement is not recorded.
    Note("drag " + std::to_string(static_cast<int>(data.delta.x)));
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

 private:
  void Note(const std::string& what) { Events().push_back(what + " " + GetGameObject()->Name()); }
};

class EventSystemTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Events().clear();
    // Two buttons side by side and a plain panel behind them.
    back = Element("Back", nullptr, {0, 0}, {700, 700});
    back->GetGameObject()->AddComponent<Image>();
    // In canvas units the left button spans x from -250 to -50 and the right one from 50 to 250,
    // both with y from -50 to 50. The panel behind reaches 350 each way, which leaves room to hit
    // it alone.
    left = MakeButton("Left", {-150, 0});
    right = MakeButton("Right", {150, 0});
    Canvas::ForceUpdateCanvases();
  }
  void TearDown() override {
    Events().clear();
    UiTest::TearDown();
  }

  Button* MakeButton(const std::string& name, Vector2 position) {
    RectTransform* rect = Element(name, back, position, {200, 100});
    rect->GetGameObject()->AddComponent<Image>();
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    // The name is captured by value because the listener outlives this call.
    button->onClick.AddListener([name] { Events().push_back("onClick " + name); });
    return button;
  }

  // Names of the hit objects at a point in canvas units, in the order RaycastAll gives them. It
  // forces no canvas update, so a caller that changed the layout does that first.
  std::vector<std::string> Raycast(Vector2 canvasPoint) {
    PointerEventData data(EventSystem::Current());
    data.position = Screen(canvasPoint);
    std::vector<RaycastResult> hits;
    events->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->Name());
    return names;
  }

  RectTransform* back = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
};

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameElement) {
  Click(Screen({-150, 0}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"onClick Left"}));

  Events().clear();
  Press(Screen({-150, 0}));
  Release(Screen({150, 0}));
  EXPECT_TRUE(Events().empty()) << "released over the other button: no click";
  EXPECT_FALSE(left->IsPressed()) << "the pressed button still got its pointer-up";

  Press(Screen({150, 0}));
  // 30 units up is still inside the button's half height of 50.
  Release(Screen({150, 30}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"onClick Right"})) << "moved inside the button: a click";
}

TEST_F(EventSystemTest, ClickListenersAccumulateUntilRemoved) {
  int extra = 0;
  left->onClick.AddListener([&extra] { ++extra; });
  Click(Screen({-150, 0}));
  EXPECT_EQ(extra, 1);
  // The one entry comes from the listener added in SetUp, so the new listener ran beside it and
  // did not replace it.
  EXPECT_EQ(Events().size(), 1u);
  left->onClick.RemoveAllListeners();
  Click(Screen({-150, 0}));
  EXPECT_EQ(extra, 1);
  // Both listeners are gone, the one from SetUp included: the log still holds just the entry of
  // the first click.
  EXPECT_EQ(Events().size(), 1u);
}

// One way to make a button unavailable. The function is a plain pointer, so the lambdas given for
// it can't capture anything and work on the button they are handed.
struct BlockCase {
  const char* name;
  void (*apply)(Button& button);
  // What the press at the left button hits first.
  const char* topHit;
};

class ClickBlockTest : public EventSystemTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ClickBlockTest, UnavailableButtonsGetNoClick) {
  GetParam().apply(*left);
  Canvas::ForceUpdateCanvases();
  Click(Screen({-150, 0}));
  EXPECT_TRUE(Events().empty()) << GetParam().name;
  const std::vector<std::string> hits = Raycast({-150, 0});
  ASSERT_FALSE(hits.empty());
  // The first hit tells two kinds of block apart. "Left" means the button still catches the ray
  // but ignores the click; "Back" means the ray passes it and reaches the panel.
  EXPECT_EQ(hits.front(), GetParam().topHit) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickBlockTest,
    ::testing::Values(
        BlockCase{"not interactable", [](Button& b) { b.SetInteractable(false); }, "Left"},
        BlockCase{"component disabled", [](Button& b) { b.SetEnabled(false); }, "Left"},
        BlockCase{"object inactive", [](Button& b) { b.GetGameObject()->SetActive(false); }, "Back"},
        BlockCase{"group not interactable",
                  [](Button& b) { b.GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
                  "Left"},
        BlockCase{"group lets rays through",
                  [](Button& b) { b.GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
                  "Back"},
        BlockCase{"graphic not a target",
                  [](Button& b) { b.GetComponent<Image>()->SetRaycastTarget(false); }, "Back"},
        BlockCase{"canvas disabled",
                  [](Button& b) {
                    // The canvas goes on the button's own object, so disabling it takes the
                    // button's graphic out of the raycast while the panel, on the outer canvas,
                    // stays.
                    b.GetGameObject()->AddComponent<Canvas>();
                    b.GetComponent<Canvas>()->SetEnabled(false);
                  },
                  "Back"}));

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirst) {
  EXPECT_EQ(Raycast({-150, 0}), (std::vector<std::string>{"Left", "Back"}));
  // 300 is above the buttons but within the panel's half height of 350; 600 is beyond it.
  EXPECT_EQ(Raycast({0, 300}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(Raycast({0, 600}).empty());

  // A later sibling draws on top.
  RectTransform* overlap = Element("Overlap", back, {-150, 0}, {50, 50});
  overlap->GetGameObject()->AddComponent<Image>();
  EXPECT_EQ(Raycast({-150, 0}), (std::vector<std::string>{"Overlap", "Left", "Back"}));
  // Now before Left among the panel's children, it draws beneath that button but still above their
  // parent.
  overlap->SetAsFirstSibling();
  EXPECT_EQ(Raycast({-150, 0}), (std::vector<std::string>{"Left", "Overlap", "Back"}));

  // A canvas of higher sorting order is above, whatever the order of enabling.
  auto* popupObject = GameObject::Create<RectTransform>("Popup");
  auto* popup = popupObject->AddComponent<Canvas>();
  auto* cover = Element("Cover", popup->GetRectTransform(), {0, 0}, {100, 100});
  cover->GetGameObject()->AddComponent<Image>();
  Canvas::ForceUpdateCanvases();
  popup->SetSortingOrder(-1);
  // The cover overlaps the panel at the centre, where neither button reaches, so its place in the
  // list shows the effect of the sorting order.
  EXPECT_EQ(Raycast({0, 0}).back(), "Cover");
  popup->SetSortingOrder(5);
  EXPECT_EQ(Raycast({0, 0}).front(), "Cover");
}

TEST_F(EventSystemTest, OverlayCanvasesAreAboveWorldSpaceOnes) {
  auto* eye = GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->GetTransform()->SetPosition({0, 0, -10});
  auto* worldObject = GameObject::Create<RectTransform>("WorldCanvas");
  auto* world = worldObject->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  // A much higher order than the overlay's is set on purpose: the render mode must outweigh it.
  world->SetSortingOrder(100);
  world->GetRectTransform()->SetSizeDelta({1000, 1000});
  worldObject->AddComponent<Image>();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Raycast({-150, 0}), (std::vector<std::string>{"Left", "Back", "WorldCanvas"}));
}

TEST_F(EventSystemTest, RectMaskClipsHits) {
  back->GetGameObject()->AddComponent<RectMask2D>();
  // The button now spans x from -500 to -300 while the mask, on the panel, ends at -350. So -450
  // is inside the button but clipped, and -320 is inside both.
  left->GetComponent<RectTransform>()->SetAnchoredPosition({-400, 0});
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(Raycast({-450, 0}).empty()) << "outside the mask";
  EXPECT_EQ(Raycast({-320, 0}), (std::vector<std::string>{"Left", "Back"}));
}

// Adds a recording pad to the panel with a knob at its centre. The knob has a graphic but no
// handler, so a ray at the pad's centre hits the knob and its events have to travel up to the pad.
class EventRoutingTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    pad = Element("Pad", back, {0, 250}, {200, 100});
    pad->GetGameObject()->AddComponent<Image>();
    pad->GetGameObject()->AddComponent<PointerRecorder>();
    knob = Element("Knob", pad, {0, 0}, {40, 40});
    knob->GetGameObject()->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    // Parks the pointer below the panel, whose edge is at -350, so that each test starts with
    // nothing hovered. The log is cleared afterwards to drop whatever the move caused.
    MoveTo(Screen({0, -600}));
    Events().clear();
  }
  RectTransform* pad = nullptr;
  RectTransform* knob = nullptr;
};

TEST_F(EventRoutingTest, EventsBubbleToTheNearestHandlingAncestor) {
  Click(Screen({0, 250}));
  // The pointer jumps onto the pad with the press itself, so the press is logged before the enter.
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Pad", "enter Pad", "up Pad", "click Pad"}));
  EXPECT_EQ(events->PointerData().pointerCurrentRaycast.gameObject, knob->GetGameObject())
      << "the ray hit the knob; its parent handled the events";
}

TEST_F(EventRoutingTest, DragStartsPastTheThresholdAndEndsOnRelease) {
  Press(Screen({0, 250}));
  MoveTo(Screen({0, 250}) + Vector2(4, 0));
  MoveTo(Screen({0, 250}) + Vector2(12, 0));
  MoveTo(Screen({0, 250}) + Vector2(20, 0));
  Release(Screen({0, 250}) + Vector2(20, 0));
  // The offsets are pixels from the press point. At 4 nothing is logged; at 12 the drag begins and
  // reports 12 - 4 = 8; at 20 it reports 20 - 12 = 8. The pad handles both the press and the drag,
  // so it keeps its click, and the end of the drag comes last.
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Pad", "enter Pad", "begin Pad", "drag 8 Pad", "drag 8 Pad",
                                                "up Pad", "click Pad", "end Pad"}));
}

TEST_F(EventRoutingTest, DragOfAnotherElementTakesOverThePress) {
  // A button inside a draggable pad: dragging it gives the button its up and no click.
  RectTransform* inner = Element("Inner", pad, {50, 0}, {60, 60});
  inner->GetGameObject()->AddComponent<Image>();
  auto* button = inner->GetGameObject()->AddComponent<Button>();
  button->onClick.AddListener([] { Events().push_back("onClick Inner"); });
  Canvas::ForceUpdateCanvases();
  Press(Screen({50, 250}));
  EXPECT_TRUE(button->IsPressed());
  // 30 pixels are 20 canvas units at the scale of 1.5, so the pointer goes from x = 50 to 70,
  // still inside the button's 20 to 80. The lost press is therefore due to the drag and not to
  // leaving the button.
  MoveTo(Screen({50, 250}) + Vector2(30, 0));
  EXPECT_FALSE(button->IsPressed());
  Release(Screen({50, 250}) + Vector2(30, 0));
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "onClick Inner"), 0);
  EXPECT_EQ(Events().back(), "end Pad");
}

TEST_F(EventRoutingTest, EnterAndExitFollowThePointer) {
  MoveTo(Screen({0, 250}));
  // Still on the pad, so this move must add neither a second enter nor an exit.
  MoveTo(Screen({10, 250}));
  MoveTo(Screen({0, -600}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"enter Pad", "exit Pad"}));
}

TEST_F(EventRoutingTest, DisabledHandlerAndDestroyedPressGetNothing) {
  pad->GetComponent<PointerRecorder>()->SetEnabled(false);
  Click(Screen({0, 250}));
  EXPECT_TRUE(Events().empty());
  pad->GetComponent<PointerRecorder>()->SetEnabled(true);
  Press(Screen({0, 250}));
  Events().clear();
  // Destroyed between press and release, while the pointer data still refers to the pad's
  // hierarchy. The stored result has to be invalid right away, before any further pointer event.
  DestroyImmediate(pad->GetGameObject());
  EXPECT_FALSE(events->PointerData().pointerPressRaycast.IsValid()) << "no result names a freed object";
  Release(Screen({0, 250}));
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
  Click(Screen({-150, 0}));
  EXPECT_EQ(events->CurrentSelectedGameObject(), left->GetGameObject());
  EXPECT_EQ(left->CurrentSelectionState(), Selectable::SelectionState::Selected);
  // Only the panel is here. It has a graphic to hit but nothing selectable, so the selection is
  // cleared.
  Click(Screen({0, 300}));
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
  events->SetSelectedGameObject(right->GetGameObject());
  EXPECT_EQ(right->CurrentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(EventSystem::Current(), events);
}

TEST_F(EventSystemTest, PressedButtonIsTintedWithItsPressedColour) {
  ColorBlock colors;
  colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // Without a fade the tint is final as soon as the state changes, so no time has to pass before
  // it is read.
  colors.fadeDuration = 0.0f;
  left->SetColors(colors);
  Image* image = left->GetComponent<Image>();
  Press(Screen({-150, 0}));
  EXPECT_EQ(image->Tint(), Color(0.5f, 0.5f, 0.5f, 1));
  Release(Screen({-150, 0}));
  EXPECT_NE(image->Tint(), Color(0.5f, 0.5f, 0.5f, 1));
  left->SetInteractable(false);
  EXPECT_EQ(image->Tint(), colors.disabledColor);
}

TEST_F(EventSystemTest, UpdateReadsThePointerFromInput) {
  auto source = std::make_shared<backend::headless::ScriptedInputSource>();
  Input::SetSource(source);
  source->MovePointer(Screen({150, 0}));
  source->PressMouseButton(0);
  // Each new frame takes in the scripted state and the update then acts on it. Press and release
  // are put in separate frames so that the event system sees the button go down and then up.
  Input::NewFrame(1.0f / 60.0f);
  events->Update();
  source->ReleaseMouseButton(0);
  Input::NewFrame(1.0f / 60.0f);
  events->Update();
  EXPECT_EQ(Events(), (std::vector<std::string>{"onClick Right"}));
  // The source is set through a static call, so it would otherwise stay in place for later tests.
  Input::SetSource(nullptr);
}

}  // namespace
}  // namespace engine
