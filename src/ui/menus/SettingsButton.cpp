/*
 * Fills a menu entry with the icon, name, colours and click action passed to Init. Awake and Init
 * both call FindParts, so the parts are looked up by whichever runs first.
 */
#include "ui/menus/SettingsButton.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"

void SettingsButton::Awake() { FindParts(); }

void SettingsButton::FindParts() {
  const engine::GameObject& root = *GetGameObject();
  // A reference already set is kept, so running this again never replaces a part found earlier.
  if (iconImage == nullptr) iconImage = ChildLookup::Find<engine::Image>(root, "Icon");
  if (nameText == nullptr) nameText = ChildLookup::Find<engine::Text>(root, "Name");
  if (button == nullptr) button = GetComponent<engine::Button>();
}

void SettingsButton::Init(std::string_view name, std::shared_ptr<engine::Sprite> icon, std::function<void()> action,
                          const engine::Color& iconColor, const engine::Color& textColor) {
  // Callable before the entry first wakes, as a builder does.
  FindParts();
  if (iconImage != nullptr) {
    iconImage->SetSprite(std::move(icon));
    iconImage->SetColor(iconColor);
  }
  if (nameText != nullptr) {
    nameText->SetText(name);
    nameText->SetColor(textColor);
  }
  // An empty action is not added, because calling an empty std::function throws
  // std::bad_function_call.
  if (button != nullptr && action) button->onClick.AddListener(std::move(action));
}

void SettingsButton::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (iconImage != nullptr) iconImage->SetSprite(std::move(icon));
}
