#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemState.h"
#include "data/StageState.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/ComponentClone.h"

// The one place where the game keeps state across runs: every saved key of
// progress, items, counters, dates and tuning values behind a typed static
// accessor, and the progress rules computed from them. Every read goes to the
// preferences store and every write is saved at once.
class PlayerPrefsManager : public engine::ComponentClone<PlayerPrefsManager> {
 public:
  static constexpr int BasePrice = 500;
  static constexpr int AdditionalPrice = 100;
  static constexpr int MaxUpgradeLevel = 31;
  static constexpr int BattleModeOpenStageNum = 6;
  static constexpr int ExpPerStage = 400;

  // The component that registered first.
  static PlayerPrefsManager* Instance();

  // Selection and identity.
  static int SelectedCharacter();
  static void SetSelectedCharacter(int id);
  static int SelectedColor();
  static void SetSelectedColor(int id);
  static int PreselectedCharacter();
  static void SetPreselectedCharacter(int id);
  static int PreselectedColor();
  static void SetPreselectedColor(int id);
  static std::string Name();
  static void SetName(std::string_view name);
  static std::string CountryName();
  static void SetCountryName(std::string_view name);
  static std::string UsedNameMake();
  static void SetUsedNameMake(std::string_view indices);
  static std::string UsedNameGenerated();
  static void SetUsedNameGenerated(std::string_view indices);

  // Gold and purchases.
  static int Gold();
  // Also raises CanBuy when the new amount pays for a draw; it never clears it.
  static void SetGold(int gold);
  static bool CanBuy();
  static void SetCanBuy(bool canBuy);
  static int BuyNum();
  static void SetBuyNum(int count);
  static int GoldRandomPickNum();
  static void SetGoldRandomPickNum(int count);
  static int KeyNum();
  static void SetKeyNum(int count);
  static int GiftScreenNum();
  static void SetGiftScreenNum(int count);

  // Upgrade levels, 1 to MaxUpgradeLevel.
  static int SpeedUpgradeLevel();
  static void SetSpeedUpgradeLevel(int level);
  static int GoldUpgradeLevel();
  static void SetGoldUpgradeLevel(int level);
  static int GrowthUpgradeLevel();
  static void SetGrowthUpgradeLevel(int level);

  // Stages, 1-based.
  static int MaxStageNum();
  static void SetMaxStageNum(int stage);
  static int StageNum();
  static void SetStageNum(int stage);
  static int RotationStageNum();
  static void SetRotationStageNum(int position);
  static bool ClearLastStage();
  static void SetClearLastStage(bool cleared);
  static bool NewStage();
  static void SetNewStage(bool pending);
  static bool ShowIntro();
  static void SetShowIntro(bool show);
  static int StageExp();
  // Saves the experience and runs the stage-clear step.
  static void SetStageExp(int exp);
  static StageState GetStageState(int stage);
  static void SetStageState(int stage, StageState state);
  static int GetStagePlayNum(int stage);
  static void SetStagePlayNum(int stage, int count);
  // The play count of the stage in StageNum.
  static int CurStagePlayNum();
  static void SetCurStagePlayNum(int count);

  // Match counters.
  static int PlayNum();
  static void SetPlayNum(int count);
  static int BestLevel();
  static void SetBestLevel(int level);
  static bool BattleModeOpen();
  static void SetBattleModeOpen(bool open);
  static int BattleModePlayNum();
  static void SetBattleModePlayNum(int count);

  // Characters and colours by id, 0-based.
  static ItemState GetCharacterState(int id);
  static void SetCharacterState(int id, ItemState state);
  static ItemState GetColorState(int id);
  static void SetColorState(int id, ItemState state);
  // The locked character the new-character gauge leads to; a stored id that
  // is no longer locked is drawn anew. -1 when every character is owned.
  static int NewCharacterId();
  static void SetNewCharacterId(int id);
  // Draws a locked character, saves it as NewCharacterId and returns it; -1
  // (saved too) when none is locked.
  static int UpdateNewCharacterId();
  static int NewCharacterGauge();
  static void SetNewCharacterGauge(int progress);

  // Settings and social.
  // On only while the stored value is exactly 1.
  static bool SoundState();
  static void SetSoundState(bool on);
  static bool RateApp();
  static void SetRateApp(bool rated);
  static void SetTodayRateApp(bool shown);
  static bool Social();
  static void SetSocial(bool settled);

