/*
 * Plays a one-second Intro and checks when its three callbacks run and which creature copies it
 * shows. The fixture fills the resource and object managers that the intro draws its models from,
 * and MakeIntro builds an inactive intro that plays only once Show is called. Seconds advances the
 * runtime together with the shared clock, and the callbacks write that clock's value into lists
 * the tests compare with the configured times.
 */
#include "game/flow/Intro.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/CharacterContent.h"
#include "app/content/GameLayers.h"
#include "common/ObjectGroup.h"
#include "common/ObjectManager.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;
constexpr float kClipLength = 1.0f;

// A one-second intro under its own camera, with the pool and the game's
// creatures behind it.
class IntroTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject::Create("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
    GameObject* object = GameObject::Create("ResourceManager");
    // The object stays inactive until Fill has run, so that the manager becomes active with its
    // content already in place.
    object->SetActive(false);
    CharacterContent::Fill(*object->AddComponent<ResourceManager>());
    object->SetActive(true);
    PlayerPrefsManager::SetSelectedCharacter(2);
    PlayerPrefsManager::SetSelectedColor(5);
  }

  Intro* MakeIntro(float readyTime, float titleTime, bool withShark = true) {
    GameObject* root = GameObject::Create("Intro");
    // Built switched off so that the clip, the objects and the times are all set before anything
    // plays; Show switches it on.
    root->SetActive(false);
    GameObject* lens = GameObject::Create("Camera", root->GetTransform());
    lens->AddComponent<engine::Camera>();
    auto* animation = root->AddComponent<engine::Animation>();
    // Only the length matters here: the end of this clip is what triggers the end callback and
    // switches the intro off.
    animation->SetClip(std::make_shared<engine::AnimationClip>("Intro", kClipLength, false));
    auto* intro = root->AddComponent<Intro>();
    intro->Camera = lens;
    if (withShark) {
      GameObject* shark = GameObject::Create("Shark", root->GetTransform());
      // The shark starts hidden so that a test can see Show reveal it.
      shark->SetActive(false);
      intro->Shark = shark;
      intro->Slow = GameObject::Create("Slow", shark->GetTransform());
      intro->Fast = GameObject::Create("Fast", shark->GetTransform());
    }
    intro->ReadyToStartTime = readyTime;
    intro->ShowTitleTime = titleTime;
    intro->ModelPos = Vector3(-0.5f, 0.25f, 0.0f);
    intro->ModelAngles = Vector3(0.0f, -90.0f, 0.0f);
    intro->ModelScale = Vector3(1.5f, 1.5f, 1.5f);
    return intro;
  }

  // Shows the intro with callbacks that write when they ran.
  void Show(Intro* intro) {
    // The callbacks run inside a step, before now is advanced, so they record the time at the
    // start of that frame. One due at 0.3 s may be written as 0.28, which the tolerances of 1.5
    // and 2.5 frames allow for.
    intro->Show([this] { ready.push_back(now); }, [this] { ends.push_back(now); },
                [this] { titles.push_back(now); });
  }

  void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) {
      engine::Runtime::Step(kFrame);
      now += kFrame;
    }
  }

  float now = 0.0f;
  std::vector<float> ready;
  std::vector<float> ends;
  std::vector<float> titles;
};

// The three callbacks come at their times, whatever order the times are in;
// a time past the end of the animation never comes, since the end switches
// the intro off first.
struct TimesCase {
  const char* name;
  float readyTime;
  float titleTime;
  bool readyRuns;
  bool titleRuns;
};

class IntroTimesTest : public IntroTest, public ::testing::WithParamInterface<TimesCase> {};

