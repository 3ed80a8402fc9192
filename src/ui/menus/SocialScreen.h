#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The follow-us prompt: one character, the social character, is given for
// free to a player who opens one of the game's four social pages from here.
// It is also the one owner of that character's id.
class SocialScreen : public engine::ComponentClone<SocialScreen, BaseScreen> {
 public:
  // The catalogue's last character, so the grids' rows below it keep their order.
  static constexpr int kDefaultCharacterId = 11;
  // Set by the content to a character the model list has.
  int characterId = kDefaultCharacterId;
  // Found by these child names when not set.
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Button> instagramButton;
  engine::Ref<engine::Button> facebookButton;
  engine::Ref<engine::Button> twitterButton;
  engine::Ref<engine::Button> tikTokButton;
  engine::Ref<engine::Button> notNowButton;

  // Raised with characterId when a page opened, before anything is saved.
  engine::Action<int> TakeAction;
  // Raised as the prompt closes: true after a page opened, false when dismissed.
  engine::Action<bool> CloseAction;

  // Seconds of game time the prompt stays after a take.
  static constexpr float kCloseDelay = 2.0f;

  static SocialScreen* Instance();
  // The social character's id; the default one before the screen exists,
  // since the character grids are laid out before anybody opens this screen.
  static int CharacterId();

  void Init() override {}
  // Shows the prompt while the social character is locked; once it is owned
  // the prompt has done its job and stays hidden.
  void Show() override;
  // Dismisses the prompt (CloseAction(false), then BackButtonAction), except
  // during the wait after a take.
  void OnClickBackButton() override;

  void OnClickInstagramButton();
  void OnClickFacebookButton();
  void OnClickTwitterButton();
  void OnClickTikTokButton();

  bool Taken() const { return taken; }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Gives the character only when the page really opened: offline the
  // opener shows the internet caution and answers false.
  void TakeIfOpened(bool opened);
  void Take();
  void Close();
  engine::Sequence CloseAfterTake();

  bool taken = false;
};
