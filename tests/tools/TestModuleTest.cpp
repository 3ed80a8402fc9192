#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "data/PlayerPrefsManager.h"
#include "data/StageState.h"
#include "data/SavedStateTestSupport.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tools/TestModule.h"

namespace {

using engine::GameObject;
using engine::InputField;

// The panel with all its fields and buttons over an empty store, and a fake
// scene driver that counts the rebuilds it is asked for.
class TestModuleTest : public savedstate::SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    PlayerPrefsManager::Init();
    PlayerPrefsManager::ResetEditableValues();
    GameObject* panel = GameObject::Create<engine::RectTransform>("TestModule");
    panel->SetActive(false);
    module = panel->AddComponent<TestModule>();
    for (engine::Ref<InputField>* field : Fields()) *field = MakeField();
    module->GameResetButton = MakeButton();
    module->ValueResetButton = MakeButton();
    module->GoldButton = MakeButton();
    module->RebuildSceneAction = [this] { ++rebuilds; };
    module->ChangeExpIncreseValueAction = [this] { ++expChanges; };
    panel->SetActive(true);
  }

  std::vector<engine::Ref<InputField>*> Fields() {
    return {&module->ScaleField,        &module->InitSpeedField,    &module->SpeedIncreaseRatioField,
            &module->ExpIncreaseValueField, &module->ZoomField,     &module->FishScaleField,
            &module->GoldUpgradeField,  &module->SpeedUpgradeField, &module->GrowthUpgradeField,
            &module->MinIntervalField,  &module->MaxIntervalField};
  }

  static InputField* MakeField() {
    return GameObject::Create<engine::RectTransform>("Field")->AddComponent<InputField>();
  }
  static engine::Button* MakeButton() {
    return GameObject::Create<engine::RectTransform>("Button")->AddComponent<engine::Button>();
  }

  static void EndEdit(InputField* field, const std::string& text) {
    field->SetTextWithoutNotify(text);
    field->onEndEdit.Invoke(text);
  }

  TestModule* module = nullptr;
  int rebuilds = 0;
  int expChanges = 0;
};

struct FieldCase {
  int field;  // index into Fields()
  const char* key;
  const char* shown;
  const char* typed;
  float saved;
  bool rebuilds;
};

class TestModuleFieldTest : public TestModuleTest, public ::testing::WithParamInterface<FieldCase> {};

// Each field shows its saved value, saves a number typed into it, and only
// the start speed asks for a new scene.
TEST_P(TestModuleFieldTest, SavesTheTypedValue) {
  const FieldCase& c = GetParam();
  InputField* field = *Fields()[static_cast<std::size_t>(c.field)];
  EXPECT_EQ(field->GetText(), c.shown);
  EndEdit(field, c.typed);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(c.key, -1.0f), c.saved);
  EXPECT_EQ(rebuilds, c.rebuilds ? 1 : 0);
  EXPECT_EQ(expChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TestModuleFieldTest,
    ::testing::Values(FieldCase{0, "ScaleIncreaseRatio", "1.16", "1.25", 1.25f, false},
                      FieldCase{1, "InitSpeed", "4.5", "6", 6.0f, true},
                      FieldCase{2, "SpeedIncreaseRatio", "1.1", " 1.05 ", 1.05f, false},
                      FieldCase{4, "CameraLengthIncreaseRatio", "1.1", "1.3", 1.3f, false},
                      FieldCase{5, "FishAndStickmanScaleUpValue", "0.1", "0.2", 0.2f, false},
                      FieldCase{6, "GoldIncreaseValue", "0.03", "0.05", 0.05f, false},
                      FieldCase{7, "SpeedIncreaseValue", "0.01", "-0.5", -0.5f, false},
                      FieldCase{8, "GrowthIncreaseValue", "0.03", "1e-2", 0.01f, false},
                      FieldCase{9, "OtherPlayerMoveMinInterval", "0.3", "0.4", 0.4f, false},
                      FieldCase{10, "OtherPlayerMoveMaxInterval", "1", "2.5", 2.5f, false}));

struct InvalidCase {
  const char* typed;
};

class TestModuleInvalidTest : public TestModuleTest, public ::testing::WithParamInterface<InvalidCase> {};

