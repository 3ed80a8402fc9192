#pragma once

#include <vector>

#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace backend::headless {
class ScriptedInputSource;
}

class Meat;
class PlayerStats;

// The bite-fight scene: the player's shark, moved by the free movement
// motor and biting through the shark rig, against two opponent sharks that
// bite back; a shark bitten to death leaves meat that drifts into the
// mouth of the one that bit it. Reports "creatures_eaten", "meat_eaten" and
// "player_health" in the run's summary.
class BiteFightScene : public engine::ComponentClone<BiteFightScene> {
 public:
  static constexpr const char* kName = "bitefight";

  static void Register();
  // The headless demo: swim at the nearest opponent, bite it to death and
  // take its meat, as the keys a player would press.
  static void ScheduleDemoInput(backend::headless::ScriptedInputSource& source, double frameDelta);

  engine::ObjectRef<PlayerStats> player;

  void Awake() override;
  void Update() override;

  int CreaturesEaten() const { return creaturesEaten; }
  int MeatEaten() const { return meatEaten; }

 private:
  void WriteSummary();

  std::vector<PlayerStats*> livingScratch;
  std::vector<Meat*> meatScratch;
  std::vector<engine::ObjectRef<Meat>> caughtMeat;
  int creaturesAtStart = -1;
  int creaturesEaten = 0;
  int meatEaten = 0;
  int lastHealth = -1;
  int lastCreatures = -1;
  int lastMeat = -1;
};
