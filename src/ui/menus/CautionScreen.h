#pragma once

#include <optional>
#include <string>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/core/NotCopied.h"
#include "engine/scene/Ref.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A message dialog of the common canvas: an optional head line and body
// text, an OK button and an optional No button, each with its callback. It
// opens only through Show and closes through its buttons (or the back key of
// the common canvas); closing deactivates it before the callback runs, so a
// callback may open it again.
class CautionScreen : public engine::ComponentClone<CautionScreen, BaseScreen> {
 public:
  // Found by the child names "Head", "Body", "OkButton" and "NoButton" when
  // not set; any of them may be missing from a template.
  engine::Ref<engine::Text> head;
  engine::Ref<engine::Text> body;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> noButton;

  // A text that is not given hides its label, which keeps its old text.
  void Show(std::optional<std::string> headText, std::optional<std::string> bodyText, engine::Action<> onOk,
            engine::Action<> onNo, bool showNoButton);
  // Stores the callback and opens; texts and buttons stay as they were.
  void Show(engine::Action<> onOk);
  void Show(engine::Action<> onOk, engine::Action<> onNo);

  void OnClickOkButton();
  void OnClickNoButton();

  bool IsOpen() const;

  // The screen contract does nothing here: the dialog has its own operations.
  void Init() override {}
  void Show() override {}
  void OnClickBackButton() override {}

  void Awake() override;

 private:
  void FindParts();

  engine::Action<> okAction_;
  engine::Action<> noAction_;
  // A copy finds (and listens to) its own parts.
  engine::NotCopied<bool> partsFound_{false};
};