TEST_P(IntroTimesTest, CallsBackAtItsTimesUntilTheAnimationEnds) {
  const TimesCase& c = GetParam();
  Intro* intro = MakeIntro(c.readyTime, c.titleTime);
  Show(intro);
  EXPECT_TRUE(intro->GetGameObject()->ActiveSelf());
  // Two seconds in all, past the latest configured time of 1.5 s, so a callback left pending after
  // the end would have shown up.
  Seconds(kClipLength + 1.0f);

  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], kClipLength, 2.5f * kFrame);
  EXPECT_FALSE(intro->GetGameObject()->ActiveSelf());
  // The size is asserted before the first element is read, since a time beyond the clip leaves the
  // list empty.
  ASSERT_EQ(ready.size(), c.readyRuns ? 1u : 0u);
  if (c.readyRuns) {
    EXPECT_NEAR(ready[0], c.readyTime, 1.5f * kFrame);
  }
  ASSERT_EQ(titles.size(), c.titleRuns ? 1u : 0u);
  if (c.titleRuns) {
    EXPECT_NEAR(titles[0], c.titleTime, 1.5f * kFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Times, IntroTimesTest,
    ::testing::Values(TimesCase{"ReadyBeforeTitle", 0.3f, 0.6f, true, true},
                      TimesCase{"TitleBeforeReady", 0.7f, 0.2f, true, true},
                      TimesCase{"TitleLongerThanTheAnimation", 0.3f, 1.5f, true, false},
                      TimesCase{"ReadyLongerThanTheAnimation", 1.4f, 0.5f, false, true}),
    [](const ::testing::TestParamInfo<TimesCase>& info) { return std::string(info.param.name); });

TEST_F(IntroTest, ShowsTwoCopiesOfTheSelectedCreatureInItsColourPlacedUnderSlowAndFast) {
  Intro* intro = MakeIntro(0.3f, 0.6f);
  Show(intro);
  EXPECT_TRUE(intro->Shark->ActiveSelf());
  const std::string prefabName = ResourceManager::GetCharacterModel(2)->Name();
  const engine::Color top = ResourceManager::GetColor(5)->Top->GetColor();
  struct Copy {
    GameObject* model;
    GameObject* parent;
  };
  for (const Copy& copy : {Copy{intro->SlowModel(), intro->Slow}, Copy{intro->FastModel(), intro->Fast}}) {
    ASSERT_NE(copy.model, nullptr);
    EXPECT_EQ(copy.model->Name(), prefabName);
    EXPECT_TRUE(copy.model->ActiveSelf());
    engine::Transform* t = copy.model->GetTransform();
    EXPECT_EQ(t->Parent(), copy.parent->GetTransform());
    EXPECT_EQ(t->LocalPosition(), intro->ModelPos);
    // The angle set as -90 reads back as 270, the same turn in the range from 0 to 360.
    EXPECT_NEAR(t->LocalEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_EQ(t->LocalScale(), intro->ModelScale) << "the placement scale holds after the model's own set-up";
    auto* renderer = copy.model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetSharedMaterials()[0]->GetColor(), top);
    EXPECT_EQ(renderer->GetGameObject()->Layer(), GameLayers::LocalPlayer);
  }
  // Both copies share a name and a look, so only this check shows that they are two objects.
  EXPECT_NE(intro->SlowModel(), intro->FastModel());
}

TEST_F(IntroTest, ShowingAgainGivesTheFirstCopiesBackAndPullsFreshOnes) {
  Intro* intro = MakeIntro(0.3f, 0.6f);
  Show(intro);
  GameObject* firstSlow = intro->SlowModel();
  GameObject* firstFast = intro->FastModel();
  const ObjectGroup* group = ObjectManager::FindGroup(ResourceManager::GetCharacterModel(2)->Name());
  ASSERT_NE(group, nullptr);
  // The group's count of copies made is noted after the first show, so growth in later shows would
  // reveal a copy made where a waiting one should have been reused.
  const int made = group->made;
  Seconds(kClipLength + 0.2f);
  EXPECT_EQ(firstSlow->GetTransform()->Parent(), intro->Slow->GetTransform()) << "the copies stay until the next show";
  EXPECT_FALSE(ObjectManager::IsWaiting(firstSlow));

  // Another creature selected since: the second show pulls anew.
  PlayerPrefsManager::SetSelectedCharacter(3);
  Show(intro);
  // Show returns the earlier copies to the pool before pulling new ones, which leaves them
  // inactive and waiting.
  EXPECT_TRUE(ObjectManager::IsWaiting(firstSlow));
  EXPECT_TRUE(ObjectManager::IsWaiting(firstFast));
  EXPECT_FALSE(firstSlow->ActiveSelf());
  EXPECT_EQ(group->made, made) << "no copy of the first creature was made for the second show";
  const std::string secondName = ResourceManager::GetCharacterModel(3)->Name();
  for (GameObject* fresh : {intro->SlowModel(), intro->FastModel()}) {
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), secondName);
    EXPECT_TRUE(fresh->ActiveSelf());
  }
  // A single child shows that the earlier copy was moved out from under its parent and not just
  // hidden there.
  EXPECT_EQ(intro->Slow->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(intro->Fast->GetTransform()->ChildCount(), 1);
  Seconds(kClipLength + 0.2f);
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(ready.size(), 2u);

  // The same creature again: the copies given back are the ones handed out.
  PlayerPrefsManager::SetSelectedCharacter(2);
  Show(intro);
  // The count is still unchanged after a third show, so both copies came from the ones waiting in
  // the pool.
  EXPECT_EQ(group->made, made);
  EXPECT_EQ(intro->Slow->GetTransform()->ChildCount(), 1);
}

