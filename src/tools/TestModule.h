#pragma once

#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The controls of the tuning panel, set in the scene.
struct TestModuleSettings {
  engine::Ref<engine::InputField> ScaleField;
  engine::Ref<engine::InputField> InitSpeedField;
  engine::Ref<engine::InputField> SpeedIncreaseRatioField;
  engine::Ref<engine::InputField> ExpIncreaseValueField;
  engine::Ref<engine::InputField> ZoomField;
  engine::Ref<engine::InputField> FishScaleField;
  engine::Ref<engine::InputField> GoldUpgradeField;
  engine::Ref<engine::InputField> SpeedUpgradeField;
  engine::Ref<engine::InputField> GrowthUpgradeField;
  engine::Ref<engine::InputField> MinIntervalField;
  engine::Ref<engine::InputField> MaxIntervalField;
  engine::Ref<engine::Button> GameResetButton;
  engine::Ref<engine::Button> ValueResetButton;
  engine::Ref<engine::Button> GoldButton;
};

// The development tuning panel: eleven fields edit the saved balance values,
// and buttons reset the game, reset the values or add gold. Numbers are read
// in the C locale whatever the device's format; text that is not a finite
// number puts the saved value back. A value that needs a fresh match set-up
// asks the scene to rebuild through RebuildSceneAction.
class TestModule : public engine::ComponentClone<TestModule>, public TestModuleSettings {
 public:
  static constexpr int kGoldGift = 1000000;

  TestModule() = default;
  TestModule(const TestModule& o) : ComponentClone(o), TestModuleSettings(o) {}

  // Raised after an edit of the experience value and after a game reset; a
  // hook for other tools.
  engine::Action<> ChangeExpIncreseValueAction;
  // The scene driver installs how the scene is rebuilt.
  engine::Action<> RebuildSceneAction;

  void Awake() override;

  void UpdateFields();

  void OnEndEditScale(const std::string& text);
  void OnEndEditInitSpeed(const std::string& text);
  void OnEndEditSpeedIncreaseRatio(const std::string& text);
  void OnEndEditExpIncreaseValue(const std::string& text);
  void OnEndEditZoom(const std::string& text);
  void OnEndEditFishScale(const std::string& text);
  void OnEndEditGoldUpgrade(const std::string& text);
  void OnEndEditSpeedUpgrade(const std::string& text);
  void OnEndEditGrowthUpgrade(const std::string& text);
  void OnEndEditMinInterval(const std::string& text);
  void OnEndEditMaxInterval(const std::string& text);
  void OnClickValueResetButton();
#if SEAFEAST_DEV_TOOLS
  void OnClickGameResetButton();
  void OnClickGoldButton();
#endif

  // The whole text as a finite decimal number in the C locale; surrounding
  // blanks are allowed, anything else is not.
  static bool ParseFloat(std::string_view text, float& value);
  static bool ParseInt(std::string_view text, int& value);
  // The shortest text that reads back as the value ("1.16", "4.5", "1").
  static std::string FloatText(float value);

 private:
  void SetFloatValue(const std::string& text, std::string_view name, engine::InputField* field);
  void SetIntValue(const std::string& text, std::string_view name, engine::InputField* field);
  void RebuildScene();
};
