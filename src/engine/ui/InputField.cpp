/*
 * Holds the text of an editable field and changes it from key presses while the field has focus.
 * Typed text, deletions and text set by code all go through Assign, which applies the character
 * limit, refreshes the display and, if asked, raises onValueChanged. A left click or selection
 * gives focus; Return, Escape, deselection or disabling takes it away through
 * DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Copies the bases alone; members declared in InputField itself aren't named here and start from
// their defaults.
InputField::InputField(const InputField& other) : ComponentClone<InputField, Selectable>(other),
      IPointerClickHandler(other), InputFieldSettings(other) {}

void InputField::Assign(std::string_view text, bool notify) {
  std::string_view kept = text;
  // The limit counts characters, not bytes, and 0 means no limit. With a limit of 3, "abcde" keeps
  // "abc".
  if (characterLimit_ > 0) {
    kept = text.substr(0, Utf8::OffsetOf(text, static_cast<std::size_t>(characterLimit_)));
  }
  // Compared after cutting, so typing into a full field changes nothing and raises no event.
  if (kept == text_) return;
  text_.assign(kept);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view text) { Assign(text, true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Applies the new limit to the text already held; listeners hear of it if that shortens the
  // text.
  Assign(std::string(text_), true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

void InputField::Show() {
  if (Text* text = textComponent_.Get()) text->SetText(text_);
  if (Graphic* placeholder = placeholder_.Get()) {
    placeholder->GetGameObject()->SetActive(text_.empty());
  }
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again doesn't raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
  if (!focused_ || typed.empty()) return;
  std::string next = text_;
  next.append(typed);
  Assign(next, true);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  const std::size_t characters = Utf8::Length(text_);
  // Cuts at the start of the last character, so one of several bytes is removed whole.
  Assign(std::string_view(text_).substr(0, Utf8::OffsetOf(text_, characters - 1)), true);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(PointerEventData* eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::Update() {
  if (!focused_) return;
  // Both keys keep the text as it is, and other keys pressed in the same frame are ignored.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  char typed[64];
  std::size_t count = 0;
  // Relies on the key codes running from A to Z without gaps: C with shift gives 'A' + 2. Keys
  // pressed in the same frame are added in the order of these checks, not the order they were
  // pressed.
  for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k) {
    if (Input::GetKeyDown(static_cast<KeyCode>(k)) && count < sizeof(typed)) {
      typed[count++] = static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
    }
  }
  for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k) {
    if (Input::GetKeyDown(static_cast<KeyCode>(k)) && count < sizeof(typed)) {
      typed[count++] = static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    }
  }
  if (Input::GetKeyDown(KeyCode::Space) && count < sizeof(typed)) typed[count++] = ' ';
  if (Input::GetKeyDown(KeyCode::Period) && count < sizeof(typed)) typed[count++] = '.';
  if (Input::GetKeyDown(KeyCode::Minus) && count < sizeof(typed)) typed[count++] = '-';
  // Added in one go, so a frame's typing raises onValueChanged at most once.
  if (count > 0) AppendText(std::string_view(typed, count));
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  // Ends a running edit first, so onEndEdit is raised before the base class handles the disabling.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
