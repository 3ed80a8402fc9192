/*
 * Lets a tester edit saved tuning values through input fields. One table ties each saved name to
 * its field, getter and setter, and both filling the fields and storing typed text go through it.
 * Text that parses goes to the setter; other text is replaced by the current value. Fields are
 * written without notification, so a refresh does not return as an edit. With SEAFEAST_DEV_TOOLS
 * on, two more buttons reset the save and give gold.
 */
#include "tools/TestModule.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>

#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// A tuning value the panel edits, found by its saved name.
struct Tuning {
  const char* name;
  // A pointer to member, so the shared table holds no panel's own fields; this->*field picks the
  // one of the panel at hand.
  engine::Ref<engine::InputField> TestModuleSettings::*field;
  // A row fills either the float pair or the int pair and leaves the other null; callers tell the
  // kind of the value by that null.
  float (*getFloat)();
  void (*setFloat)(float);
  int (*getInt)();
  void (*setInt)(int);
};

using P = PlayerPrefsManager;

// The table is built on the first call and lives until the program ends, so pointers to its rows
// stay valid. Its size is repeated in OnClickGameResetButton, and a new row has to raise both.
const std::array<Tuning, 11>& Tunings() {
  static const std::array<Tuning, 11> table = {{
      {"ScaleIncreaseRatio", &TestModuleSettings::ScaleField, &P::ScaleIncreaseRatio, &P::SetScaleIncreaseRatio,
       nullptr, nullptr},
      {"InitSpeed", &TestModuleSettings::InitSpeedField, &P::InitSpeed, &P::SetInitSpeed, nullptr, nullptr},
      {"SpeedIncreaseRatio", &TestModuleSettings::SpeedIncreaseRatioField, &P::SpeedIncreaseRatio,
       &P::SetSpeedIncreaseRatio, nullptr, nullptr},
      {"ExpIncreaseValue", &TestModuleSettings::ExpIncreaseValueField, nullptr, nullptr, &P::ExpIncreaseValue,
       &P::SetExpIncreaseValue},
      {"CameraLengthIncreaseRatio", &TestModuleSettings::ZoomField, &P::CameraLengthIncreaseRatio,
       &P::SetCameraLengthIncreaseRatio, nullptr, nullptr},
      {"FishAndStickmanScaleUpValue", &TestModuleSettings::FishScaleField, &P::FishAndStickmanScaleUpValue,
       &P::SetFishAndStickmanScaleUpValue, nullptr, nullptr},
      {"GoldIncreaseValue", &TestModuleSettings::GoldUpgradeField, &P::GoldIncreaseValue, &P::SetGoldIncreaseValue,
       nullptr, nullptr},
      {"SpeedIncreaseValue", &TestModuleSettings::SpeedUpgradeField, &P::SpeedIncreaseValue,
       &P::SetSpeedIncreaseValue, nullptr, nullptr},
      {"GrowthIncreaseValue", &TestModuleSettings::GrowthUpgradeField, &P::GrowthIncreaseValue,
       &P::SetGrowthIncreaseValue, nullptr, nullptr},
      {"OtherPlayerMoveMinInterval", &TestModuleSettings::MinIntervalField, &P::OtherPlayerMoveMinInterval,
       &P::SetOtherPlayerMoveMinInterval, nullptr, nullptr},
      {"OtherPlayerMoveMaxInterval", &TestModuleSettings::MaxIntervalField, &P::OtherPlayerMoveMaxInterval,
       &P::SetOtherPlayerMoveMaxInterval, nullptr, nullptr},
  }};
  return table;
}

// Compares the whole name, with case. The names come from the handlers below rather than from the
// user, so a miss is logged as an error.
const Tuning* FindTuning(std::string_view name) {
  for (const Tuning& tuning : Tunings()) {
    if (name == tuning.name) return &tuning;
  }
  engine::Log::Error("TestModule: no tuning value named " + std::string(name));
  return nullptr;
}

// Returns a view into the caller's text, not a copy. Text made only of blanks ends up empty, which
// both parsers refuse.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string CurrentText(const Tuning& tuning) {
  // A row without an int getter is taken as a float row, so each row needs one of the two getters.
  return tuning.getInt != nullptr ? std::to_string(tuning.getInt()) : TestModule::FloatText(tuning.getFloat());
}

}  // namespace

