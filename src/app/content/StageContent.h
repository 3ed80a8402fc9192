#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/actors/Equipment.h"

namespace engine {
class GameObject;
}  // namespace engine

class ResourceManager;

// The stages as data a designer edits: one JSON file per stage under
// "Stages/", read into a stage description, checked against what the
// registry holds, and built into a stage template with the child names the
// stage component looks for.
class StageContent {
 public:
  static constexpr int kStageCount = 15;
  // Background fish groups of the world behind the title; every stage names
  // one fish model per group.
  static constexpr int kBackgroundFishGroupCount = 3;
  // The opponents wear character 0 and three drawn others.
  static constexpr int kMinCharacterCount = 4;
  static constexpr const char* kBattleStageFile = "Stages/BattleModeStage";
  static constexpr const char* kLevelUpItemName = "LevelUpItem";
  // The name the players' eating looks for to hand out a key.
  static constexpr const char* kKeyBoxName = "World_TresureBox";

  // Upper bounds of what sizes a pool or a loop at the start of a match: a
  // stage above them would take the machine's memory, not make a livelier sea.
  // Fish per flock (maxFishNum is the exclusive end of the draw).
  static constexpr int kMaxFishNum = 200;
  // Units per stickman area (maxNum is the exclusive end of the draw).
  static constexpr int kMaxUnitNum = 100;
  // Entries of any list of a stage: areas, boxes, model and unit numbers.
  static constexpr int kMaxListLength = 64;
  // Every coordinate, size and height, in world units.
  static constexpr float kMaxExtent = 100000.0f;

  // A rectangle of the play plane: centre and full width and height.
  struct Box {
    engine::Vector2 center;
    engine::Vector2 size;
  };

  struct StickmanAreaSpec {
    Box box;
    std::vector<int> unitTypes;
    bool isGround = false;
    bool isSurface = false;
    Equipment equipment = Equipment::None;
    int minNum = 0;
    int maxNum = 0;
  };

  struct FishFlockAreaSpec {
    Box box;
    bool special = false;
    std::vector<int> fishTypes;
    engine::Vector2 flockSize;
    int minFishNum = 0;
    int maxFishNum = 0;
  };

  struct ContinueAreaSpec {
    Box box;
    bool outOfWater = false;
  };

  struct JumperSpec {
    Box box;
    bool moveRight = true;
  };

  // The colours a stage is drawn in; a stage file may set any of them.
  struct Look {
    engine::Color ground{0.78f, 0.66f, 0.45f, 1.0f};
    engine::Color obstacle{0.46f, 0.42f, 0.4f, 1.0f};
    // The floating surfaces at the water line.
    engine::Color surface{0.62f, 0.44f, 0.26f, 1.0f};
    // The water's body; its alpha lets the sea floor and walls behind the
    // actors show through it.
    engine::Color water{0.05f, 0.4f, 0.68f, 0.25f};
    engine::Color waterLine{0.85f, 0.97f, 1.0f, 0.9f};
  };

  struct Spec {
    std::string name;
    engine::Vector2 viewSize;
    Box spawnArea;
    std::vector<int> fishModels;
    // No sky colour: the camera clears to its background colour.
    bool hasSky = false;
    engine::Color skyColor;
    engine::Color fogColor;
    float fogDensity = 0.0f;
    engine::Color cameraBackgroundColor;
    // The water's top edge is the surface; the air volume's parent stands there.
    Box water;
    float airHeight = 0.0f;
    std::vector<Box> ground;
    std::vector<Box> obstacles;
    std::vector<Box> startAreas;
    std::vector<Box> surfaces;
    std::vector<StickmanAreaSpec> stickmanAreas;
    std::vector<FishFlockAreaSpec> fishFlockAreas;
    ContinueAreaSpec continueArea;
    std::vector<JumperSpec> jumpers;
    Look look;
    // Where the key boxes stand.
    std::vector<engine::Vector2> keyBoxes;
  };

  // What the numbers of a stage may refer to.
  struct Limits {
    int characterCount = 0;
    int fishModelCount = 0;
    int specialFishModelCount = 0;
    // Unit type t is walkable unit t - 1 (type 1, the equipped stickman, is the first).
    int walkableUnitCount = 0;
    int backgroundFishGroupCount = kBackgroundFishGroupCount;
  };

  // Reads the text of file into out; false with an error naming the file
  // and the field when a value is missing or of the wrong kind.
  static bool Parse(std::string_view file, std::string_view text, Spec& out, std::string& error);
  // Every number of the stage within the limits; false with an error naming
  // the stage and the field otherwise.
  static bool Validate(const Spec& spec, const Limits& limits, std::string& error);
  // Loads, parses and checks one file; false with the error when any step fails.
  static bool Load(std::string_view file, const Limits& limits, Spec& out, std::string& error);

  // The stage template: "StartAreas", "Surfaces", "StickmanAreas",
  // "FishFlockAreas", "FishFlocks", "Water", "Air" (under "WaterSurface"),
  // "Ground", "Obstacles", "Jumpers", "Model" (what the player sees of the
  // ground, obstacles, surfaces and water), "ContinueArea", and the Stage
  // component.
  static engine::GameObject* BuildTemplate(const Spec& spec);
  // The swimming level-up item that every stage takes from the pool.
  static engine::GameObject* BuildLevelUpItem();
  // The key box the stages place: a small chest the local player eats for a key.
  static engine::GameObject* BuildKeyBox();

  static std::string StageFile(int stageNum);
  static Limits LimitsOf(const ResourceManager& registry);
  // Fills the registry's stage list, battle stage and level-up item; a stage
  // that fails to load is logged by name and its entry left empty.
  static void Fill(ResourceManager& registry);
};
