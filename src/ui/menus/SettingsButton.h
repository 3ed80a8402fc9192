#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One entry of a settings-like menu: an icon, a name and the button that
// runs the entry's action.
class SettingsButton : public engine::ComponentClone<SettingsButton> {
 public:
  // Found by the child names "Icon" and "Name", and on this object, when not set.
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Button> button;

  // Shows the icon tinted iconColor and the name tinted textColor, and adds
  // action to the button's listeners (each call adds one more).
  void Init(std::string_view name, std::shared_ptr<engine::Sprite> icon, std::function<void()> action,
            const engine::Color& iconColor, const engine::Color& textColor);
  void SetIcon(std::shared_ptr<engine::Sprite> icon);

  void Awake() override;

 private:
  void FindParts();
};