// Text that is not a finite number in the C locale puts the saved value back
// and saves nothing; the speed field still asks for a new scene.
TEST_P(TestModuleInvalidTest, RestoresTheSavedValue) {
  InputField* scale = module->ScaleField;
  EndEdit(scale, GetParam().typed);
  EXPECT_EQ(scale->GetText(), "1.16");
  EXPECT_FLOAT_EQ(PlayerPrefsManager::ScaleIncreaseRatio(), 1.16f);

  InputField* exp = module->ExpIncreaseValueField;
  EndEdit(exp, GetParam().typed);
  EXPECT_EQ(exp->GetText(), "20");
  EXPECT_EQ(PlayerPrefsManager::ExpIncreaseValue(), 20);

  InputField* speed = module->InitSpeedField;
  EndEdit(speed, GetParam().typed);
  EXPECT_EQ(speed->GetText(), "4.5");
  EXPECT_FLOAT_EQ(PlayerPrefsManager::InitSpeed(), 4.5f);
  EXPECT_EQ(rebuilds, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, TestModuleInvalidTest,
                         ::testing::Values(InvalidCase{"abc"}, InvalidCase{"1,5"}, InvalidCase{""}, InvalidCase{"inf"},
                                           InvalidCase{"nan"}, InvalidCase{"-inf"}, InvalidCase{"1e40"},
                                           InvalidCase{"2.5x"}, InvalidCase{"1 2"}));

TEST_F(TestModuleTest, TheExperienceFieldTakesWholeNumbersAndTellsItsHook) {
  InputField* exp = module->ExpIncreaseValueField;
  EndEdit(exp, "35");
  EXPECT_EQ(PlayerPrefsManager::ExpIncreaseValue(), 35);
  EXPECT_EQ(expChanges, 1);
  EndEdit(exp, "2.5");
  EXPECT_EQ(PlayerPrefsManager::ExpIncreaseValue(), 35);
  EXPECT_EQ(exp->GetText(), "35");
  EXPECT_EQ(expChanges, 2);
  EXPECT_EQ(rebuilds, 0);
}

// A device whose number format uses a decimal comma reads the panel as the
// panel is written: with a point.
// A number format with a decimal comma, as a German or French device has.
class CommaDecimals : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
};

TEST_F(TestModuleTest, ReadsNumbersInTheCLocaleWhateverTheDevice) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  EndEdit(module->ScaleField, "1.5");
  EXPECT_FLOAT_EQ(PlayerPrefsManager::ScaleIncreaseRatio(), 1.5f);
  EndEdit(module->ScaleField, "1,75");
  EXPECT_FLOAT_EQ(PlayerPrefsManager::ScaleIncreaseRatio(), 1.5f);
  module->UpdateFields();
  EXPECT_EQ(module->ScaleField->GetText(), "1.5");
  std::locale::global(previous);
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST_F(TestModuleTest, ValueResetPutsTheDefaultsBack) {
  EndEdit(module->ScaleField, "3");
  EndEdit(module->MaxIntervalField, "9");
  module->ValueResetButton->Press();
  EXPECT_FLOAT_EQ(PlayerPrefsManager::ScaleIncreaseRatio(), 1.16f);
  EXPECT_FLOAT_EQ(PlayerPrefsManager::OtherPlayerMoveMaxInterval(), 1.0f);
  EXPECT_EQ(module->ScaleField->GetText(), "1.16");
  EXPECT_EQ(module->MaxIntervalField->GetText(), "1");
}

#if SEAFEAST_DEV_TOOLS
// A game reset keeps the tuning, returns progress to its first run with
// 500 gold, marks the intro as seen and asks for a new scene.
TEST_F(TestModuleTest, GameResetKeepsTheTuning) {
  EndEdit(module->ScaleField, "2");
  EndEdit(module->ExpIncreaseValueField, "40");
  PlayerPrefsManager::SetGold(9000);
  PlayerPrefsManager::SetSelectedCharacter(3);
  PlayerPrefsManager::SetStageState(2, StageState::Clear);
  expChanges = 0;
  module->GameResetButton->Press();
  EXPECT_FLOAT_EQ(PlayerPrefsManager::ScaleIncreaseRatio(), 2.0f);
  EXPECT_EQ(PlayerPrefsManager::ExpIncreaseValue(), 40);
  EXPECT_FLOAT_EQ(PlayerPrefsManager::InitSpeed(), 4.5f);
  EXPECT_EQ(PlayerPrefsManager::Gold(), 500);
  EXPECT_EQ(PlayerPrefsManager::SelectedCharacter(), 0);
  EXPECT_EQ(PlayerPrefsManager::GetStageState(2), StageState::Lock);
  EXPECT_EQ(PlayerPrefsManager::GetStageState(1), StageState::Unlock);
  EXPECT_FALSE(PlayerPrefsManager::ShowIntro());
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(expChanges, 1);
}

TEST_F(TestModuleTest, TheGoldButtonAddsAMillionEachTime) {
  PlayerPrefsManager::SetGold(0);
  PlayerPrefsManager::SetCanBuy(false);
  module->GoldButton->Press();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 1000000);
  EXPECT_TRUE(PlayerPrefsManager::CanBuy());
  module->GoldButton->Press();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 2000000);
  EXPECT_EQ(rebuilds, 2);
}

// Saved gold is an int: presses past its range keep the largest amount
// instead of wrapping to a debt.
TEST_F(TestModuleTest, TheGoldButtonStopsAtTheLargestAmount) {
  PlayerPrefsManager::SetGold(2147000000);
  module->GoldButton->Press();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 2147483647);
  module->GoldButton->Press();
  EXPECT_EQ(PlayerPrefsManager::Gold(), 2147483647);
}
#endif

}  // namespace
