/*
 * Exercises the object pool through its static calls: Pull hands out an inactive copy of a
 * template, Push takes it back, and ReservePush or an ObjectPoolPusher component gives it back
 * later. Groups are found by object name alone, and a group's list holds only the copies that are
 * waiting, not those in use. The static calls act on the one live manager, which the fixture
 * creates before each test. Delays run only while the engine is stepped, so timed tests count
 * frames of 0.1 s.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ObjectManager.h"
#include "common/ObjectPoolPusher.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// Counts the creation and enable steps a pooled copy goes through.
class StepCounter : public engine::ComponentClone<StepCounter> {
 public:
  int awakes = 0;
  int enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

class ObjectManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, before any scene object is made. The manager must then exist
    // before a test makes its first pool call.
    EngineTest::SetUp();
    managerObject = GameObject::Create("ObjectManager");
    manager = managerObject->AddComponent<ObjectManager>();
    // The name given here becomes the group's name and the name of each copy, which is why the
    // tests look the group up as "Fish".
    prefab = GameObject::CreateTemplate("Fish");
    prefab->AddComponent<StepCounter>();
  }

  static void StepFrames(int frames, float delta = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }

  // Returns -1 when there is no group, so that a missing group is not mistaken for an empty one,
  // which gives 0.
  static int Waiting(const std::string& name) {
    const ObjectGroup* group = ObjectManager::FindGroup(name);
    return group ? static_cast<int>(group->Objects.size()) : -1;
  }

  // Finds the group by the object's own name, so it only works while a copy keeps its template's
  // name. It checks the list rather than the active flag, because an inactive object may still be
  // in someone's use.
  static bool IsWaiting(const GameObject* object) {
    const ObjectGroup* group = ObjectManager::FindGroup(object->Name());
    if (!group) return false;
    for (const auto& entry : group->Objects) {
      if (entry.Get() == object) return true;
    }
    return false;
  }

  // The settings go on the template before the first Pull, since copies take over its values and
  // may run their enable step while the pool is still making them.
  GameObject* PusherPrefab(const std::string& name, bool pushOnEnable, float delayTime) {
    GameObject* withPusher = GameObject::CreateTemplate(name);
    auto* pusher = withPusher->AddComponent<ObjectPoolPusher>();
    pusher->pushOnEnable = pushOnEnable;
    pusher->delayTime = delayTime;
    return withPusher;
  }

  GameObject* managerObject = nullptr;
  ObjectManager* manager = nullptr;
  GameObject* prefab = nullptr;
};

// The first Pull makes two copies: one is handed out and one is left waiting. Both sit under the
// group's holder object, which is itself a child of the manager.
TEST_F(ObjectManagerTest, FirstPullMakesTheGroupWithOneSpareCopy) {
  GameObject* pulled = ObjectManager::Pull(prefab);

  ASSERT_NE(pulled, nullptr);
  EXPECT_EQ(pulled->Name(), "Fish");
  EXPECT_FALSE(pulled->ActiveSelf());
  const ObjectGroup* group = ObjectManager::FindGroup("Fish");
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->Parent);
  EXPECT_EQ(group->Parent->Name(), "Fish");
  EXPECT_EQ(group->Parent->GetTransform()->Parent(), managerObject->GetTransform());
  EXPECT_EQ(pulled->GetTransform()->Parent(), group->Parent->GetTransform());
  ASSERT_EQ(group->Objects.size(), 1u);
  GameObject* spare = group->Objects.front().Get();
  EXPECT_NE(spare, pulled);
  EXPECT_EQ(spare->Name(), "Fish");
  EXPECT_FALSE(spare->ActiveSelf());
  EXPECT_EQ(spare->GetTransform()->Parent(), group->Parent->GetTransform());
}

// Copies made while a group ran dry all come back later, often in play: the
// group's list has room for every one of them by then.
TEST_F(ObjectManagerTest, EveryCopyOfAGroupThatRanDryComesBackWithoutGrowingItsList) {
  std::vector<GameObject*> out;
  // The first Pull leaves one spare, the second takes it, and the other seven each make a copy.
  // The list is then empty while nine copies are out, and its capacity is read before any of them
  // returns.
  for (int i = 0; i < 9; ++i) out.push_back(ObjectManager::Pull(prefab));
  const ObjectGroup* group = ObjectManager::FindGroup("Fish");
  ASSERT_NE(group, nullptr);
  const std::size_t capacity = group->Objects.Capacity();
  ObjectManager::PushList(out);
  EXPECT_EQ(group->Objects.size(), 9u);
  EXPECT_EQ(group->Objects.Capacity(), capacity) << "the list grew while they came back";
}

TEST_F(ObjectManagerTest, PullFromAnEmptyGroupMakesACopyAtTheTopOfTheScene) {
  // A count of 0 makes the group without spares, so the next Pull finds it known but empty. Unlike
  // a first Pull, that copy gets no parent and no spare is made beside it.
  ObjectManager::NewPrefab(prefab, 0);
  GameObject* pulled = ObjectManager::Pull(prefab);

  ASSERT_NE(pulled, nullptr);
  EXPECT_EQ(pulled->Name(), "Fish");
  EXPECT_FALSE(pulled->ActiveSelf());
  EXPECT_EQ(pulled->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(Waiting("Fish"), 0);
}

// Spawners set up a pulled copy before they activate it, so its creation step
// must already have run, as for any copy of an active template.
TEST_F(ObjectManagerTest, PoolCopiesHaveWokenBeforeTheyAreHandedOut) {
  GameObject* pulled = ObjectManager::Pull(prefab);
  auto* counter = pulled->GetComponent<StepCounter>();
  // The copy has woken although it was handed out inactive. Activating it must not wake it a
  // second time.
  EXPECT_EQ(counter->awakes, 1);
  pulled->SetActive(true);
  EXPECT_EQ(counter->awakes, 1);
}

TEST_F(ObjectManagerTest, ObjectsComeBackFirstInFirstOut) {
  ObjectManager::NewPrefab(prefab, 0);
  GameObject* first = ObjectManager::Pull(prefab);
  GameObject* second = ObjectManager::Pull(prefab);
  // They are pushed in the opposite order to the pulls, so a first-in, first-out list gives second
  // before first. A stack would give first.
  ObjectManager::Push(second);
  ObjectManager::Push(first);
  EXPECT_EQ(ObjectManager::Pull(prefab), second);
  EXPECT_EQ(ObjectManager::Pull(prefab), first);
}

TEST_F(ObjectManagerTest, PushMovesUnderTheHolderKeepingTheWorldPlacement) {
  GameObject* owner = GameObject::Create("Owner");
  owner->GetTransform()->SetPosition({5.0f, -2.0f, 0.0f});
  GameObject* pulled = ObjectManager::Pull(prefab);
  pulled->GetTransform()->SetParent(owner->GetTransform(), false);
  pulled->GetTransform()->SetLocalPosition({1.0f, 1.0f, 0.0f});
  pulled->SetActive(true);

  ObjectManager::Push(pulled);

  EXPECT_FALSE(pulled->ActiveSelf());
  EXPECT_EQ(pulled->GetTransform()->Parent(), ObjectManager::FindGroup("Fish")->Parent->GetTransform());
  // The owner at (5, -2) plus the local offset (1, 1) gives (6, -1). The object keeps that place
  // in the world although its parent is now the holder.
  EXPECT_EQ(pulled->GetTransform()->Position(), (engine::Vector3{6.0f, -1.0f, 0.0f}));
  EXPECT_TRUE(IsWaiting(pulled));
}

TEST_F(ObjectManagerTest, PushOfAnUnknownNameStartsAGroupWithoutSpares) {
  GameObject* loose = GameObject::Create("Loose");
  ObjectManager::Push(loose);

  const ObjectGroup* group = ObjectManager::FindGroup("Loose");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Parent->GetTransform()->Parent(), managerObject->GetTransform());
  ASSERT_EQ(group->Objects.size(), 1u);
  EXPECT_EQ(group->Objects.front().Get(), loose);

  // This template never made the loose object. Pull still returns it, since a group is matched by
  // name and not by the template it came from.
  GameObject* sameName = GameObject::CreateTemplate("Loose");
  EXPECT_EQ(ObjectManager::Pull(sameName), loose);
}

// A known name makes the second call do nothing: the group stays at 3 copies, not 10 or 13, and
// the manager still has a single holder below it.
TEST_F(ObjectManagerTest, NewPrefabOfAKnownNameAddsNothing) {
  ObjectManager::NewPrefab(prefab, 3);
  ObjectManager::NewPrefab(prefab, 10);
  EXPECT_EQ(Waiting("Fish"), 3);
  EXPECT_EQ(ObjectManager::FindGroup("Fish")->Parent->GetTransform()->Parent()->ChildCount(), 1);
}

// Reserve looks at the copies waiting, not at the copies ever made. With 3 made and 2 handed out,
// 1 is waiting, so a reserve of 3 adds 2. A group that already has enough is left alone: 6 waiting
// stay 6 for a reserve of 4.
struct TopUpCase {
  const char* name;
  int made;      // waiting copies before the top-up; -1: no group yet
  int handedOut; // of those, taken out first
  int reserve;
  int waiting;   // waiting afterwards
};

class ReserveTest : public ObjectManagerTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(ReserveTest, TopsTheGroupUpToTheCount) {
  const TopUpCase& c = GetParam();
  // With -1 no group is made here, so Reserve has to start it. Even a negative reserve does so,
  // leaving a group with 0 waiting.
  if (c.made >= 0) ObjectManager::NewPrefab(prefab, c.made);
  std::vector<GameObject*> out;
  for (int i = 0; i < c.handedOut; ++i) out.push_back(ObjectManager::Pull(prefab));

  ObjectManager::Reserve(prefab, c.reserve);

  EXPECT_EQ(Waiting("Fish"), c.waiting);
  // Every copy waits under the one holder, inactive, and each is listed once.
  const ObjectGroup* group = ObjectManager::FindGroup("Fish");
  ASSERT_NE(group, nullptr);
  for (const auto& entry : group->Objects) {
    EXPECT_EQ(entry->GetTransform()->Parent(), group->Parent->GetTransform());
    EXPECT_FALSE(entry->ActiveSelf());
  }
  // Handing the reserve out makes no further copy: the holder's children stay as they are.
  const int children = group->Parent->GetTransform()->ChildCount();
  // Handed-out copies stay under the holder, so the child count holds only if each Pull is served
  // from the list.
  for (int i = 0; i < c.waiting; ++i) out.push_back(ObjectManager::Pull(prefab));
  EXPECT_EQ(group->Parent->GetTransform()->ChildCount(), children);
  EXPECT_EQ(Waiting("Fish"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ReserveTest,
    ::testing::Values(TopUpCase{"NoGroupYet", -1, 0, 4, 4}, TopUpCase{"ShortGroup", 2, 0, 5, 5},
                      TopUpCase{"FullEnough", 6, 0, 4, 6}, TopUpCase{"SomeHandedOut", 3, 2, 3, 3},
                      TopUpCase{"ZeroCount", 2, 0, 0, 2}, TopUpCase{"NegativeCount", -1, 0, -3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectManagerTest, PushListGivesBackEveryElementAndEmptiesTheList) {
  std::vector<GameObject*> none;
  // An empty list is accepted and does nothing.
  ObjectManager::PushList(none);
  EXPECT_TRUE(none.empty());

  GameObject* other = GameObject::CreateTemplate("Shell");
  std::vector<GameObject*> three = {ObjectManager::Pull(prefab), ObjectManager::Pull(other),
                                    ObjectManager::Pull(prefab)};
  // PushList clears the vector it is given, so this copy is needed to look at the objects
  // afterwards. They come from two templates, and each must go back to the group of its own name.
  const std::vector<GameObject*> given = three;
  for (GameObject* object : given) object->SetActive(true);

  ObjectManager::PushList(three);

  EXPECT_TRUE(three.empty());
  for (GameObject* object : given) {
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(IsWaiting(object)) << object->Name();
  }
}

// The time is measured on game time, which timeScale slows or stops, or on real time, which moves
// 0.1 s with each step whatever the scale.
struct ReserveCase {
  const char* name;
  float time;
  bool useRealTime;
  float timeScale;
  int framesBeforePush;  // frames of 0.1 s after which the object is back; -1: never within 20
};

class ReservePushTest : public ObjectManagerTest, public ::testing::WithParamInterface<ReserveCase> {};

TEST_P(ReservePushTest, PushesOnALaterFrameAfterTheDelay) {
  const ReserveCase& c = GetParam();
  engine::TimeScaleRequest scaleRequest;
  scaleRequest.Set(c.timeScale);
  GameObject* pulled = ObjectManager::Pull(prefab);
  pulled->SetActive(true);

  ObjectManager::ReservePush(pulled, c.time, c.useRealTime);
  // Deactivating the object does not cancel the return: it waits on the manager.
  pulled->SetActive(false);
  // Even a delay of 0 does not push inside the call; the earliest return is in the next frame.
  EXPECT_FALSE(IsWaiting(pulled)) << "pushed within the call";

  int pushedAfter = -1;
  for (int frame = 1; frame <= 20 && pushedAfter < 0; ++frame) {
    StepFrames(1);
    if (IsWaiting(pulled)) pushedAfter = frame;
  }
  EXPECT_EQ(pushedAfter, c.framesBeforePush);
}

// At full speed 0.25 s is reached in the third frame, at 0.3 s. At half speed a frame adds 0.05 s,
// so 0.22 s is reached in the fifth, at 0.25 s. With the scale at 0 game time stands still and the
// object never returns, while the real-time case still takes 3 frames.
INSTANTIATE_TEST_SUITE_P(
    Delays, ReservePushTest,
    ::testing::Values(ReserveCase{"ZeroGameTime", 0.0f, false, 1.0f, 1},
                      ReserveCase{"ZeroRealTime", 0.0f, true, 1.0f, 1},
                      ReserveCase{"GameTime", 0.25f, false, 1.0f, 3},
                      ReserveCase{"GameTimeStopped", 0.25f, false, 0.0f, -1},
                      ReserveCase{"RealTimeWhileStopped", 0.25f, true, 0.0f, 3},
                      ReserveCase{"GameTimeHalfSpeed", 0.22f, false, 0.5f, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// An object given back early and handed to a new user must not be taken from
// that user when an old reservation runs out.
TEST_F(ObjectManagerTest, ReservationLapsesOnceTheObjectIsHandedOutAgain) {
  // Starting without spares leaves the pushed object alone in the list, so the next Pull must
  // return that same object. Otherwise the test would not cover a second user.
  ObjectManager::NewPrefab(prefab, 0);
  GameObject* pulled = ObjectManager::Pull(prefab);
  ObjectManager::ReservePush(pulled, 0.25f, false);
  ObjectManager::Push(pulled);
  ASSERT_EQ(ObjectManager::Pull(prefab), pulled);
  pulled->SetActive(true);

  // Five frames are 0.5 s, well past the old reservation of 0.25 s.
  StepFrames(5);

  EXPECT_TRUE(pulled->ActiveSelf());
  EXPECT_FALSE(IsWaiting(pulled));
}

TEST_F(ObjectManagerTest, ReservationOfAnObjectAlreadyBackListsItOnce) {
  ObjectManager::NewPrefab(prefab, 0);
  GameObject* pulled = ObjectManager::Pull(prefab);
  ObjectManager::ReservePush(pulled, 0.1f, false);
  ObjectManager::Push(pulled);

  // The reservation of 0.1 s runs out in this stretch, while the object is already waiting. It
  // must not be added a second time.
  StepFrames(3);

  EXPECT_EQ(Waiting("Fish"), 1);
}

TEST_F(ObjectManagerTest, SecondPushOfAWaitingObjectDoesNotListItTwice) {
  ObjectManager::NewPrefab(prefab, 0);
  GameObject* pulled = ObjectManager::Pull(prefab);
  ObjectManager::Push(pulled);
  ObjectManager::Push(pulled);

  EXPECT_EQ(Waiting("Fish"), 1);
  GameObject* first = ObjectManager::Pull(prefab);
  // A double listing would hand the same object to two users. With a single entry the list is
  // empty by now, so this Pull has to make another copy.
  GameObject* second = ObjectManager::Pull(prefab);
  EXPECT_EQ(first, pulled);
  EXPECT_NE(second, pulled);
}

TEST_F(ObjectManagerTest, PusherWithoutDelayReturnsItsObjectInTheActivatingCall) {
  GameObject* withPusher = PusherPrefab("Splash", true, 0.0f);
  GameObject* pulled = ObjectManager::Pull(withPusher);
  ASSERT_FALSE(IsWaiting(pulled));

  // The pusher acts in the enable step, so the object is already inactive and back in the pool
  // when SetActive returns. Callers cannot count on it being active after this line.
  pulled->SetActive(true);

  EXPECT_FALSE(pulled->ActiveSelf());
  EXPECT_TRUE(IsWaiting(pulled));
}

// The pool's own copies run their enable step while it makes them; the
// pusher's return from there must not list them beside the pool's own listing.
TEST_F(ObjectManagerTest, CopiesThatPushThemselvesOnEnableAreListedOnceAndNotHandedOut) {
  GameObject* withPusher = PusherPrefab("Splash", true, 0.0f);

  // This first Pull makes the copy handed out and one spare. Both try to push themselves while
  // being made, yet only the spare may be listed, giving 1.
  GameObject* pulled = ObjectManager::Pull(withPusher);

  EXPECT_FALSE(IsWaiting(pulled));
  EXPECT_EQ(Waiting("Splash"), 1);
  GameObject* spare = ObjectManager::Pull(withPusher);
  // The list is empty after the spare was taken, so this copy is made on demand. Its own push must
  // not leave it listed while the caller holds it.
  GameObject* fresh = ObjectManager::Pull(withPusher);
  EXPECT_NE(spare, pulled);
  EXPECT_NE(fresh, spare);
  EXPECT_FALSE(IsWaiting(fresh));
  EXPECT_EQ(Waiting("Splash"), 0);

  ObjectManager::NewPrefab(PusherPrefab("Bubble", true, 0.0f), 3);
  // Each of the 3 copies pushes itself and is also listed by the pool; counting both would give 6.
  EXPECT_EQ(Waiting("Bubble"), 3);
}

// The pusher's delay ends when its object is deactivated, whereas a ReservePush waits on the
// manager and survives that. An object deactivated early is therefore not returned by the pusher
// at all.
struct PusherCase {
  const char* name;
  float delayTime;
  bool deactivateEarly;
  int framesBeforePush;  // -1: never within 20 frames of 0.1 s
};

class ObjectPoolPusherTest : public ObjectManagerTest, public ::testing::WithParamInterface<PusherCase> {};

TEST_P(ObjectPoolPusherTest, ReturnsAfterItsDelayUnlessDeactivatedFirst) {
  const PusherCase& c = GetParam();
  GameObject* pulled = ObjectManager::Pull(PusherPrefab("Text", true, c.delayTime));
  pulled->SetActive(true);
  // With a delay above 0 the object stays active after the enabling call, unlike the case without
  // delay.
  ASSERT_TRUE(pulled->ActiveSelf());
  if (c.deactivateEarly) {
    // One frame passes first, so the delay is already running when the object is switched off: 0.1
    // s of its 0.25 s.
    StepFrames(1);
    pulled->SetActive(false);
  }

  int pushedAfter = -1;
  for (int frame = 1; frame <= 20 && pushedAfter < 0; ++frame) {
    StepFrames(1);
    if (IsWaiting(pulled)) pushedAfter = frame;
  }
  EXPECT_EQ(pushedAfter, c.framesBeforePush);
}

INSTANTIATE_TEST_SUITE_P(Delays, ObjectPoolPusherTest,
                         ::testing::Values(PusherCase{"Delayed", 0.25f, false, 3},
                                           PusherCase{"DeactivatedBeforeTheDelay", 0.25f, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectManagerTest, PusherPushStartsTheReturnWhenAsked) {
  // With pushOnEnable off, activation alone returns nothing. The explicit Push then follows
  // delayTime, and 0 means the object is back before the call ends.
  GameObject* pulled = ObjectManager::Pull(PusherPrefab("Coin", false, 0.0f));
  pulled->SetActive(true);
  ASSERT_TRUE(pulled->ActiveSelf());

  pulled->GetComponent<ObjectPoolPusher>()->Push();

  EXPECT_TRUE(IsWaiting(pulled));
}

// The first manager stays in charge. The later one switches off its whole object, so other
// components placed on that object would stop as well.
TEST_F(ObjectManagerTest, SecondManagerDeactivatesItselfAndLeavesThePoolAlone) {
  ObjectManager::NewPrefab(prefab, 2);
  GameObject* secondObject = GameObject::Create("ObjectManager2");
  secondObject->AddComponent<ObjectManager>();

  EXPECT_FALSE(secondObject->ActiveSelf());
  EXPECT_EQ(ObjectManager::Instance(), manager);
  EXPECT_EQ(Waiting("Fish"), 2);
}

TEST_F(ObjectManagerTest, AManagerMadeAfterTheFirstDiedStartsAnEmptyPool) {
  ObjectManager::NewPrefab(prefab, 2);
  // The first manager must be gone before the next is added, or the new one would count as a
  // second manager and deactivate itself. The groups go with it, so "Fish" is unknown until the
  // next Pull makes it again under the new manager.
  engine::DestroyImmediate(managerObject);
  GameObject* next = GameObject::Create("ObjectManager");
  next->AddComponent<ObjectManager>();

  EXPECT_EQ(ObjectManager::FindGroup("Fish"), nullptr);
  GameObject* pulled = ObjectManager::Pull(prefab);
  EXPECT_EQ(ObjectManager::FindGroup("Fish")->Parent->GetTransform()->Parent(), next->GetTransform());
  EXPECT_NE(pulled, nullptr);
}

TEST_F(ObjectManagerTest, MissingArgumentsAreLoggedAndIgnored) {
  engine::LogCapture log;
  EXPECT_EQ(ObjectManager::Pull(nullptr), nullptr);
  ObjectManager::Push(nullptr);
  ObjectManager::ReservePush(nullptr, 1.0f, false);
  ObjectManager::NewPrefab(nullptr, 2);
  ObjectManager::Reserve(nullptr, 3);
  // Five calls with a null object give exactly five log lines, so each call reports the problem
  // once and goes no further.
  EXPECT_EQ(log.Lines().size(), 5u);
}

}  // namespace