bool TestModule::ParseFloat(std::string_view text, float& value) {
  text = Trim(text);
  // Also protects front() below, which needs at least one character.
  if (text.empty()) return false;
  // from_chars takes no sign '+'; a leading one is a plain number all the same.
  if (text.front() == '+') text.remove_prefix(1);
  float parsed = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed,
                                            std::chars_format::fixed | std::chars_format::scientific);
  // The whole text has to be a number: "1.5x" and "1,5" stop before the end, and 1e99 is out of
  // range for a float. from_chars accepts "inf" and "nan", so isfinite refuses those.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool TestModule::ParseInt(std::string_view text, int& value) {
  text = Trim(text);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // A fraction is refused, not cut: "2.5" stops at the point. A number too large for an int sets
  // the error. In both cases value keeps what it had.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

std::string TestModule::FloatText(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float: 0.1f
  // gives "0.1". It also ignores the locale, so the point matches what ParseFloat reads.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void TestModule::Awake() {
  // A field the panel lacks is skipped. The inner lambda takes the handler by value, because it
  // runs long after hook has returned.
  const auto hook = [this](engine::Ref<engine::InputField>& field, void (TestModule::*handler)(const std::string&)) {
    if (field.Get() != nullptr) Listen(field->onEndEdit, [this, handler](const std::string& text) { (this->*handler)(text); });
  };
  hook(ScaleField, &TestModule::OnEndEditScale);
  hook(InitSpeedField, &TestModule::OnEndEditInitSpeed);
  hook(SpeedIncreaseRatioField, &TestModule::OnEndEditSpeedIncreaseRatio);
  hook(ExpIncreaseValueField, &TestModule::OnEndEditExpIncreaseValue);
  hook(ZoomField, &TestModule::OnEndEditZoom);
  hook(FishScaleField, &TestModule::OnEndEditFishScale);
  hook(GoldUpgradeField, &TestModule::OnEndEditGoldUpgrade);
  hook(SpeedUpgradeField, &TestModule::OnEndEditSpeedUpgrade);
  hook(GrowthUpgradeField, &TestModule::OnEndEditGrowthUpgrade);
  hook(MinIntervalField, &TestModule::OnEndEditMinInterval);
  hook(MaxIntervalField, &TestModule::OnEndEditMaxInterval);
#if SEAFEAST_DEV_TOOLS
  if (GameResetButton.Get() != nullptr) Listen(GameResetButton->onClick, [this] { OnClickGameResetButton(); });
  if (GoldButton.Get() != nullptr) Listen(GoldButton->onClick, [this] { OnClickGoldButton(); });
#endif
  if (ValueResetButton.Get() != nullptr) Listen(ValueResetButton->onClick, [this] { OnClickValueResetButton(); });
  UpdateFields();
}

// Shows the stored values, at start and after a reset, and discards whatever text the fields held.
void TestModule::UpdateFields() {
  for (const Tuning& tuning : Tunings()) {
    engine::InputField* field = (this->*tuning.field).Get();
    if (field != nullptr) field->SetTextWithoutNotify(CurrentText(tuning));
  }
}

void TestModule::SetFloatValue(const std::string& text, std::string_view name, engine::InputField* field) {
  const Tuning* tuning = FindTuning(name);
  // An int row has no setFloat, so naming one here changes nothing.
  if (tuning == nullptr || tuning->setFloat == nullptr) return;
  float value = 0.0f;
  if (ParseFloat(text, value)) {
    tuning->setFloat(value);
  } else if (field != nullptr) {
    // Typing "abc" over a stored 1.5 brings 1.5 back. Without a field, bad text is simply dropped.
    field->SetTextWithoutNotify(CurrentText(*tuning));
  }
}

void TestModule::SetIntValue(const std::string& text, std::string_view name, engine::InputField* field) {
  const Tuning* tuning = FindTuning(name);
  // The mirror of SetFloatValue: a float row has no setInt and is left alone.
  if (tuning == nullptr || tuning->setInt == nullptr) return;
  int value = 0;
  if (ParseInt(text, value)) {
    tuning->setInt(value);
  } else if (field != nullptr) {
    field->SetTextWithoutNotify(CurrentText(*tuning));
  }
}

