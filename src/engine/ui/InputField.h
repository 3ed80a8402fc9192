#pragma once

#include <string>
#include <string_view>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// The scene data of a InputField, copied whole with it.
struct InputFieldSettings {
  std::string text_;
  int characterLimit_ = 0;
  ObjectRef<Text> textComponent_;
  ObjectRef<Graphic> placeholder_;
};

// A one-line text field: selecting it (a press on it) starts editing, and
// while it is focused the keys it can read (letters, digits, space, with
// shift for capitals; backspace) edit the text; return, escape or losing the
// selection end the edit. onValueChanged is raised with the new text on
// every change, typed or set; onEndEdit with the text when an edit ends. The
// text component shows the text; the placeholder shows while it is empty.
class InputField : public ComponentClone<InputField, Selectable>, public IPointerClickHandler, protected InputFieldSettings {
 public:
  InputField() = default;
  InputField(const InputField& other);

  const std::string& GetText() const { return text_; }
  // Cut to the character limit; raises onValueChanged when the text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // 0 for no limit; counted in characters, not bytes.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (raising onEndEdit) if one is running.
  void DeactivateInputField();
  // Typed text from the platform (an on-screen keyboard); ignored when not focused.
  void AppendText(std::string_view typed);
  // Removes the last character; ignored when not focused.
  void Backspace();

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(PointerEventData* eventData) override;
  void OnDeselect(PointerEventData* eventData) override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Assign(std::string_view text, bool notify);
  void Show();

  bool focused_ = false;
};

}  // namespace engine
