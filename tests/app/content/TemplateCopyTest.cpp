#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/BiteFightContent.h"
#include "app/content/GameContent.h"
#include "app/content/GameLayers.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/actors/FreeMovementMotor.h"
#include "game/actors/PlayerMoveController.h"
#include "game/actors/PlayerStats.h"
#include "support/CopyReferenceScan.h"
#include "support/SceneTestSupport.h"

namespace {

// Every template the game builds, copied as the game copies it: nothing of
// a copy may keep pointing into its template, or a match would move, hide or
// destroy parts of the template instead of its own.
class TemplateCopyTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend::headless::HeadlessPlatform::Install();
    GameLayers::Setup();
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    registry = GameContent::BuildResourceRegistry();
  }

  std::vector<const engine::GameObject*> Templates() const {
    std::vector<const engine::GameObject*> all;
    const auto add = [&all](const engine::GameObject* object) {
      if (object != nullptr) all.push_back(object);
    };
    for (const auto* list : {&registry->stageList, &registry->characterModelList, &registry->fishModelList,
                             &registry->fishStickmanModelList, &registry->specialFishModelList,
                             &registry->walkableUnitList}) {
      for (const engine::GameObject* object : *list) add(object);
    }
    for (const engine::GameObject* object :
         {registry->battleModeStage, registry->stickmanPrefab, registry->levelUpEffectPrefab,
          registry->foamUpEffect, registry->downBubbleEffect, registry->eatBloodEffect,
          registry->groundFoamUpEffect, registry->groundDownBubbleEffect, registry->playerPrefab,
          registry->adLevelUpPrefab, registry->levelUpItemPrefab, registry->keyItemPrefab,
          registry->randomBoxPrefab, registry->fishFlockPrefab}) {
      add(object);
    }
    return all;
  }

  ResourceManager* registry = nullptr;
};

TEST_F(TemplateCopyTest, NoCopyOfAGameTemplatePointsIntoItsTemplate) {
  const std::vector<const engine::GameObject*> templates = Templates();
  ASSERT_GT(templates.size(), 20u);
  for (const engine::GameObject* original : templates) {
    ASSERT_TRUE(original->IsTemplate()) << original->Name();
    // Inactive, as the pools and the world make their copies: what is checked
    // is the copy itself, before any of its creation steps runs.
    engine::GameObject* copy = engine::Instantiate(*original, engine::Inactive);
    ASSERT_NE(copy, nullptr) << original->Name();
    for (const std::string& place : testsupport::CopyReferenceScan::IntoOriginal(*original, *copy)) {
      ADD_FAILURE() << place;
    }
  }
}

// The bite-fight fighters and their meat, with every detector and the rig
// and motor references, copy as cleanly.
TEST_F(TemplateCopyTest, NoCopyOfABiteFightTemplatePointsIntoItsTemplate) {
  const auto controller = BiteFightContent::BuildController();
  engine::GameObject* shark = BiteFightContent::BuildShark("Fighter", engine::Color::White(), controller);
  auto* motor = shark->AddComponent<FreeMovementMotor>();
  shark->AddComponent<PlayerMoveController>()->motor = motor;
  shark->GetComponent<PlayerStats>()->meatObjArray = {BiteFightContent::BuildMeat()};
  for (const engine::GameObject* original : {shark, BiteFightContent::BuildMeat()}) {
    engine::GameObject* copy = engine::Instantiate(*original, engine::Inactive);
    ASSERT_NE(copy, nullptr) << original->Name();
    for (const std::string& place : testsupport::CopyReferenceScan::IntoOriginal(*original, *copy)) {
      ADD_FAILURE() << place;
    }
  }
}

}  // namespace