TEST_F(IntroTest, WithoutASharkItStillPlaysAndCallsBackButShowsNoCreature) {
  Intro* intro = MakeIntro(0.3f, 0.6f, false);
  Show(intro);
  EXPECT_EQ(intro->SlowModel(), nullptr);
  EXPECT_EQ(intro->FastModel(), nullptr);
  // A group appears once a model has been pulled, so its absence shows that the pool was not asked
  // for this creature.
  EXPECT_EQ(ObjectManager::FindGroup(ResourceManager::GetCharacterModel(2)->Name()), nullptr)
      << "nothing was pulled";
  Seconds(kClipLength + 0.2f);
  EXPECT_EQ(ready.size(), 1u);
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(IntroTest, EmptyActionsAreSkipped) {
  Intro* intro = MakeIntro(0.3f, 0.6f);
  intro->Show(nullptr, nullptr, nullptr);
  Seconds(kClipLength + 0.2f);
  // The end of the clip still switches the intro off when there is no action to call.
  EXPECT_FALSE(intro->GetGameObject()->ActiveSelf());
}

TEST_F(IntroTest, AnIntroSwitchedOffBeforeItsTimesCallsNothingBack) {
  Intro* intro = MakeIntro(0.3f, 0.6f);
  Show(intro);
  // At 0.1 s none of the three times has come. Switching off here must drop them all, even over
  // the two seconds that follow.
  Seconds(0.1f);
  intro->GetGameObject()->SetActive(false);
  Seconds(kClipLength + 1.0f);
  EXPECT_TRUE(ready.empty());
  EXPECT_TRUE(titles.empty());
  EXPECT_TRUE(ends.empty());
}

TEST_F(IntroTest, ShownAgainWhileItPlaysItStartsOverAndOnlyTheNewCallbacksRun) {
  Intro* intro = MakeIntro(0.3f, 0.6f);
  int firstCalls = 0;
  intro->Show([&] { ++firstCalls; }, [&] { ++firstCalls; }, [&] { ++firstCalls; });
  Seconds(0.2f);
  Show(intro);
  // This makes 1.1 s since the first show, when the first run would already have ended, but only
  // 0.9 s since the second, so the intro must still be on.
  Seconds(0.9f);
  EXPECT_TRUE(intro->GetGameObject()->ActiveSelf()) << "the clip started over";
  Seconds(kClipLength);
  EXPECT_EQ(firstCalls, 0);
  ASSERT_EQ(ends.size(), 1u);
  // The end is counted from the second show, which came at 0.2 s, so it falls at about 1.2 s. Just
  // one end is recorded, as the first run never reaches its own.
  EXPECT_NEAR(ends[0], 0.2f + kClipLength, 2.5f * kFrame);
  EXPECT_EQ(ready.size(), 1u);
  EXPECT_EQ(titles.size(), 1u);
}

TEST_F(IntroTest, InitClearsTheIntroCameraToTheColour) {
  Intro* intro = MakeIntro(0.3f, 0.6f);
  const engine::Color sea(0.1f, 0.3f, 0.5f, 1.0f);
  intro->Init(sea);
  // The colour goes to the Camera component on the object held in the intro's Camera field, so
  // that field must be set before Init for it to have an effect.
  EXPECT_EQ(intro->Camera->GetComponent<engine::Camera>()->BackgroundColor(), sea);

  intro->Camera = nullptr;
  Intro* bare = MakeIntro(0.3f, 0.6f);
  bare->Camera = nullptr;
  bare->Init(sea);  // no camera: nothing to colour
}

}  // namespace
