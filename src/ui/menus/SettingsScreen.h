#pragma once

#include <memory>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RaycastResult.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

// The small settings panel over the title: the sound switch (which silences
// vibration too) and the game's four social pages. It closes with its back
// button, the back key or a tap on the dimmed "Blind" around the panel.
class SettingsScreen : public engine::ComponentClone<SettingsScreen, BaseScreen> {
 public:
  // Found by these child names when not set.
  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Button> SoundButton;
  engine::Ref<engine::Image> SoundImage;
  // Set by the content.
  std::shared_ptr<engine::Sprite> SoundOn;
  std::shared_ptr<engine::Sprite> SoundOff;
  engine::Ref<engine::Button> FacebookButton;
  engine::Ref<engine::Button> InstagramButton;
  engine::Ref<engine::Button> TwitterButton;
  engine::Ref<engine::Button> TikTokButton;

  static constexpr const char* kBlindName = "Blind";

  SettingsScreen();
  SettingsScreen(const SettingsScreen& other);
  ~SettingsScreen() override;

  void Init() override {}
  // Activates the screen with the icon of the sound setting as it is now.
  void Show() override;
  // Deactivates the screen and raises BackButtonAction.
  void OnClickBackButton() override;
  // Flips the saved "SoundState" (anything but 1 counts as off) and its icon.
  void OnClickSoundButton();

  void Awake() override;
  void Update() override;

 private:
  void ShowSoundIcon(bool on);

  // Refilled on every tap; kept so that taps do not allocate.
  engine::NotCopied<std::vector<engine::RaycastResult>> tapHits_;
};
