/*
 * Answers each tuning query from the component that holds the singleton slot, or from a
 * default-constructed one while there is none. The component claims the slot in Awake and gives it
 * up in OnDestroy, so two calls may read different sources. The per-planet shares go through one
 * bounds-checked lookup, and GetEnemyMaxLevel combines the level values into a cap.
 */
#include "game/actors/LevelDesignTool.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Singleton.h"

namespace {

bool missingReported = false;
// The comma expression registers the reset during static initialization; after a reset the missing
// component is reported again.
const bool registered = (engine::StaticResets::Register([] { missingReported = false; }), true);

// The instance, or a new component's values for readers that come before it.
const LevelDesignTool& Values() {
  if (const LevelDesignTool* tool = LevelDesignTool::Instance()) return *tool;
  if (!missingReported) engine::Log::Error("LevelDesignTool: no tuning component in the scene; defaults are used");
  missingReported = true;
  // Built on the first fallback and kept, so the returned reference stays valid. Its percent list
  // is empty, so every planet lookup then logs and yields 0.
  static const LevelDesignTool defaults;
  return defaults;
}

// The float as the shortest text that reads back as the same value.
std::string ShortFloat(float value) {
  char text[32];
  // The buffer is larger than the shortest form of any float, so the error code is not read. No
  // terminator is written, hence the end pointer below.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

LevelDesignTool* LevelDesignTool::Instance() { return engine::Singleton<LevelDesignTool>::Instance(); }

void LevelDesignTool::Awake() { engine::Singleton<LevelDesignTool>::ClaimInstance(this); }

void LevelDesignTool::OnDestroy() { engine::Singleton<LevelDesignTool>::ReleaseInstance(this); }

int LevelDesignTool::EnemyStartMaxLevel() { return Values().enemyStartMaxLevel; }
int LevelDesignTool::EnemyMaxLevelIntervalBetweenPart() { return Values().enemyMaxLevelIntervalBetweenPart; }
int LevelDesignTool::EnemyMaxLevelIntervalBetweenTheme() { return Values().enemyMaxLevelIntervalBetweenTheme; }
int LevelDesignTool::EnemyMaxLevelIntervalBetweenPlanet() { return Values().enemyMaxLevelIntervalBetweenPlanet; }
int LevelDesignTool::EnemyChaseProbability() { return Values().enemyChasePercent; }
int LevelDesignTool::EnemyChaseTime() { return Values().enemyChaseTime; }
int LevelDesignTool::EnemyEscapeProbability() { return Values().enemyEscapePercent; }
int LevelDesignTool::EnemyEscapeTime() { return Values().enemyEscapeTime; }
float LevelDesignTool::EnemySendMinInterval() { return Values().enemySendMinInterval; }
float LevelDesignTool::EnemySendMaxInterval() { return Values().enemySendMaxInterval; }

const ThemeLevelPercent* LevelDesignTool::ThemeEntry(int planetIndex, const char* caller) {
  const std::vector<ThemeLevelPercent>& entries = Values().enemyThemeLevelPercents;
  if (planetIndex < 0 || planetIndex >= static_cast<int>(entries.size())) {
    engine::Log::Error(std::string("LevelDesignTool.") + caller + ": no entry for planet " +
                       std::to_string(planetIndex) + "; 0 is used");
    return nullptr;
  }
  // Points into the component's own vector, so it must not be kept; the callers read one field and
  // drop it.
  return &entries[static_cast<std::size_t>(planetIndex)];
}

int LevelDesignTool::EnemyHighLevelPercent(int planetIndex) {
  const ThemeLevelPercent* entry = ThemeEntry(planetIndex, "EnemyHighLevelPercent");
  return entry != nullptr ? entry->HighLevelPercent : 0;
}

int LevelDesignTool::EnemyMiddleLevelPercent(int planetIndex) {
  const ThemeLevelPercent* entry = ThemeEntry(planetIndex, "EnemyMiddleLevelPercent");
  return entry != nullptr ? entry->MiddleLevelPercent : 0;
}

int LevelDesignTool::EnemyLowLevelPercent(int planetIndex) {
  const ThemeLevelPercent* entry = ThemeEntry(planetIndex, "EnemyLowLevelPercent");
  return entry != nullptr ? entry->LowLevelPercent : 0;
}

int LevelDesignTool::GetEnemyMaxLevel(int stageNum, float expRatio) {
  // Integer division and remainder round toward zero, as the stage numbering expects.
  const int planet = (stageNum - 1) / StagesPerPlanet;
  const int theme = (stageNum - 1) % StagesPerPlanet;
  // Truncates: 0.49 gives part 1, 0.5 gives part 2, and only a full ratio of 1 gives part 4.
  const int part = static_cast<int>(expRatio * static_cast<float>(PartsPerStage));
  // With the header's defaults, stage 8 at ratio 0.5 is planet 1, theme 2, part 2: 4 + 2 * 1 + 1 *
  // 2 + 1 * 2 = 10.
  const int result = EnemyStartMaxLevel() + EnemyMaxLevelIntervalBetweenPlanet() * planet +
                     EnemyMaxLevelIntervalBetweenTheme() * theme + EnemyMaxLevelIntervalBetweenPart() * part;
  engine::Log::Info("stageNum:" + std::to_string(stageNum) + "/expRatio:" + ShortFloat(expRatio) +
                    "/planetIndex:" + std::to_string(planet) + "/result:" + std::to_string(result));
  return result;
}
