/*
 * Runs the reveal from Show to its end: a pooled model is placed under modelParent, the animation
 * plays, and either the clip's event or the animation stopping early calls the end action and
 * gives the model back. The fixture creates the pool, then the filled registry, then the reveal.
 * Time moves only through Seconds, and counters in the callbacks show how often an end was
 * reported.
 */
#include "game/creatures/Gacha.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/CharacterContent.h"
#include "app/content/GachaContent.h"
#include "app/content/GameLayers.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// The pool, the registry with the game's creatures and the game's reveal.
class GachaTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* object = GameObject::Create("ResourceManager");
    // Kept inactive while the component is added and filled, so that it wakes with the creatures
    // already registered.
    object->SetActive(false);
    CharacterContent::Fill(*object->AddComponent<ResourceManager>());
    object->SetActive(true);
    gacha = GachaContent::Build();
  }

  // Steps whole frames, rounded to the nearest: 0.5 s is 30 frames even if the division lands just
  // under 30, and 0 s steps none.
  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }
  engine::Transform* Spot() const { return gacha->modelParent; }
  engine::Animation* Clip() const { return gacha->GetComponent<engine::Animation>(); }

  Gacha* gacha = nullptr;
  int ends = 0;
};

TEST_F(GachaTest, ShowsThePooledModelTurnedInItsSpotWithItsOwnColourAndCamera) {
  gacha->Show(3, [this] { ++ends; });
  ASSERT_EQ(Spot()->ChildCount(), 1);
  engine::Transform* model = Spot()->GetChild(0);
  EXPECT_EQ(model->GetGameObject()->GetComponent<Character>(), gacha->ShownCharacter());
  EXPECT_TRUE(model->GetGameObject()->ActiveSelf());
  EXPECT_EQ(model->LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(model->LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(model->LocalEulerAngles().y, 180.0f, 1e-3f);
  for (const auto* renderer : {model->GetGameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true)}) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetGameObject()->Layer(), GameLayers::Ortho) << "seen by the reveal's camera only";
  }
  EXPECT_TRUE(gacha->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(gacha->cam->ActiveSelf());
  EXPECT_TRUE(Clip()->IsPlaying());
  EXPECT_EQ(ends, 0);
}

TEST_F(GachaTest, TheRevealsEventHandsBackOnceThenTheRevealSwitchesOff) {
  gacha->Show(2, [this] { ++ends; });
  // Taken now because ShownCharacter is null once the reveal has ended, and the model still has to
  // be checked in the pool.
  GameObject* model = Spot()->GetChild(0)->GetGameObject();
  // Stops 0.2 s short of the event; the next 0.3 s ends 0.1 s past it, so frame rounding cannot
  // move the event to the wrong side of a check.
  Seconds(GachaContent::kEndEventTime - 0.2f);
  EXPECT_EQ(ends, 0);
  Seconds(0.3f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(gacha->cam->ActiveSelf());
  EXPECT_EQ(gacha->ShownCharacter(), nullptr);
  EXPECT_FALSE(model->ActiveSelf()) << "back in the pool";
  EXPECT_TRUE(ObjectManager::IsWaiting(model));
  // The clock already stands 0.1 s past the event, so this wait ends about 0.2 s after the full
  // reveal length.
  Seconds(GachaContent::kRevealLength - GachaContent::kEndEventTime + 0.1f);
  EXPECT_FALSE(gacha->GetGameObject()->ActiveSelf());
  EXPECT_EQ(ends, 1) << "the watch does not end the reveal a second time";
}

TEST_F(GachaTest, ASecondShowGivesTheFirstModelBackAndShowsOnlyTheNewOne) {
  gacha->Show(1, [this] { ++ends; });
  GameObject* first = Spot()->GetChild(0)->GetGameObject();
  Seconds(0.5f);
  // Counted apart from the first Show's callback, to tell which of the two ran: the replaced one
  // must stay at zero.
  int secondEnds = 0;
  gacha->Show(4, [&] { ++secondEnds; });
  EXPECT_TRUE(ObjectManager::IsWaiting(first));
  int shown = 0;
  // Counts active children instead of all children, so the result holds whether or not the
  // returned model is still parented here.
  for (int i = 0; i < Spot()->ChildCount(); ++i) shown += Spot()->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // The reveal starts over: its event comes a whole reveal after the second Show.
  Seconds(GachaContent::kEndEventTime - 0.2f);
  EXPECT_EQ(secondEnds, 0);
  Seconds(0.3f);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_EQ(ends, 0);
}

// However the reveal's animation stops short of its event, the waiting side
// still gets its end and the reveal goes away.
struct CutCase {
  const char* name;
  bool removeEvent;
  float stopAfter;  // < 0: the animation runs out on its own
};

class GachaCutTest : public GachaTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(GachaCutTest, EndsTheRevealWhenTheAnimationStopsWithoutItsEvent) {
  const CutCase& c = GetParam();
  // The replacement clip lasts one second and carries no event, so only the animation running out
  // can end this reveal. It is swapped in before Show, which starts the playing.
  if (c.removeEvent) {
    auto bare = std::make_shared<engine::AnimationClip>("Bare", 1.0f, false);
    Clip()->SetClip(bare);
  }
  gacha->Show(5, [this] { ++ends; });
  // Zero counts as a stop too: Seconds(0) steps no frame, so the animation is stopped straight
  // after Show, before any update has seen it playing. A negative value skips the stop.
  if (c.stopAfter >= 0.0f) {
    Seconds(c.stopAfter);
    Clip()->Stop();
  }
  // Long enough for a whole reveal after the stop, so a second call of the end action would show
  // up as a count of 2.
  Seconds(GachaContent::kRevealLength + 0.2f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(gacha->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(gacha->cam->ActiveSelf());
  EXPECT_EQ(gacha->ShownCharacter(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cuts, GachaCutTest,
                         ::testing::Values(CutCase{"ClipWithoutEvent", true, -1.0f},
                                           CutCase{"StoppedBeforeTheEvent", false, 0.5f},
                                           CutCase{"NotPlayingAtTheStart", false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls EndAnim directly, with no frame stepped, so the model and camera must be released within
// the call itself and a null end action must be tolerated.
TEST_F(GachaTest, EndAnimWithoutAnEndActionOnlyGivesBackTheModelAndTheCamera) {
  gacha->Show(0, nullptr);
  GameObject* model = Spot()->GetChild(0)->GetGameObject();
  gacha->EndAnim();
  EXPECT_TRUE(ObjectManager::IsWaiting(model));
  EXPECT_FALSE(gacha->cam->ActiveSelf());
  EXPECT_FALSE(gacha->Revealing());
}

}  // namespace
