/*
 * Fills in, opens and closes a message dialog. Each way of opening first makes sure the parts are
 * found, then stores the callbacks and activates the object last, so the dialog appears with its
 * texts already in place. The buttons deactivate it and run the stored callback.
 */
#include "ui/menus/CautionScreen.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"

void CautionScreen::Awake() { FindParts(); }

void CautionScreen::FindParts() {
  // A closed dialog has not woken yet when it is first filled in.
  if (partsFound_) return;
  // Marks the one pass that attaches the listeners: a second pass would run each callback twice
  // per click.
  partsFound_ = true;
  const engine::GameObject& root = *GetGameObject();
  if (head == nullptr) head = ChildLookup::Find<engine::Text>(root, "Head");
  if (body == nullptr) body = ChildLookup::Find<engine::Text>(root, "Body");
  if (okButton == nullptr) okButton = ChildLookup::Find<engine::Button>(root, "OkButton");
  if (noButton == nullptr) noButton = ChildLookup::Find<engine::Button>(root, "NoButton");
  if (okButton != nullptr) Listen(okButton->onClick, [this] { OnClickOkButton(); });
  if (noButton != nullptr) Listen(noButton->onClick, [this] { OnClickNoButton(); });
}

void CautionScreen::Show(std::optional<std::string> headText, std::optional<std::string> bodyText,
                         engine::Action<> onOk, engine::Action<> onNo, bool showNoButton) {
  FindParts();
  if (head != nullptr) {
    // An empty string counts as given and shows an empty label; only an absent text hides it.
    head->GetGameObject()->SetActive(headText.has_value());
    if (headText) head->SetText(*headText);
  }
  if (body != nullptr) {
    body->GetGameObject()->SetActive(bodyText.has_value());
    if (bodyText) body->SetText(*bodyText);
  }
  if (noButton != nullptr) noButton->GetGameObject()->SetActive(showNoButton);
  okAction_ = std::move(onOk);
  noAction_ = std::move(onNo);
  GetGameObject()->SetActive(true);
}

void CautionScreen::Show(engine::Action<> onOk) {
  FindParts();
  // The No callback stays as the last call that set it left it.
  okAction_ = std::move(onOk);
  GetGameObject()->SetActive(true);
}

void CautionScreen::Show(engine::Action<> onOk, engine::Action<> onNo) {
  FindParts();
  okAction_ = std::move(onOk);
  noAction_ = std::move(onNo);
  GetGameObject()->SetActive(true);
}

void CautionScreen::OnClickOkButton() {
  GetGameObject()->SetActive(false);
  // A copy: the callback may store a new one by opening the dialog again.
  const engine::Action<> action = okAction_;
  action.Invoke();
}

void CautionScreen::OnClickNoButton() {
  GetGameObject()->SetActive(false);
  // Copied for the same reason as in OnClickOkButton: opening the dialog again inside the callback
  // replaces noAction_ while it is running.
  const engine::Action<> action = noAction_;
  action.Invoke();
}

// False as well when the dialog itself is on but a parent is off.
bool CautionScreen::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }
