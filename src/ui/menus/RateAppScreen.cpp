/*
 * Leads a submitted star rating either to the product page or to a prompt that offers a feedback
 * mail. Awake subscribes to the box's CloseAction and SubmitAction, so the box needs no knowledge
 * of this screen. Show begins with the stars visible and the mail prompt hidden, and
 * OnSubmitRating moves on from there. A yes builds a mailto link with MailUrl, and both answers,
 * the box's close and the product page end in Hide.
 */
#include "ui/menus/RateAppScreen.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "services/PublishManager.h"
#include "ui/menus/RateAppBox.h"
#include "ui/toolkit/ChildLookup.h"

void RateAppScreen::Awake() {
  const engine::GameObject& root = *GetGameObject();
  if (rateAppBox == nullptr) rateAppBox = ChildLookup::Find<RateAppBox>(root, "RateAppBox");
  if (sendEmailBox == nullptr) sendEmailBox = ChildLookup::FindObject(root, "SendEmailBox");
  if (yesButton == nullptr) yesButton = ChildLookup::Find<engine::Button>(root, "YesButton");
  if (noButton == nullptr) noButton = ChildLookup::Find<engine::Button>(root, "NoButton");
  if (rateAppBox != nullptr) {
    Listen(rateAppBox->CloseAction, [this] { Hide(); });
    Listen(rateAppBox->SubmitAction, [this](int rating) { OnSubmitRating(rating); });
  }
  if (yesButton != nullptr) Listen(yesButton->onClick, [this] { OnClickYesButton(); });
  if (noButton != nullptr) Listen(noButton->onClick, [this] { OnClickNoButton(); });
}

bool RateAppScreen::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }

void RateAppScreen::Show(engine::Action<> onNotNow) {
  GetGameObject()->SetActive(true);
  // The box's own Show activates it again, which undoes the hiding done by OnSubmitRating on an
  // earlier visit.
  if (rateAppBox != nullptr) rateAppBox->Show(std::move(onNotNow));
  if (sendEmailBox != nullptr) sendEmailBox->SetActive(false);
}

void RateAppScreen::OnSubmitRating(int rating) {
  // With no star lit there is nothing to route, so the box simply stays open.
  if (rating == 0) return;
  // Hidden without its close: the screen stays for what comes next.
  if (rateAppBox != nullptr) rateAppBox->GetGameObject()->SetActive(false);
  if (rating <= 3) {
    if (sendEmailBox != nullptr) sendEmailBox->SetActive(true);
    return;
  }
  PublishManager::OpenProductPage();
  Hide();
}

void RateAppScreen::OnClickYesButton() {
  const engine::DeviceService& device = engine::Platform::Device();
  const std::string subject = engine::Platform::Application().ProductName() + " Issue";
  // Line breaks and spaces stay raw here because MailUrl escapes the whole body. Escaping them
  // twice would turn each % into %25.
  const std::string body = "Device Model : " + device.DeviceModel() + "\n\nDevice OS : " + device.OperatingSystem() +
                           "\n\n______\n\nTell us what you didn't like : \n\n";
  engine::Platform::Application().OpenURL(MailUrl(mailAddress, subject, body));
  Hide();
}

void RateAppScreen::OnClickNoButton() { Hide(); }

void RateAppScreen::Hide() { GetGameObject()->SetActive(false); }

void RateAppScreen::OnClickBackButton() {
  // Submitting a rating hides the box, so its active state tells which of the two steps the key
  // belongs to.
  if (rateAppBox != nullptr && rateAppBox->GetGameObject()->ActiveInHierarchy()) {
    rateAppBox->OnClickBackButton();
  } else {
    // The mail prompt, or a screen whose boxes are missing: either way the key closes it.
    OnClickNoButton();
  }
}

std::string RateAppScreen::EscapeMailText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters hold one escaped byte. A lone line break needs six, in which case the string
  // may grow past this reserve.
  out.reserve(text.size() * 3);
  const auto percent = [&out](unsigned char byte) {
    out += '%';
    // The high four bits come first: a space, byte 0x20, gives the digits 2 and 0, hence %20.
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Works on single bytes, so a character of several UTF-8 bytes becomes several groups: é is C3
    // A9 and comes out as %C3%A9.
    const auto c = static_cast<unsigned char>(text[i]);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else if (c == '\n' || c == '\r') {
      // A mail line ends in CR LF; "\r\n" counts as one break.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "%0D%0A";
    } else {
      percent(c);
    }
  }
  return out;
}

std::string RateAppScreen::MailUrl(std::string_view address, std::string_view subject, std::string_view body) {
  // The address goes in as it stands, so it must already be valid inside a URL.
  return "mailto:" + std::string(address) + "?subject=" + EscapeMailText(subject) + "&body=" + EscapeMailText(body);
}
