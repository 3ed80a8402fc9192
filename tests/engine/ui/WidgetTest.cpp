/*
 * Drives the input field, scroll rect and toggle through the path a user's actions take, with
 * pointer events sent through the fixture's event system and keys fed by a scripted input source.
 * Listeners append each reported value to a vector, so the tests check the number and order of
 * notifications as well as the final state. A key reaches a field only after Input::NewFrame has
 * read the source and the field's Update has run, so the tests call these in that order by hand.
 */
#include <string>
#include <vector>

#include "backend/headless/ScriptedInputSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using WidgetTest = uitest::UiTest;

TEST_F(WidgetTest, InputFieldRaisesValueChangedOnEveryChangeAndEndEditWithTheText) {
  RectTransform* rect = Element("Field", nullptr, {0, 0}, {300, 60});
  rect->GetGameObject()->AddComponent<Image>();
  RectTransform* label = Element("Label", rect, {0, 0}, {300, 60});
  auto* shown = label->GetGameObject()->AddComponent<Text>();
  auto* field = rect->GetGameObject()->AddComponent<InputField>();
  field->SetTextComponent(shown);
  // With "ab" in the field, the limit of 5 leaves room for three more characters, so appending
  // "xyz1234" gives "abxyz" and drops the digits.
  field->SetCharacterLimit(5);
  std::vector<std::string> changes;
  std::vector<std::string> ends;
  field->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
  field->onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
  Canvas::ForceUpdateCanvases();

  field->SetText("ab");
  EXPECT_EQ(shown->GetText(), "ab");
  // The canvas centre is screen pixel (540, 1170), which lies inside the field. The click gives it
  // the focus that the key presses below rely on.
  Click(Screen({0, 0}));
  ASSERT_TRUE(field->IsFocused());

  auto source = std::make_shared<backend::headless::ScriptedInputSource>();
  Input::SetSource(source);
  source->PressKey(KeyCode::C);
  Input::NewFrame(1.0f / 60.0f);
  field->Update();
  // The release of C and the press of Backspace fall in the same frame. C must be up by then, and
  // the expected list shows that it typed only one "c".
  source->ReleaseKey(KeyCode::C);
  source->PressKey(KeyCode::Backspace);
  Input::NewFrame(1.0f / 60.0f);
  field->Update();
  field->AppendText("xyz1234");
  source->ReleaseKey(KeyCode::Backspace);
  // Return ends the edit: onEndEdit fires once with the full text and the field loses focus.
  source->PressKey(KeyCode::Return);
  Input::NewFrame(1.0f / 60.0f);
  field->Update();
  Input::SetSource(nullptr);

  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab", "abxyz"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"abxyz"}));
  EXPECT_FALSE(field->IsFocused());
  field->SetText("abxyz");
  EXPECT_EQ(changes.size(), 4u) << "the same text is no change";
}

// A number is typed with the digit, point and minus keys.
TEST_F(WidgetTest, InputFieldTypesNumbers) {
  RectTransform* rect = Element("Field", nullptr, {0, 0}, {300, 60});
  rect->GetGameObject()->AddComponent<Image>();
  auto* field = rect->GetGameObject()->AddComponent<InputField>();
  Canvas::ForceUpdateCanvases();
  Click(Screen({0, 0}));
  ASSERT_TRUE(field->IsFocused());
  auto source = std::make_shared<backend::headless::ScriptedInputSource>();
  Input::SetSource(source);
  // Each key gets a frame down and a frame up, so that it counts as one fresh press and adds one
  // character.
  for (KeyCode key : {KeyCode::Minus, KeyCode::Alpha1, KeyCode::Period, KeyCode::Alpha5}) {
    source->PressKey(key);
    Input::NewFrame(1.0f / 60.0f);
    field->Update();
    source->ReleaseKey(key);
    Input::NewFrame(1.0f / 60.0f);
    field->Update();
  }
  Input::SetSource(nullptr);
  EXPECT_EQ(field->GetText(), "-1.5");
}

TEST_F(WidgetTest, ScrollRectPlacesItsContentByNormalisedPosition) {
  RectTransform* view = Element("View", nullptr, {0, 0}, {200, 300});
  view->GetGameObject()->AddComponent<Image>();
  auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Element("Content", view, {0, 0}, {200, 900});
  // Anchors along the view's top edge and a pivot on the content's own top make y = 0 the position
  // where both tops meet. A width delta of 0 then means as wide as the view.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 900});
  content->SetAnchoredPosition({0, 0});
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  std::vector<float> values;
  scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v.y); });

  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "top of the content shown";
  scroll->SetVerticalNormalizedPosition(0.0f);
  // The content is 900 high in a view of 300, so it can travel 600. The position y is (1 -
  // normalised) * 600: 0 gives 600 and 0.5 gives 300.
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
  scroll->SetNormalizedPosition({0.0f, 0.5f});
  EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
  EXPECT_NEAR(scroll->NormalizedPosition().x, 0.0f, 1e-4f) << "no horizontal room";
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 0.5f, 1e-4f);

  // Dragging moves the content with the pointer, held inside the bounds.
  scroll->SetInertia(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 20}));
  MoveTo(Screen({0, 60}));
  // The drag starts from 300. The move to 20 only begins it, and the further 40 units up to 60
  // shift the content, hence 340.
  EXPECT_NEAR(content->AnchoredPosition().y, 340.0f, 1e-2f);
  MoveTo(Screen({0, 1000}));
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-2f);
  Release(Screen({0, 1000}));
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsTheValue) {
  RectTransform* rect = Element("Toggle", nullptr, {0, 0}, {80, 80});
  rect->GetGameObject()->AddComponent<Image>();
  RectTransform* check = Element("Check", rect, {0, 0}, {40, 40});
  auto* mark = check->GetGameObject()->AddComponent<Image>();
  auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
  toggle->SetCheckGraphic(mark);
  std::vector<bool> values;
  toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
  Canvas::ForceUpdateCanvases();
  // The toggle starts on, so the first click reports false and hides the mark through its alpha,
  // and the second reports true.
  Click(Screen({0, 0}));
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FLOAT_EQ(mark->Tint().a, 0.0f);
  Click(Screen({0, 0}));
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(values.size(), 2u);
}

}  // namespace
}  // namespace engine