void TestModule::RebuildScene() { RebuildSceneAction.Invoke(); }

void TestModule::OnEndEditScale(const std::string& text) { SetFloatValue(text, "ScaleIncreaseRatio", ScaleField); }
void TestModule::OnEndEditInitSpeed(const std::string& text) {
  // The rebuild follows even when the text was refused, since SetFloatValue gives no answer.
  SetFloatValue(text, "InitSpeed", InitSpeedField);
  // A match reads the start speed only when it is set up.
  RebuildScene();
}
void TestModule::OnEndEditSpeedIncreaseRatio(const std::string& text) {
  SetFloatValue(text, "SpeedIncreaseRatio", SpeedIncreaseRatioField);
}
void TestModule::OnEndEditExpIncreaseValue(const std::string& text) {
  SetIntValue(text, "ExpIncreaseValue", ExpIncreaseValueField);
  // Invoked after the store, so listeners that read the value get the new one.
  ChangeExpIncreseValueAction.Invoke();
}
void TestModule::OnEndEditZoom(const std::string& text) { SetFloatValue(text, "CameraLengthIncreaseRatio", ZoomField); }
void TestModule::OnEndEditFishScale(const std::string& text) {
  SetFloatValue(text, "FishAndStickmanScaleUpValue", FishScaleField);
}
void TestModule::OnEndEditGoldUpgrade(const std::string& text) {
  SetFloatValue(text, "GoldIncreaseValue", GoldUpgradeField);
}
void TestModule::OnEndEditSpeedUpgrade(const std::string& text) {
  SetFloatValue(text, "SpeedIncreaseValue", SpeedUpgradeField);
}
void TestModule::OnEndEditGrowthUpgrade(const std::string& text) {
  SetFloatValue(text, "GrowthIncreaseValue", GrowthUpgradeField);
}
void TestModule::OnEndEditMinInterval(const std::string& text) {
  SetFloatValue(text, "OtherPlayerMoveMinInterval", MinIntervalField);
}
void TestModule::OnEndEditMaxInterval(const std::string& text) {
  SetFloatValue(text, "OtherPlayerMoveMaxInterval", MaxIntervalField);
}

void TestModule::OnClickValueResetButton() {
  // Comes before UpdateFields, which reads the values back through the getters.
  PlayerPrefsManager::ResetEditableValues();
  UpdateFields();
}

#if SEAFEAST_DEV_TOOLS
// Clears the whole save but carries the tuning values over: they are copied into memory, the save
// is deleted and set up again, and the copies are written back.
void TestModule::OnClickGameResetButton() {
  struct Kept {
    const Tuning* tuning;
    float f;
    int i;
  };
  std::array<Kept, 11> kept{};
  for (std::size_t n = 0; n < Tunings().size(); ++n) {
    const Tuning& tuning = Tunings()[n];
    // Only the member that fits the row holds a real value; the other is a filler 0 that is not
    // written back, as its setter is null.
    kept[n] = {&tuning, tuning.getFloat != nullptr ? tuning.getFloat() : 0.0f,
               tuning.getInt != nullptr ? tuning.getInt() : 0};
  }
  // The copies above have to be complete by now, because this deletes the saved tuning values too.
  engine::PlayerPrefs::DeleteAll();
  PlayerPrefsManager::Init();
  PlayerPrefsManager::SetShowIntro(false);
  // Runs after Init, so nothing Init stores can replace the kept values.
  for (const Kept& value : kept) {
    if (value.tuning->setFloat != nullptr) value.tuning->setFloat(value.f);
    if (value.tuning->setInt != nullptr) value.tuning->setInt(value.i);
  }
  // Listeners are called last, when the save is complete again.
  RebuildScene();
  ChangeExpIncreseValueAction.Invoke();
}

void TestModule::OnClickGoldButton() {
  // The test below subtracts the gift from INT_MAX, because adding it to the gold first could
  // overflow, which is undefined for an int.
  const int gold = PlayerPrefsManager::Gold();
  // Saved gold is an int: a gift past its range keeps the largest amount.
  PlayerPrefsManager::SetGold(gold > INT_MAX - kGoldGift ? INT_MAX : gold + kGoldGift);
  // Follows the store, so whatever is rebuilt can read the new amount.
  RebuildScene();
}
#endif
