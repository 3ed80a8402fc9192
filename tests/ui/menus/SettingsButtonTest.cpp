/*
 * Checks a menu entry that sets an icon, a name and an action on a button. The fixture puts the
 * button on the entry and the icon and name below it, then adds SettingsButton, whose Init fills
 * these parts. Calling Init again replaces what is shown but keeps the earlier actions.
 */
#include "ui/menus/SettingsButton.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ToolkitTestSupport.h"

namespace {

using engine::Color;

// The sprite has no texture. The tests compare sprite pointers, so a separate object per call is
// all they need.
std::shared_ptr<engine::Sprite> Picture(const char* name) {
  return std::make_shared<engine::Sprite>(std::string(name), std::shared_ptr<engine::Texture2D>(),
                                          engine::Sprite::Rect{0.0f, 0.0f, 8.0f, 8.0f});
}

// An entry laid out as a menu would: the button on the entry, its icon and name as children.
class SettingsButtonTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::RectTransform* root = Element("Entry");
    button = root->GetGameObject()->AddComponent<engine::Button>();
    icon = Element("Icon", root)->GetGameObject()->AddComponent<engine::Image>();
    name = Element("Name", root)->GetGameObject()->AddComponent<engine::Text>();
    // Added last, so the button, icon and name are already there when the entry is created.
    entry = root->GetGameObject()->AddComponent<SettingsButton>();
  }

  engine::Button* button = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* name = nullptr;
  SettingsButton* entry = nullptr;
};

TEST_F(SettingsButtonTest, InitShowsTheTintedIconAndNameAndEveryCallAddsItsAction) {
  const auto sound = Picture("Sound");
  int first = 0;
  int second = 0;
  entry->Init("Sound", sound, [&] { ++first; }, Color(0.2f, 0.8f, 0.3f, 1.0f), Color(0.1f, 0.1f, 0.2f, 1.0f));
  EXPECT_EQ(icon->GetSprite(), sound);
  EXPECT_EQ(icon->GetColor(), Color(0.2f, 0.8f, 0.3f, 1.0f));
  EXPECT_EQ(name->GetText(), "Sound");
  EXPECT_EQ(name->GetColor(), Color(0.1f, 0.1f, 0.2f, 1.0f));

  // The second Init overwrites the name and both colors but adds its action to the first, so the
  // one press below runs both and each counter ends at 1.
  entry->Init("Music", sound, [&] { ++second; }, Color::White(), Color::White());
  EXPECT_EQ(name->GetText(), "Music");
  button->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  const auto mute = Picture("Mute");
  entry->SetIcon(mute);
  EXPECT_EQ(icon->GetSprite(), mute);
  // Only the sprite changes: the tint of the last Init stays.
  EXPECT_EQ(icon->GetColor(), Color::White());
}

TEST_F(SettingsButtonTest, AnEntryWithoutItsPartsTakesInitAndSetIconQuietly) {
  // This object has no button, image or text, so the entry's three references stay null and both
  // calls have to pass over them.
  auto* bare = Element("Bare")->GetGameObject()->AddComponent<SettingsButton>();
  bare->Init("Nothing", Picture("Sound"), [] {}, Color::White(), Color::White());
  bare->SetIcon(nullptr);
  EXPECT_EQ(bare->iconImage, nullptr);
  EXPECT_EQ(bare->nameText, nullptr);
  EXPECT_EQ(bare->button, nullptr);
}

}  // namespace
