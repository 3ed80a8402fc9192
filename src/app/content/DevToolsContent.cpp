/*
 * Builds an overlay canvas for tuning the game, holding a frame-rate display, a panel of number
 * fields and buttons, and a small button that folds the panel in and out. Local helpers create the
 * rectangles, labels, buttons and field rows, and Build passes the resulting pointers to
 * TestModule and PanelToggle, which do the work at run time. The panel and the toggle are inactive
 * while they are being wired, and only the toggle is switched on at the end.
 */
#include "app/content/DevToolsContent.h"

#include <string>

#include "app/demo/PanelToggle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/FpsDisplay.h"
#include "tools/TestModule.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Rows are 44 high, so a step of 52 leaves 8 between them. Positions are measured down from the
// panel's top edge, hence the negative start.
constexpr float kRowHeight = 52.0f;
constexpr float kTop = -90.0f;
// Divisor of the screen height for the frame-rate text: 12 pixels on a 960-high screen.
constexpr int kFpsFontSize = 160;

// Both anchors are the same point, so the size is the rectangle's real size and the position is an
// offset from that point of the parent.
RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 size, Vector2 at) {
  auto* rect = GameObject::Create<RectTransform>(name, parent)->GetComponent<RectTransform>();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

// Anchors on opposite corners and a zero size delta make the label fill its parent and follow its
// size, so callers only size the parent.
engine::Text* Label(RectTransform* parent, const std::string& text, int size, engine::TextAnchor alignment) {
  auto* rect = GameObject::Create<RectTransform>("Label", parent)->GetComponent<RectTransform>();
  rect->SetAnchorMin(Vector2(0.0f, 0.0f));
  rect->SetAnchorMax(Vector2(1.0f, 1.0f));
  rect->SetSizeDelta(Vector2(0.0f, 0.0f));
  auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(alignment);
  label->SetColor(Color::White());
  return label;
}

engine::Button* MakeButton(RectTransform* parent, const std::string& name, const std::string& caption, Vector2 anchor,
                           Vector2 size, Vector2 at) {
  RectTransform* rect = Rect(name, parent, anchor, size, at);
  rect->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color(0.15f, 0.35f, 0.55f, 0.95f));
  auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
  Label(rect, caption, 24, engine::TextAnchor::MiddleCenter);
  return button;
}

// A row of the panel: the value's saved name and its field.
engine::InputField* Field(RectTransform* panel, const char* name, int row) {
  // Row 0 sits at -90 and row 10 at -90 - 52 * 10 = -610, still clear of the buttons, which are 60
  // above the bottom of the 840-high panel, at -780. With centred pivots the caption spans -248 to
  // 82 and the box 98 to 238, inside the panel's half-width of 260.
  const float y = kTop - kRowHeight * static_cast<float>(row);
  RectTransform* caption = Rect(std::string(name) + "Caption", panel, Vector2(0.5f, 1.0f), Vector2(330.0f, 44.0f),
                                Vector2(-83.0f, y));
  Label(caption, name, 17, engine::TextAnchor::MiddleLeft);
  RectTransform* box = Rect(name, panel, Vector2(0.5f, 1.0f), Vector2(140.0f, 44.0f), Vector2(168.0f, y));
  box->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.2f));
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  // The field shows its text through this label, which starts empty; no starting value is set
  // here.
  field->SetTextComponent(Label(box, "", 22, engine::TextAnchor::MiddleCenter));
  return field;
}

}  // namespace

void DevToolsContent::Build() {
  GameObject* canvasObject = GameObject::Create<RectTransform>(kCanvasName);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(200);
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(Vector2(540.0f, 960.0f));
  // A match of 0 scales by width alone, so the canvas is 540 units wide on every screen and only
  // its height varies: 1080 x 2400 pixels give a scale of 2 and 540 x 1200 units. The 520-wide
  // panel therefore keeps 10 units free at each side.
  scaler->SetMatchWidthOrHeight(0.0f);
  // Small enough to sit above the screens' top bars (the title's profile
  // panel starts 24 canvas units down) on the tallest phones too.
  canvasObject->AddComponent<FpsDisplay>()->fontSize = kFpsFontSize;
  auto* root = canvasObject->GetComponent<RectTransform>();

  RectTransform* panel = Rect(kPanelName, root, Vector2(0.5f, 0.5f), Vector2(520.0f, 840.0f), Vector2(0.0f, 0.0f));
  // Switched off before any component or child is added, so the panel starts folded and the module
  // gets its fields and buttons while inactive.
  panel->GetGameObject()->SetActive(false);
  panel->GetGameObject()->AddComponent<engine::Image>()->SetColor(Color(0.04f, 0.1f, 0.18f, 0.92f));
  RectTransform* note = Rect("Note", panel, Vector2(0.5f, 1.0f), Vector2(480.0f, 50.0f), Vector2(0.0f, -40.0f));
  Label(note, kNote, 20, engine::TextAnchor::MiddleCenter);

  auto* module = panel->GetGameObject()->AddComponent<TestModule>();
  // The last argument is the row, and each must be used once or two fields would lie on top of
  // each other. The captions are the saved names and may differ from the member names, as with
  // ZoomField.
  module->ScaleField = Field(panel, "ScaleIncreaseRatio", 0);
  module->InitSpeedField = Field(panel, "InitSpeed", 1);
  module->SpeedIncreaseRatioField = Field(panel, "SpeedIncreaseRatio", 2);
  module->ExpIncreaseValueField = Field(panel, "ExpIncreaseValue", 3);
  module->ZoomField = Field(panel, "CameraLengthIncreaseRatio", 4);
  module->FishScaleField = Field(panel, "FishAndStickmanScaleUpValue", 5);
  module->GoldUpgradeField = Field(panel, "GoldIncreaseValue", 6);
  module->SpeedUpgradeField = Field(panel, "SpeedIncreaseValue", 7);
  module->GrowthUpgradeField = Field(panel, "GrowthIncreaseValue", 8);
  module->MinIntervalField = Field(panel, "OtherPlayerMoveMinInterval", 9);
  module->MaxIntervalField = Field(panel, "OtherPlayerMoveMaxInterval", 10);
  const Vector2 bottom(0.5f, 0.0f);
  const Vector2 buttonSize(150.0f, 56.0f);
  // Steps of 165 between buttons 150 wide leave gaps of 15.
  module->GameResetButton = MakeButton(panel, "GameResetButton", "Reset game", bottom, buttonSize, Vector2(-165.0f, 60.0f));
  module->ValueResetButton = MakeButton(panel, "ValueResetButton", "Reset values", bottom, buttonSize, Vector2(0.0f, 60.0f));
  module->GoldButton = MakeButton(panel, "GoldButton", "+1,000,000", bottom, buttonSize, Vector2(165.0f, 60.0f));

  // Below the gold counter, whose buy button holds the corner.
  engine::Button* toggle = MakeButton(root, kToggleName, "Tune", Vector2(1.0f, 1.0f), Vector2(90.0f, 44.0f),
                                      Vector2(-55.0f, -130.0f));
  // The toggle is a child of the canvas root, not of the panel, because a child would vanish with
  // the folded panel and leave nothing to open it with.
  GameObject* toggleObject = toggle->GetGameObject();
  // Inactive until button and panel are both set, so that whatever PanelToggle does on becoming
  // active finds them in place.
  toggleObject->SetActive(false);
  auto* folding = toggleObject->AddComponent<PanelToggle>();
  folding->button = toggle;
  folding->panel = panel->GetGameObject();
  toggleObject->SetActive(true);
}
