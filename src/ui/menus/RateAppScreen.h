#pragma once

#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}  // namespace engine

class RateAppBox;

// The rate-the-app dialog of the common canvas: four stars or more lead to
// the store page; one to three offer a feedback mail with the device's
// details, which opens in the player's mail app.
class RateAppScreen : public engine::ComponentClone<RateAppScreen> {
 public:
  // Found by the child names "RateAppBox", "SendEmailBox", "YesButton" and
  // "NoButton" when not set.
  engine::Ref<RateAppBox> rateAppBox;
  engine::Ref<engine::GameObject> sendEmailBox;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;
  // The feedback mail's recipient.
  std::string mailAddress = "support@velmora.example";

  // The screen with the stars reset; onNotNow runs if the player declines.
  void Show(engine::Action<> onNotNow);
  // Closes the box (which hides the screen), else answers the mail prompt with no.
  void OnClickBackButton();
  void OnClickYesButton();
  void OnClickNoButton();

  bool IsOpen() const;

  // Percent-encodes a mail header or body value for a mailto address:
  // everything but letters, digits and "-._~" is written as %XX of its UTF-8
  // bytes, and a line break becomes %0D%0A.
  static std::string EscapeMailText(std::string_view text);
  // "mailto:" address "?subject=" … "&body=" …, both values escaped.
  static std::string MailUrl(std::string_view address, std::string_view subject, std::string_view body);

  void Awake() override;

 private:
  void OnSubmitRating(int rating);
  void Hide();
};
