/*
 * Plays the intro scene once per intro kind, from the launch to the title, and checks the names
 * that select a kind. Progress is followed through summary keys: intro_start fills when the intro
 * begins, and intro_end turns from a dash into a time when it ends. The kind is configured before
 * the scene loads and also gives the length to wait for.
 */
#include "app/scenes/IntroScene.h"

#include <string>

#include <gtest/gtest.h>

#include "app/content/IntroContent.h"
#include "app/scenes/GameScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/StaticResets.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/LocalPlayer.h"
#include "game/flow/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SceneCase {
  const char* name;
  IntroKind kind;
};

// The development scene as the program loads it: the launch, one intro over
// the world, then the title.
class IntroSceneTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  // Static state is cleared first, because the registrations and the kind set below must last into
  // the test body, which loads the scene.
  void SetUp() override {
    engine::StaticResets::ResetAll();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    GameScene::Register();
    IntroScene::Register();
    IntroScene::Configure(GetParam().kind);
  }
  void TearDown() override { engine::StaticResets::ResetAll(); }

  backend::headless::HeadlessPlatform platform;

  // Gives an empty string for a missing key, which lets the launch loop poll for it.
  static std::string Key(const char* key) {
    engine::Summary::Refresh();
    return engine::Summary::Has(key) ? engine::Summary::Get(key) : std::string();
  }
};

TEST_P(IntroSceneTest, PlaysTheIntroAfterTheLogoThenHandsTheWorldToTheTitle) {
  engine::SceneManager::LoadScene(IntroScene::kName);
  // Waits at most 480 frames, 8 seconds, and stops once the key is filled.
  for (int i = 0; i < 60 * 8 && Key("intro_start").empty(); ++i) engine::Runtime::Step(kFrame);
  ASSERT_FALSE(Key("intro_start").empty()) << "the launch came through the logo";
  EXPECT_EQ(Key("intro_end"), "-");
  EXPECT_FALSE(World::Instance()->LocalPlayer()->GetGameObject()->ActiveSelf()) << "the intro shows the creature";

  const float length = IntroContent::Length(GetParam().kind);
  for (int i = 0, n = static_cast<int>((length + 0.5f) / kFrame); i < n; ++i) engine::Runtime::Step(kFrame);
  // A dash would make stof throw, so an intro still running fails here too. The tolerance of 0.05
  // is three frames.
  EXPECT_NEAR(std::stof(Key("intro_end")), length, 0.05f);
  EXPECT_EQ(Key("screen"), "TitleScreen");
  EXPECT_TRUE(World::Instance()->LocalPlayer()->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntroSceneTest,
                         ::testing::Values(SceneCase{"Play", IntroKind::ToPlay}, SceneCase{"Title", IntroKind::ToTitle},
                                           SceneCase{"Battle", IntroKind::ToBattleMode}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST(IntroSceneKindTest, NamesTheThreeIntros) {
  EXPECT_EQ(IntroScene::KindOf("play"), IntroKind::ToPlay);
  EXPECT_EQ(IntroScene::KindOf("title"), IntroKind::ToTitle);
  EXPECT_EQ(IntroScene::KindOf("battle"), IntroKind::ToBattleMode);
  // An unknown name gives an empty optional, not a fallback kind.
  EXPECT_FALSE(IntroScene::KindOf("boss").has_value());
}

}  // namespace