  // Access dates; the date keys default to the release date.
  static int LastAccessYear();
  static void SetLastAccessYear(int year);
  static int LastAccessMonth();
  static void SetLastAccessMonth(int month);
  static int LastAccessDay();
  static void SetLastAccessDay(int day);
  static int LastAccessHour();
  static void SetLastAccessHour(int hour);
  static int LastAccessMinute();
  static void SetLastAccessMinute(int minute);
  static int AccessDayNum();
  static void SetAccessDayNum(int count);
  static int AccessDayInRowNum();
  static void SetAccessDayInRowNum(int count);
  // The saved last access, second 0.
  static engine::DateTime LastAccessDateTime();
  // Saves the clock's present minute as the last access.
  static void UpdateLastAccess();
  // The last access lies on an earlier calendar day than today.
  static bool CheckAfterDayAccess();
  // The last access lies on the calendar day before today.
  static bool CheckVeryNextDayAccess();
  // How long the player was away at launch; zero until the game manager sets it.
  static std::chrono::seconds OfflineTime();
  static void SetOfflineTime(std::chrono::seconds span);

  // House-advert bookkeeping; the date keys default to the release date.
  static int LastUpdateHouseAdNativeYear();
  static int LastUpdateHouseAdNativeMonth();
  static int LastUpdateHouseAdNativeDay();
  static int LastUpdateHouseAdNativeHour();
  static engine::DateTime LastUpdateHouseAdNative();
  static void UpdateLastHouseAdNativeDate(const engine::DateTime& date);
  static int NativeShowNum();
  static void SetNativeShowNum(int count);
  static int NativeIndex();
  static void SetNativeIndex(int index);
  static bool NativeClicked();
  static void SetNativeClicked(bool clicked);

  // Tuning values; every launch puts their defaults back.
  static float ScaleIncreaseRatio();
  static void SetScaleIncreaseRatio(float value);
  static float InitSpeed();
  static void SetInitSpeed(float value);
  static float SpeedIncreaseRatio();
  static void SetSpeedIncreaseRatio(float value);
  static int ExpIncreaseValue();
  static void SetExpIncreaseValue(int value);
  static float CameraLengthIncreaseRatio();
  static void SetCameraLengthIncreaseRatio(float value);
  static float FishAndStickmanScaleUpValue();
  static void SetFishAndStickmanScaleUpValue(float value);
  static float GoldIncreaseValue();
  static void SetGoldIncreaseValue(float value);
  static float SpeedIncreaseValue();
  static void SetSpeedIncreaseValue(float value);
  static float GrowthIncreaseValue();
  static void SetGrowthIncreaseValue(float value);
  static float OtherPlayerMoveMinInterval();
  static void SetOtherPlayerMoveMinInterval(float value);
  static float OtherPlayerMoveMaxInterval();
  static void SetOtherPlayerMoveMaxInterval(float value);
  static void ResetEditableValues();

  // Values computed from the keys.
  static float SpeedUpgradeValue();
  static float GoldUpgradeValue();
  static float GrowthUpgradeValue();
  static int GachaPrice() { return BasePrice; }
  static bool RemainLockedStage();
  // True while character 0 is still locked: nothing has been set up yet.
  static bool FirstAccess();
  static bool NewCharacter();
  static bool NewColor();

  // The opponent names not handed out yet, by row index of their table. The
  // same list object on every call; an exhausted list starts over.
  static std::vector<int>& UnusedNameMake();
  static void AddUsedNameMake(int index);
  static std::vector<int>& UnusedNameGenerated();
  static void AddUsedNameGenerated(int index);
  // Decimal integers between commas; pieces that are not numbers are logged
  // and skipped.
  static std::vector<int> StringToIntList(std::string_view text);

  // Writes the first-run values.
  static void Init();

  void Awake() override;
  void OnDestroy() override;

  // Drops the name lists and the offline time.
  static void ResetForTests();

  // Where the default last-access and house-advert dates come from: the
  // publishing settings install their release date here.
  static void SetReleaseDateSource(engine::DateTime (*source)());

 private:
  // The installed release date; an invalid date (logged) without a source.
  static engine::DateTime ReleaseDate();
  // How many stages, characters and colours the resource registry lists,
  // read afresh at every use.
  static int StageCount();
  static int CharacterCount();
  static int ColorCount();
  // Rows of the two opponent-name tables.
  static int NameMakeCount();
  static int NameGeneratedCount();
};
