/*
 * Checks how stage files become stages, from text through to built objects. Parse turns JSON into
 * a spec and reports malformed fields, Validate compares the spec's numbers with what the registry
 * can supply, and BuildTemplate makes the object tree; Load and Fill are tested on the shipped
 * stages. The parse and validate tables start from the valid first stage and change one thing per
 * case, so the exact error text can be expected. The fixture further down fills a registry with
 * the game's own content first, because the stage limits are derived from it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/content/CharacterContent.h"
#include "app/content/FishContent.h"
#include "app/content/GameLayers.h"
#include "app/content/StageContent.h"
#include "app/content/StickmanContent.h"
#include "app/content/WalkableUnitContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/actors/ContinueArea.h"
#include "game/creatures/FishFlockArea.h"
#include "game/creatures/Jumper.h"
#include "game/flow/Stage.h"
#include "game/flow/StickmanArea.h"
#include "support/SceneTestSupport.h"

namespace {

using Json = nlohmann::json;

// The shipped first stage, as the designer's starting point for each case.
Json FirstStage() {
  // If the text cannot be loaded, the expectation fails here and an empty object is returned, so
  // the caller goes on without an exception from the parser.
  const auto text = engine::Resources::LoadText("Stages/Stage1");
  EXPECT_TRUE(text.has_value());
  return Json::parse(text.value_or("{}"));
}

// The change is applied to a fresh copy of the first stage, and error is the whole message
// expected, compared character by character.
struct ParseCase {
  const char* name;
  std::function<void(Json&)> change;
  const char* error;
};

class StageParseTest : public ::testing::TestWithParam<ParseCase> {
 protected:
  // Starts each case from reset resources, because a test further down registers its own texts
  // under stage paths.
  void SetUp() override { engine::Resources::ResetForTests(); }
};

// The error names the file and the field.
TEST_P(StageParseTest, NamesTheFileAndTheField) {
  Json stage = FirstStage();
  GetParam().change(stage);
  StageContent::Spec spec;
  std::string error;
  // The path serves here as the label at the front of the message; what is parsed is the edited
  // text.
  EXPECT_FALSE(StageContent::Parse("Stages/Stage1", stage.dump(), spec, error));
  EXPECT_EQ(error, GetParam().error);
}

// Each case breaks one field, and the expected path leads to the exact entry, counted from 0:
// startAreas[1] is the second area. The cases near the int limits use numbers that would look
// valid after wrapping: -4294967254 would become 42 and 4294967297 would become 1, a usable fish
// model number. The expected refusals show that the range is checked before the value is narrowed.
// The float cases likewise stay finite in JSON but lie beyond the allowed 100000.
INSTANTIATE_TEST_SUITE_P(
    Fields, StageParseTest,
    ::testing::Values(
        ParseCase{"NoName", [](Json& j) { j.erase("name"); }, "Stages/Stage1: field 'name' is missing"},
        ParseCase{"EmptyName", [](Json& j) { j["name"] = ""; },
                  "Stages/Stage1: field 'name' must be a text that is not empty"},
        ParseCase{"ViewSizeText", [](Json& j) { j["viewSize"] = "wide"; },
                  "Stages/Stage1: field 'viewSize' must be a list of 2 numbers"},
        ParseCase{"FogOutOfRange", [](Json& j) { j["fogColor"] = {1, 2, 3, 1}; },
                  "Stages/Stage1: field 'fogColor' must hold colour channels from 0 to 1"},
        ParseCase{"NegativeFog", [](Json& j) { j["fogDensity"] = -0.1; },
                  "Stages/Stage1: field 'fogDensity' must be 0 or more"},
        ParseCase{"NoStartArea", [](Json& j) { j["startAreas"] = Json::array(); },
                  "Stages/Stage1: field 'startAreas' must hold at least one area"},
        ParseCase{"FlatStartArea", [](Json& j) { j["startAreas"][1]["size"] = {0, 5}; },
                  "Stages/Stage1: field 'startAreas[1].size' must be above 0"},
        ParseCase{"NoWaterCentre", [](Json& j) { j["water"].erase("center"); },
                  "Stages/Stage1: field 'water.center' is missing"},
        ParseCase{"FractionalCount", [](Json& j) { j["stickmanAreas"][0]["minNum"] = 1.5; },
                  "Stages/Stage1: field 'stickmanAreas[0].minNum' must be a whole number"},
        ParseCase{"UnknownGear", [](Json& j) { j["stickmanAreas"][1]["equipment"] = {"Helmet"}; },
                  "Stages/Stage1: field 'stickmanAreas[1].equipment' must be a list of \"None\", \"Glass\", "
                  "\"Flippers\" or \"Tank\""},
        ParseCase{"SpecialNotAFlag", [](Json& j) { j["fishFlockAreas"][1]["special"] = "yes"; },
                  "Stages/Stage1: field 'fishFlockAreas[1].special' must be true or false"},
        ParseCase{"FishTypesText", [](Json& j) { j["fishFlockAreas"][0]["fishTypes"] = {1, "two"}; },
                  "Stages/Stage1: field 'fishFlockAreas[0].fishTypes' must be a list of whole numbers"},
        ParseCase{"NoContinueArea", [](Json& j) { j.erase("continueArea"); },
                  "Stages/Stage1: field 'continueArea' is missing"},
        ParseCase{"NoAir", [](Json& j) { j.erase("airHeight"); }, "Stages/Stage1: field 'airHeight' is missing"},
        ParseCase{"JumpersNotAList", [](Json& j) { j["jumpers"] = 3; }, "Stages/Stage1: field 'jumpers' must be a list"},
        ParseCase{"FlatJumper", [](Json& j) { j["jumpers"] = {{{"center", {0, -3}}, {"size", {6, 0}}}}; },
                  "Stages/Stage1: field 'jumpers[0].size' must be above 0"},
        ParseCase{"JumperWayNotAFlag",
                  [](Json& j) { j["jumpers"] = {{{"center", {0, -3}}, {"size", {6, 2}}, {"moveRight", 1}}}; },
                  "Stages/Stage1: field 'jumpers[0].moveRight' must be true or false"},
        ParseCase{"LookNotAnObject", [](Json& j) { j["look"] = "sandy"; }, "Stages/Stage1: field 'look' must be an object"},
        ParseCase{"GroundColourOutOfRange", [](Json& j) { j["look"]["ground"] = {1.2, 0.5, 0.5, 1}; },
                  "Stages/Stage1: field 'look.ground' must hold colour channels from 0 to 1"},
        ParseCase{"WaterColourShort", [](Json& j) { j["look"]["water"] = {0.1, 0.4, 0.7}; },
                  "Stages/Stage1: field 'look.water' must be a list of 4 numbers"},
        // 4294967338 would wrap to 42 in an int.
        ParseCase{"CountBeyondInt", [](Json& j) { j["fishFlockAreas"][0]["maxFishNum"] = 4294967338ULL; },
                  "Stages/Stage1: field 'fishFlockAreas[0].maxFishNum' must be a whole number from -2147483648 to "
                  "2147483647"},
        ParseCase{"CountBelowInt", [](Json& j) { j["stickmanAreas"][0]["minNum"] = -4294967254LL; },
                  "Stages/Stage1: field 'stickmanAreas[0].minNum' must be a whole number from -2147483648 to "
                  "2147483647"},
        ParseCase{"TypeBeyondInt", [](Json& j) { j["fishModels"] = {1, 2, 4294967297ULL}; },
                  "Stages/Stage1: field 'fishModels' must be a list of whole numbers from -2147483648 to "
                  "2147483647"},
        ParseCase{"HeightBeyondFloat", [](Json& j) { j["airHeight"] = 1e300; },
                  "Stages/Stage1: field 'airHeight' must be a number from -100000 to 100000"},
        ParseCase{"CentreFarAway", [](Json& j) { j["water"]["center"] = {0, 2e5}; },
                  "Stages/Stage1: field 'water.center' must be a list of 2 numbers from -100000 to 100000"},
        ParseCase{"TooManyAreas",
                  [](Json& j) {
                    // Copied before the loop, because push_back may move the array's elements and
                    // leave a reference into it dangling.
                    const Json area = j["fishFlockAreas"][0];
                    // Adding 64 to the areas already there passes the limit whatever their number,
                    // as long as there is at least one.
                    for (int i = 0; i < 64; ++i) j["fishFlockAreas"].push_back(area);
                  },
                  "Stages/Stage1: field 'fishFlockAreas' must hold at most 64 entries"},
        ParseCase{"TooManyUnitTypes", [](Json& j) { j["stickmanAreas"][0]["unitTypes"] = std::vector<int>(65, 1); },
                  "Stages/Stage1: field 'stickmanAreas[0].unitTypes' must hold at most 64 entries"},
        ParseCase{"KeyBoxNotAPoint", [](Json& j) { j["keyBoxes"][1] = {3}; },
                  "Stages/Stage1: field 'keyBoxes[1]' must be a list of 2 numbers"},
        ParseCase{"KeyBoxInTheAir", [](Json& j) { j["keyBoxes"][0] = {0, 20}; },
                  "Stages/Stage1: field 'keyBoxes[0]' must lie in the water"},
        ParseCase{"KeyBoxesNotAList", [](Json& j) { j["keyBoxes"] = 3; },
                  "Stages/Stage1: field 'keyBoxes' must be a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stage file may leave out its jumpers and any colour of its look; what it
// gives is taken as it stands.
TEST(StageParseLookTest, TakesTheGivenColoursAndKeepsTheRest) {
  // Two parses share one spec in this test: the first leaves jumpers out and gives part of the
  // look, the second does the reverse.
  Json stage = FirstStage();
  stage.erase("jumpers");
  stage["look"] = {{"ground", {0.1, 0.2, 0.3, 1}}, {"water", {0.0, 0.3, 0.6, 0.4}}};
  StageContent::Spec spec;
  std::string error;
  ASSERT_TRUE(StageContent::Parse("Stages/Stage1", stage.dump(), spec, error)) << error;
  // The expected fallback colours come from a default-built Look, so changing a default colour
  // does not call for an edit here.
  const StageContent::Look defaults;
  EXPECT_EQ(spec.look.ground, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(spec.look.water, engine::Color(0.0f, 0.3f, 0.6f, 0.4f));
  EXPECT_EQ(spec.look.obstacle, defaults.obstacle);
  EXPECT_EQ(spec.look.surface, defaults.surface);
  EXPECT_EQ(spec.look.waterLine, defaults.waterLine);
  EXPECT_TRUE(spec.jumpers.empty());

  // The spec still holds the ground colour 0.1, 0.2, 0.3 from the first parse. Finding the default
  // afterwards proves that Parse does not let values of an earlier stage leak into the next.
  stage.erase("look");
  // The first jumper leaves out moveRight and must come out as true; the second sets it to false,
  // so both the default and the given value are covered.
  stage["jumpers"] = {{{"center", {-4, -3}}, {"size", {6, 2}}}, {{"center", {5, -2}}, {"size", {3, 1}}, {"moveRight", false}}};
  ASSERT_TRUE(StageContent::Parse("Stages/Stage1", stage.dump(), spec, error)) << error;
  EXPECT_EQ(spec.look.ground, defaults.ground);
  ASSERT_EQ(spec.jumpers.size(), 2u);
  EXPECT_EQ(spec.jumpers[0].box.center, engine::Vector2(-4, -3));
  EXPECT_TRUE(spec.jumpers[0].moveRight);
  EXPECT_EQ(spec.jumpers[1].box.size, engine::Vector2(3, 1));
  EXPECT_FALSE(spec.jumpers[1].moveRight);
}

TEST(StageParseTextTest, TextThatIsNotOneJsonObjectIsRefused) {
  StageContent::Spec spec;
  std::string error;
  // Cut off after the colon, so the text is not JSON at all.
  EXPECT_FALSE(StageContent::Parse("Stages/Stage9", "{\"name\": ", spec, error));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. What the parser adds after the prefix is left open.
  EXPECT_EQ(error.rfind("Stages/Stage9: not valid JSON", 0), 0u) << error;
  // A list is valid JSON, so it gets past the parser and must be refused for its kind instead.
  EXPECT_FALSE(StageContent::Parse("Stages/Stage9", "[1, 2]", spec, error));
  EXPECT_EQ(error, "Stages/Stage9: must hold one JSON object");
}

// An empty error means that the changed stage must be accepted. The change may touch the spec, the
// limits or both.
struct ValidateCase {
  const char* name;
  std::function<void(StageContent::Spec&, StageContent::Limits&)> change;
  const char* error;
};

class StageValidateTest : public ::testing::TestWithParam<ValidateCase> {
 protected:
  void SetUp() override { engine::Resources::ResetForTests(); }
};

// Checked against what the registry holds: two fish, one special fish, four unit types.
TEST_P(StageValidateTest, ReportsTheStageAndTheNumberOutOfRange) {
  // Parsing must succeed first; the case then edits the parsed spec, so a failure below comes from
  // Validate and not from reading the file.
  StageContent::Spec spec;
  std::string error;
  ASSERT_TRUE(StageContent::Parse("Stages/Stage1", FirstStage().dump(), spec, error)) << error;
  StageContent::Limits limits;
  // Set by hand instead of read from a registry, so the numbers in the expected messages stay put
  // when the game gains content.
  limits.characterCount = 8;
  limits.fishModelCount = 2;
  limits.specialFishModelCount = 1;
  limits.walkableUnitCount = 4;
  GetParam().change(spec, limits);
  const bool valid = StageContent::Validate(spec, limits, error);
  // Wrapped in a string because comparing two char pointers would compare addresses. The accepted
  // cases end here, as they have no message to match.
  if (std::string(GetParam().error).empty()) {
    EXPECT_TRUE(valid) << error;
    return;
  }
  EXPECT_FALSE(valid);
  EXPECT_EQ(error, GetParam().error);
}

// The cases sit on or just past the edges. With two fish models, 0 and 3 are both refused, since
// numbering starts at 1. The second flock area is a special one, so its type 2 is measured against
// the single special model and refused, although an ordinary area could use it. A list of two
// models fails because there are three background groups. For counts, 200 fish are accepted and
// 1000000 refused, while 101 units already exceed their bound of 100.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StageValidateTest,
    ::testing::Values(
        ValidateCase{"Shipped", [](StageContent::Spec&, StageContent::Limits&) {}, ""},
        ValidateCase{"ThreeCharacters", [](StageContent::Spec&, StageContent::Limits& l) { l.characterCount = 3; },
                     "Stage Stage1: field 'characters' needs at least 4 character models, the registry has 3"},
        ValidateCase{"FishModelMissing", [](StageContent::Spec& s, StageContent::Limits&) { s.fishModels = {1, 2}; },
                     "Stage Stage1: field 'fishModels' must name one fish model per background fish group (3)"},
        ValidateCase{"FishModelTooHigh",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.fishModels = {1, 2, 3}; },
                     "Stage Stage1: field 'fishModels' must hold fish model numbers from 1 to 2"},
        ValidateCase{"FishModelZero", [](StageContent::Spec& s, StageContent::Limits&) { s.fishModels = {0, 1, 1}; },
                     "Stage Stage1: field 'fishModels' must hold fish model numbers from 1 to 2"},
        ValidateCase{"SpecialFishTooHigh",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.fishFlockAreas[1].fishTypes = {2}; },
                     "Stage Stage1: field 'fishFlockAreas[1].fishTypes' must hold fish model numbers from 1 to 1"},
        ValidateCase{"NoFishCount",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.fishFlockAreas[0].maxFishNum = 24; },
                     "Stage Stage1: field 'fishFlockAreas[0].maxFishNum' must be above minFishNum, which must be 1 "
                     "or more"},
        ValidateCase{"UnitTypeTooHigh",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.stickmanAreas[0].unitTypes = {1, 5}; },
                     "Stage Stage1: field 'stickmanAreas[0].unitTypes' must hold unit types from 1 to 4"},
        // A million fish per flock would take tens of gigabytes before the match starts.
        ValidateCase{"FishCountAboveBound",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.fishFlockAreas[0].maxFishNum = 1000000; },
                     "Stage Stage1: field 'fishFlockAreas[0].maxFishNum' must be at most 200"},
        ValidateCase{"FishCountAtBound",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.fishFlockAreas[0].maxFishNum = 200; }, ""},
        ValidateCase{"UnitCountAboveBound",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.stickmanAreas[0].maxNum = 101; },
                     "Stage Stage1: field 'stickmanAreas[0].maxNum' must be at most 100"},
        ValidateCase{"UnitCountReversed",
                     [](StageContent::Spec& s, StageContent::Limits&) { s.stickmanAreas[1].maxNum = 1; },
                     "Stage Stage1: field 'stickmanAreas[1].maxNum' must be at least minNum, which must be 0 or "
                     "more"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own content in a registry, as the game scene fills it.
class StageContentTest : public scenetest::EngineTest {
 protected:
  // The registry's object is switched off before the component is added and stays off while it is
  // filled; a test that needs the registry working switches it on itself. StageContent::Fill is
  // not called here, because one test has to replace stage files before it runs, and others load
  // specs without it.
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    GameLayers::Setup();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    registryObject = engine::GameObject::Create("ResourceManager");
    registryObject->SetActive(false);
    registry = registryObject->AddComponent<ResourceManager>();
    // These four fill the registry with the content that the stage limits are read from, so they
    // must come before LimitsOf or StageContent::Fill.
    CharacterContent::Fill(*registry);
    FishContent::Fill(*registry);
    StickmanContent::Fill(*registry);
    WalkableUnitContent::Fill(*registry);
  }

  engine::GameObject* registryObject = nullptr;
  ResourceManager* registry = nullptr;
};

TEST_F(StageContentTest, EveryShippedStageLoadsAgainstTheGameContent) {
  // Real limits, unlike the fixed ones of the validate cases: a stage that names a model the game
  // does not have fails here.
  const StageContent::Limits limits = StageContent::LimitsOf(*registry);
  for (int stageNum = 1; stageNum <= StageContent::kStageCount; ++stageNum) {
    StageContent::Spec spec;
    std::string error;
    EXPECT_TRUE(StageContent::Load(StageContent::StageFile(stageNum), limits, spec, error)) << error;
    // Stages count from 1, and the name inside the file must agree with the number in its path. A
    // file copied to a new number without changing its name is caught here.
    EXPECT_EQ(spec.name, "Stage" + std::to_string(stageNum));
  }
  StageContent::Spec battle;
  std::string error;
  EXPECT_TRUE(StageContent::Load(StageContent::kBattleStageFile, limits, battle, error)) << error;
  EXPECT_EQ(battle.name, "BattleModeStage");
  // A path with no stage behind it must come back as false with a message that names it.
  EXPECT_FALSE(StageContent::Load("Stages/Stage99", limits, battle, error));
  EXPECT_EQ(error, "Stages/Stage99: no such stage file");
}

// Every stage puts a few key boxes where a player can swim to them, and a
// new match on the stage puts back the ones eaten in the last.
TEST_F(StageContentTest, EveryStagePlacesItsKeyBoxesAnewEachMatch) {
  // Builds the stage prefabs and the key box prefab. The registry is switched on further down,
  // once it is complete and before any stage is initialised.
  StageContent::Fill(*registry);
  ASSERT_NE(registry->keyBoxPrefab, nullptr);
  EXPECT_EQ(registry->keyBoxPrefab->Name(), "World_TresureBox");
  EXPECT_TRUE(registry->keyBoxPrefab->CompareTag("Food"));
  registryObject->SetActive(true);
  // A copy, so that appending the battle stage does not lengthen the registry's own list.
  std::vector<engine::GameObject*> stages = registry->stageList;
  stages.push_back(registry->battleModeStage);
  for (engine::GameObject* prefab : stages) {
    ASSERT_NE(prefab, nullptr);
    // Works on an instance, so playing a match leaves the prefab in the registry as it was.
    Stage* stage = engine::Instantiate(*prefab)->GetComponent<Stage>();
    EXPECT_GE(stage->KeyBoxPoints.size(), 3u) << prefab->Name();
    stage->Init(nullptr, nullptr);
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(stage->KeyBoxes().size(), stage->KeyBoxPoints.size()) << prefab->Name();
    for (std::size_t i = 0; i < stage->KeyBoxes().size(); ++i) {
      engine::GameObject* box = stage->KeyBoxes()[i];
      EXPECT_TRUE(box->ActiveInHierarchy());
      EXPECT_EQ(box->Name(), "World_TresureBox");
      EXPECT_FLOAT_EQ(box->GetTransform()->Position().x, stage->KeyBoxPoints[i].x);
    }
    // One is eaten (back to the pool); the next match places the full set again.
    ObjectManager::Push(stage->KeyBoxes()[0]);
    // The count must stay the same, neither one short nor added to: with 3 points and one box
    // pushed back, a second Init gives 3 boxes, not 2 and not 5 from the two left over plus a new
    // set.
    stage->Init(nullptr, nullptr);
    EXPECT_EQ(stage->KeyBoxes().size(), stage->KeyBoxPoints.size());
    // The count alone could be met by a box still lying switched off in the pool, so each box must
    // also be active.
    for (engine::GameObject* box : stage->KeyBoxes()) EXPECT_TRUE(box->ActiveInHierarchy()) << prefab->Name();
    // Takes the finished stage out of the scene before the next one places its boxes.
    stage->GetGameObject()->SetActive(false);
  }
}

// Stage finds its parts by name, so a renamed child in the template would break it without a
// compile error. This test pins the names, the order under the water surface, and the values
// copied from the spec.
TEST_F(StageContentTest, TheTemplateHasTheChildrenTheStageLooksFor) {
  StageContent::Spec spec;
  std::string error;
  ASSERT_TRUE(StageContent::Load("Stages/Stage1", StageContent::LimitsOf(*registry), spec, error)) << error;
  engine::GameObject* root = StageContent::BuildTemplate(spec);
  engine::Transform* own = root->GetTransform();
  for (const char* name : {"StartAreas", "Surfaces", "StickmanAreas", "FishFlockAreas", "FishFlocks", "Water",
                           "WaterSurface", "Ground", "Obstacles", "Model", "ContinueArea"}) {
    EXPECT_NE(own->Find(name), nullptr) << name;
  }
  EXPECT_EQ(own->Find("StartAreas")->ChildCount(), static_cast<int>(spec.startAreas.size()));
  // Stage 1 has two areas of each of these kinds; adding one to its file means changing the number
  // here.
  EXPECT_EQ(own->Find("StickmanAreas")->ChildCount(), 2);
  EXPECT_EQ(own->Find("FishFlockAreas")->ChildCount(), 2);

  // The air volume's parent stands at the water's top edge.
  engine::Transform* surface = own->Find("WaterSurface");
  // Then the waving surface and its underside, which the water switch
  // swaps, and the sun whose flare it switches.
  ASSERT_EQ(surface->ChildCount(), 4);
  // The children are fetched by position, so their order is part of what is checked, and the count
  // above keeps each index valid.
  EXPECT_EQ(surface->GetChild(0)->GetGameObject()->Name(), "Air");
  EXPECT_EQ(surface->GetChild(1)->GetGameObject()->Name(), "WaterWaves");
  EXPECT_EQ(surface->GetChild(2)->GetGameObject()->Name(), "WaterUnderside");
  EXPECT_EQ(surface->GetChild(3)->GetGameObject()->Name(), "SunFlare");
  // The underside starts hidden while the waves are shown; the water switch is what swaps the two.
  EXPECT_FALSE(surface->GetChild(2)->GetGameObject()->ActiveSelf());
  // The spec gives the centre and the full height, so the top is half a height above the centre: a
  // centre at -10 with a height of 20 puts the surface at 0.
  EXPECT_FLOAT_EQ(surface->Position().y, spec.water.center.y + spec.water.size.y * 0.5f);
  // Air and water volumes carry different layers, so the layer tells one from the other.
  EXPECT_EQ(surface->GetChild(0)->GetGameObject()->Layer(), GameLayers::AirArea);
  EXPECT_EQ(own->Find("Water")->GetGameObject()->Layer(), GameLayers::WaterArea);

  const Stage* stage = root->GetComponent<Stage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->FishModels, spec.fishModels);
  EXPECT_EQ(stage->ViewSize, spec.viewSize);
  EXPECT_EQ(stage->CameraBackgroundColor, spec.cameraBackgroundColor);
  EXPECT_NE(stage->SkyboxMaterial, nullptr);
  // Compares addresses: the stage must refer to the very object in its own tree, not to another
  // one like it.
  EXPECT_EQ(stage->waterSurface, surface->GetGameObject());
  const auto* continueArea = own->Find("ContinueArea")->GetGameObject()->GetComponent<ContinueArea>();
  ASSERT_NE(continueArea, nullptr);
  EXPECT_EQ(continueArea->Size, spec.continueArea.box.size);
  EXPECT_EQ(continueArea->OutOfWater, spec.continueArea.outOfWater);
}

// Tests a single point, with the edges counting as inside: in a box 6 wide centred on 0, x = 3 is
// inside and x = 3.1 is not.
bool Inside(const StageContent::Box& outer, engine::Vector2 point) {
  return std::abs(point.x - outer.center.x) <= outer.size.x * 0.5f &&
         std::abs(point.y - outer.center.y) <= outer.size.y * 0.5f;
}

// Jumpers are met in play: at least three stages place them, each in the
// water under the surface, where the actors swim, and clear of the ground
// and the obstacles, so an actor rising to the surface can swim into one.
TEST_F(StageContentTest, JumpersStandWhereTheActorsSwim) {
  const StageContent::Limits limits = StageContent::LimitsOf(*registry);
  std::vector<std::string> files;
  for (int stageNum = 1; stageNum <= StageContent::kStageCount; ++stageNum) {
    files.push_back(StageContent::StageFile(stageNum));
  }
  // The battle stage has no number, so it is added by its own path and gets the same checks as the
  // others.
  files.emplace_back(StageContent::kBattleStageFile);
  int stagesWithJumpers = 0;
  for (const std::string& file : files) {
    StageContent::Spec spec;
    std::string error;
    ASSERT_TRUE(StageContent::Load(file, limits, spec, error)) << error;
    // Jumpers are optional, so a stage without them passes the loop below untouched; the total is
    // judged once after the last stage.
    if (!spec.jumpers.empty()) ++stagesWithJumpers;
    const float surfaceY = spec.water.center.y + spec.water.size.y * 0.5f;
    for (std::size_t i = 0; i < spec.jumpers.size(); ++i) {
      const StageContent::Box& jumper = spec.jumpers[i].box;
      // Only the centre has to lie in the water and in the spawn area, so a jumper's sides may
      // reach over their borders.
      EXPECT_TRUE(Inside(spec.water, jumper.center)) << file << " jumper " << i;
      EXPECT_TRUE(Inside(spec.spawnArea, jumper.center)) << file << " jumper " << i;
      // Here the top edge counts, not the centre. With the surface at 0, a jumper centred at -3
      // and 2 high has its top at -2 and passes; centred at -0.5 it would reach 0.5 and stick out
      // of the water.
      EXPECT_LE(jumper.center.y + jumper.size.y * 0.5f, surfaceY) << file << " jumper " << i;
      // Close enough under the surface for an actor coming up to it.
      EXPECT_GE(jumper.center.y, surfaceY - 5.0f) << file << " jumper " << i;
      // Goes through pointers to the three lists, so the boxes are not copied for the check.
      for (const auto* solids : {&spec.ground, &spec.obstacles, &spec.surfaces}) {
        for (const StageContent::Box& solid : *solids) {
          EXPECT_FALSE(Inside(solid, jumper.center)) << file << " jumper " << i;
        }
      }
    }
    engine::GameObject* root = StageContent::BuildTemplate(spec);
    engine::Transform* jumpers = root->GetTransform()->Find("Jumpers");
    ASSERT_NE(jumpers, nullptr) << file;
    // An exact match is needed before the loop, which pairs each child with the spec entry of the
    // same index. The template must therefore build the jumpers in the order of the file.
    ASSERT_EQ(jumpers->ChildCount(), static_cast<int>(spec.jumpers.size())) << file;
    for (int i = 0; i < jumpers->ChildCount(); ++i) {
      engine::GameObject* jumper = jumpers->GetChild(i)->GetGameObject();
      ASSERT_NE(jumper->GetComponent<Jumper>(), nullptr) << file;
      EXPECT_EQ(jumper->GetComponent<Jumper>()->MoveRight, spec.jumpers[static_cast<std::size_t>(i)].moveRight);
      const auto* volume = jumper->GetComponent<engine::BoxCollider>();
      ASSERT_NE(volume, nullptr) << file;
      // The volume must notice an actor swimming in without standing in its way as a solid box
      // would.
      EXPECT_TRUE(volume->IsTrigger());
    }
  }
  // Counted over the numbered stages and the battle stage together.
  EXPECT_GE(stagesWithJumpers, 3);
}

// Every stage part a player must see is drawn in the stage's colours: the
// ground, obstacles and surfaces as solids, the water's body see-through
// with its surface line. The look only draws: nothing under it collides.
TEST_F(StageContentTest, EveryStageIsDrawnInItsOwnColours) {
  const StageContent::Limits limits = StageContent::LimitsOf(*registry);
  for (int stageNum = 1; stageNum <= StageContent::kStageCount; ++stageNum) {
    StageContent::Spec spec;
    std::string error;
    ASSERT_TRUE(StageContent::Load(StageContent::StageFile(stageNum), limits, spec, error)) << error;
    engine::GameObject* root = StageContent::BuildTemplate(spec);
    const Stage* stage = root->GetComponent<Stage>();
    ASSERT_NE(stage->model, nullptr);
    engine::Transform* model = stage->model->GetTransform();
    // Gathers the colours of the model's direct children with the given name. A part without a
    // renderer or material adds no colour, so the list comes out shorter than the spec and the
    // size checks below fail too.
    const auto colours = [&](const std::string& name) {
      std::vector<engine::Color> found;
      for (int i = 0; i < model->ChildCount(); ++i) {
        engine::GameObject* part = model->GetChild(i)->GetGameObject();
        if (part->Name() != name) continue;
        const auto* renderer = part->GetComponent<engine::MeshRenderer>();
        EXPECT_NE(renderer, nullptr) << name;
        if (renderer != nullptr && renderer->GetSharedMaterial() != nullptr) {
          found.push_back(renderer->GetSharedMaterial()->GetColor());
        }
      }
      return found;
    };
    // True for an empty list as well, which is why each use stands next to a check of the count.
    const auto all = [](const std::vector<engine::Color>& found, const engine::Color& expected) {
      return std::all_of(found.begin(), found.end(), [&](const engine::Color& c) { return c == expected; });
    };
    const std::string at = spec.name;
    EXPECT_EQ(colours("GroundLook").size(), spec.ground.size()) << at;
    EXPECT_TRUE(all(colours("GroundLook"), spec.look.ground)) << at;
    EXPECT_EQ(colours("ObstacleLook").size(), spec.obstacles.size()) << at;
    EXPECT_TRUE(all(colours("ObstacleLook"), spec.look.obstacle)) << at;
    EXPECT_EQ(colours("SurfaceLook").size(), spec.surfaces.size()) << at;
    EXPECT_TRUE(all(colours("SurfaceLook"), spec.look.surface)) << at;
    // Has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(colours("WaterLook").size(), 1u) << at;
    EXPECT_EQ(colours("WaterLook")[0], spec.look.water) << at;
    // An alpha of 1 would draw the water as a solid block over whatever is behind it.
    EXPECT_LT(spec.look.water.a, 1.0f) << at << ": the water's body is see-through";
    ASSERT_EQ(colours("WaterLine").size(), 1u) << at;
    EXPECT_EQ(colours("WaterLine")[0], spec.look.waterLine) << at;
    // Stages differ in their colours.
    if (stageNum > 1) {
      // Each later stage is compared with the first one only, and by its ground colour; two later
      // stages may still share a ground colour.
      StageContent::Spec first;
      ASSERT_TRUE(StageContent::Load(StageContent::StageFile(1), limits, first, error));
      EXPECT_NE(spec.look.ground, first.look.ground) << at;
    }
    // The solid volumes belong elsewhere in the template. A collider under the model would add a
    // second one where the look is drawn.
    std::vector<engine::Collider*> colliders;
    stage->model->GetComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty()) << at;
  }
}

// One bad file must not take the other stages down with it. The two replaced stages fail at
// different steps: stage 3 is refused by Parse, stage 5 by Validate.
TEST_F(StageContentTest, FillReportsABadStageByNameAndLeavesItsEntryEmpty) {
  // The registered text stands in for the shipped file of that path, so it must be in place before
  // Fill reads the stages.
  engine::Resources::Register("Stages/Stage3", "{}");
  Json stage = FirstStage();
  // Validate names a stage by the name inside it, not by its path. Without this line the message
  // would speak of Stage1, whose contents are used here.
  stage["name"] = "Stage5";
  // Three whole numbers are well formed and pass Parse, but the registry's fish models go up to 2,
  // so Validate refuses them.
  stage["fishModels"] = {9, 9, 9};
  engine::Resources::Register("Stages/Stage5", stage.dump());
  // Created before Fill, so that it is listening when the messages are logged.
  engine::LogCapture log;
  StageContent::Fill(*registry);

  // The path appears twice because Fill puts its own opening in front of the message from Parse,
  // which starts with the path too.
  EXPECT_TRUE(log.Contains("Stage Stages/Stage3 not loaded: Stages/Stage3: field 'name' is missing"));
  EXPECT_TRUE(log.Contains("Stage Stages/Stage5 not loaded: Stage Stage5: field 'fishModels' must hold fish model "
                           "numbers from 1 to 2"));
  // The list keeps its full length, with null for a refused stage. Leaving the bad ones out would
  // shift the later stages to the wrong numbers.
  ASSERT_EQ(registry->stageList.size(), static_cast<std::size_t>(StageContent::kStageCount));
  for (int i = 0; i < StageContent::kStageCount; ++i) {
    // Indices count from 0 and stages from 1, so 2 and 4 are stages 3 and 5. The comparison also
    // fails if a good stage is empty.
    EXPECT_EQ(registry->stageList[static_cast<std::size_t>(i)] == nullptr, i == 2 || i == 4) << i;
  }
  // The battle stage and the level-up item do not depend on the two bad files and must still be
  // filled in.
  ASSERT_NE(registry->battleModeStage, nullptr);
  ASSERT_NE(registry->levelUpItemPrefab, nullptr);
  EXPECT_EQ(registry->levelUpItemPrefab->Name(), StageContent::kLevelUpItemName);

  registryObject->SetActive(true);
  // GetStage takes the stage's number: 3 reaches the empty entry at index 2 and returns null,
  // while 4 still gives Stage4 and not the next stage moved up.
  EXPECT_EQ(ResourceManager::GetStage(3), nullptr);
  EXPECT_EQ(ResourceManager::GetStage(4)->Name(), "Stage4");
}

}  // namespace
